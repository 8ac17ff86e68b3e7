# Outside data read by the canvas and glyph code: BMP thumbnails and the special-glyph bitmap.
advrun_add_fuzzer(fuzz_cdib_bmp SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/graphics_fonts_bmp.cpp
                  LIBS advrun_graphics advrun_log advrun_storage)
advrun_add_fuzzer(fuzz_special_glyphs
                  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/graphics_fonts_special_glyphs.cpp
                  LIBS advrun_graphics advrun_log advrun_storage)
