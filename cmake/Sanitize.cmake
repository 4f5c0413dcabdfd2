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
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE KORVA_SANITIZER_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(KORVA_SANITIZER_PRELOAD "${KORVA_SANITIZER_PRELOAD}" REALPATH)
endif()
