# Outside data read by the movie decoder: MPEG-1 system streams from the game folder.
advrun_add_fuzzer(fuzz_media_movie SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/media_movie.cpp
                  LIBS advrun_platform_media)
