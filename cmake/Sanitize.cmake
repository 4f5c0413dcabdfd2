# KORVA_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test --sanitize uses its own tree, build-san). Undefined behaviour stops the
# program, so a test cannot pass over it.
#
# KORVA_SANITIZER_PRELOAD is the ASan run-time library: a program of this tree that gets
# another library through LD_PRELOAD needs the run-time first in that list.
option(KORVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(KORVA_SANITIZER_PRELOAD "")
if(KORVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  # Line tables only (after the build type's -g, so it wins): the sanitizers' stack
  # traces keep file and line, and the tree compiles and links much faster without the
  # full debug information of types and variables.
  add_compile_options(-g1)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang links its run-time statically unless told: the modules (linked with
    # --no-undefined) and the preloaded libraries need the one shared copy, as with GCC.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
                    OUTPUT_VARIABLE korva_rt OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-shared-libasan -Wl,-rpath,${korva_rt})
    set(KORVA_SANITIZER_PRELOAD "${korva_rt}/libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so")
  else()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE KORVA_SANITIZER_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  get_filename_component(KORVA_SANITIZER_PRELOAD "${KORVA_SANITIZER_PRELOAD}" REALPATH)
endif()

# KORVA_FUZZ (clang with KORVA_SANITIZE): every file also carries libFuzzer's coverage, so
# the same tree builds the harnesses of fuzz/ (fuzz_<name>) beside the tests: one build
# serves both (scripts/test --sanitize, scripts/fuzz --tree).
option(KORVA_FUZZ "Build the libFuzzer harnesses (fuzz/) in this tree; needs clang and KORVA_SANITIZE" OFF)
if(KORVA_FUZZ)
  if(NOT KORVA_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KORVA_FUZZ needs clang (CC=clang CXX=clang++) and -DKORVA_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
