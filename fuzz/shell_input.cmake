# The --input file of headless runs: any bytes must parse or be refused, and replay without fault.
advrun_add_fuzzer(fuzz_input_script SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/shell_input_script.cpp
                  LIBS advrun_platform_input)
