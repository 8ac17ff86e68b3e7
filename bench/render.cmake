# The renderer and picture pipeline: (a) the heaviest story frame (about 11,000 quads, built by the
# story scene itself) on each backend: GL draw calls per frame and CPU time to build and submit,
# soft time per frame against a plain five-layer blend of the same frame size; (b) decoding and
# tiling an 800x600 RGBA PNG from a package against a plain libpng decode.
# The GL cases need a display: run under xvfb-run -a.
add_executable(bench_render ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
                            ${CMAKE_CURRENT_SOURCE_DIR}/render_story_scene.cpp)
target_link_libraries(bench_render PRIVATE benchmark::benchmark advrun_scene advrun_graphics
                      advrun_storage advrun_base advrun_platform_render PkgConfig::SDL2
                      PkgConfig::PNG advrun_warnings)
target_include_directories(bench_render PRIVATE ${PROJECT_SOURCE_DIR}/src)
