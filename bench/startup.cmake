# Start-up: advrun from process start to its first title frame in a window, against a bare SDL
# window with the same OpenGL context built beside it (run under xvfb-run; the ratio is printed).
add_executable(bare_gl_window ${CMAKE_CURRENT_SOURCE_DIR}/startup/bare_gl_window.cpp)
target_link_libraries(bare_gl_window PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY)

add_executable(bench_startup ${CMAKE_CURRENT_SOURCE_DIR}/startup/startup_bench.cpp)
target_link_libraries(bench_startup PRIVATE benchmark::benchmark advrun_warnings)
target_include_directories(bench_startup PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(bench_startup PRIVATE
  ADVRUN_BINARY="$<TARGET_FILE:advrun>"
  ADVRUN_BARE_GL_WINDOW="$<TARGET_FILE:bare_gl_window>"
  ADVRUN_DEMO_GAME_DIR="${DEMO_GAME_DIR}")
add_dependencies(bench_startup advrun bare_gl_window demo_game)
