# Outside data read by the sound code: WAV sound effects from the game folder.
advrun_add_fuzzer(fuzz_sound_wav SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sound_wav.cpp
                  LIBS advrun_sound advrun_platform_audio advrun_log advrun_storage)
