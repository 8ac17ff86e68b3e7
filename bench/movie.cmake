# Movies: decode, convert and upload of one second of an 800x600 movie against bare libav decoding
# of the same file.
add_executable(bench_movie ${CMAKE_CURRENT_SOURCE_DIR}/movie_bench.cpp)
target_link_libraries(bench_movie PRIVATE advrun_movie advrun_mpeg_encoder advrun_platform_render
                      PkgConfig::LIBAV benchmark::benchmark advrun_warnings)
target_include_directories(bench_movie PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
