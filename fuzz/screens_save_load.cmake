# Save slot files are outside data: arbitrary bytes as a slot record and thumbnail, through the
# checks of the slot table and, for a record of the right version, the whole restore path (scene,
# sound, interpreter) followed by interpreter steps from the restored position.
advrun_add_fuzzer(fuzz_save_load SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/screens_save_load.cpp
                  LIBS advrun_test_support advrun_screens advrun_platform_render)
