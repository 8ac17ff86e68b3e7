# Project-wide warning flags, applied to our own targets only.
add_library(advrun_warnings INTERFACE)
target_compile_options(advrun_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers>)
