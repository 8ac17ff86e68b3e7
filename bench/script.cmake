# Interpreter steps per second and the cost of a jump in a 20,000-line script.
add_executable(bench_script ${CMAKE_CURRENT_LIST_DIR}/script_bench.cpp)
target_link_libraries(bench_script PRIVATE advrun_script advrun_test_support benchmark::benchmark
                      advrun_warnings)
