# Scripts are outside data: arbitrary bytes run through the interpreter for many steps.
advrun_add_fuzzer(fuzz_script SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/script_interpreter.cpp
                  LIBS advrun_script advrun_test_support)
# Coverage feedback from the interpreter itself, not only from the harness, so the fuzzer can
# find its way into the command families (the sanitizer runtime provides the callbacks).
if(ADVRUN_SANITIZE)
  target_compile_options(advrun_script PRIVATE -fsanitize=fuzzer-no-link)
endif()
