# Scripts are outside data: arbitrary bytes run through the interpreter for many steps.
advrun_add_fuzzer(fuzz_script SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/script_interpreter.cpp
                  LIBS advrun_script)
