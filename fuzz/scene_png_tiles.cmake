# Scene pictures decoded straight into tile pages, checked against the libpng path.
advrun_add_fuzzer(fuzz_png_tiles SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/scene_png_tiles.cpp
                  LIBS advrun_scene advrun_graphics advrun_log advrun_storage)
# Coverage feedback from the decoders under test (the libraries are otherwise built without it,
# and the fuzzer would only see the target's own few lines).
target_compile_options(advrun_graphics PRIVATE -fsanitize=fuzzer-no-link)
target_compile_options(advrun_scene PRIVATE -fsanitize=fuzzer-no-link)
