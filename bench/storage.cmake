# The foundation: a 2 MiB package entry read against a plain read of the same bytes (the ratio is
# printed at the end), and tokenising throughput of a large generated script.
add_executable(bench_storage ${CMAKE_CURRENT_SOURCE_DIR}/storage_bench.cpp)
target_link_libraries(bench_storage PRIVATE benchmark::benchmark advrun_base advrun_storage
                      advrun_log advrun_platform_core advrun_warnings)
target_include_directories(bench_storage PRIVATE ${PROJECT_SOURCE_DIR}/src)
