# The story scene on the soft backend: frames per second with a full page typed under a name
# window, and the cost of typing one character (rasterised once into its glyph cell).
add_executable(bench_story ${CMAKE_CURRENT_SOURCE_DIR}/story_bench.cpp)
target_link_libraries(bench_story PRIVATE benchmark::benchmark advrun_scene advrun_graphics
                      advrun_storage advrun_base advrun_warnings)
target_include_directories(bench_story PRIVATE ${PROJECT_SOURCE_DIR}/src)
