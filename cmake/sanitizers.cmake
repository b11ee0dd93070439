# DARTS_SANITIZE: every target built with AddressSanitizer and
# UndefinedBehaviorSanitizer (plus float-cast-overflow where the compiler has
# it); a fault stops the program instead of printing and going on.
# DARTS_FUZZ (clang only): every target also carries libFuzzer's coverage
# instrumentation, and fuzz/ builds one libFuzzer program per parser.
include(CheckCXXCompilerFlag)

option(DARTS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DARTS_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)

if(DARTS_SANITIZE OR DARTS_FUZZ)
  set(darts_sanitizers "address,undefined")
  check_cxx_compiler_flag("-fsanitize=float-cast-overflow" DARTS_HAS_FLOAT_CAST_OVERFLOW)
  if(DARTS_HAS_FLOAT_CAST_OVERFLOW)
    string(APPEND darts_sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${darts_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${darts_sanitizers} -fno-sanitize-recover=all)
endif()

if(DARTS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "DARTS_FUZZ needs clang (libFuzzer), e.g. -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
