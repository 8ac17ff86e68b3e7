# Glyph cells and screen text: the cost of a first rasterisation against a cached draw.
add_executable(bench_fonts ${CMAKE_CURRENT_SOURCE_DIR}/fonts_bench.cpp)
target_link_libraries(bench_fonts PRIVATE advrun_graphics advrun_log advrun_storage
                      benchmark::benchmark advrun_warnings)
target_include_directories(bench_fonts PRIVATE ${PROJECT_SOURCE_DIR}/src)
