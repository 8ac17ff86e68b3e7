# Outside data read by the foundation: package files, the tokeniser's text and the record files.
advrun_add_fuzzer(fuzz_pack_file SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/storage_pack_file.cpp
                  LIBS advrun_storage advrun_log advrun_platform_core)
advrun_add_fuzzer(fuzz_tokeniser SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/storage_tokeniser.cpp
                  LIBS advrun_base advrun_storage advrun_log advrun_platform_core)
advrun_add_fuzzer(fuzz_records SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/storage_records.cpp
                  LIBS advrun_storage advrun_log advrun_platform_core)
