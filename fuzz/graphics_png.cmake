# Outside data read by the picture loaders: PNG files from packages and the game folder.
advrun_add_fuzzer(fuzz_png SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/graphics_png.cpp
                  LIBS advrun_graphics advrun_log advrun_storage)
