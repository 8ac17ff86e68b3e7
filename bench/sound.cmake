# Sound: mixer cost per second of audio and streaming decode cost against plain ov_read.
add_executable(bench_sound ${CMAKE_CURRENT_SOURCE_DIR}/sound_bench.cpp)
target_link_libraries(bench_sound PRIVATE advrun_sound advrun_ogg_encoder advrun_platform_audio PkgConfig::VORBIS
                      benchmark::benchmark advrun_warnings)
target_include_directories(bench_sound PRIVATE ${PROJECT_SOURCE_DIR}/src)
