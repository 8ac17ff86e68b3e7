# Picture loading: an 800x600 background read from a package and decoded straight into the tile
# pages of a background screen, against a bare libpng decode of the same PNG bytes to RGBA (the
# ratio is printed at the end).
add_executable(bench_picture ${CMAKE_CURRENT_SOURCE_DIR}/picture_bench.cpp)
target_link_libraries(bench_picture PRIVATE benchmark::benchmark advrun_scene advrun_storage
                      advrun_log PkgConfig::PNG advrun_warnings)
target_include_directories(bench_picture PRIVATE ${PROJECT_SOURCE_DIR}/src)
