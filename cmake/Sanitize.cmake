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
  # The windows' makers unoptimised and uninstrumented (scripts/formc): clang spent most of
  # a big window's compile optimising and guarding a run of calls made once a window; what
  # the makers call keeps its checks.
  add_compile_definitions(KORVA_FORM_MAKERS_O0)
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

# korva_fuzz_coverage_scope(): called once every target exists. The coverage serves the
# harnesses alone: a target no harness links, directly or through others (the test
# programs, benchmarks, screenshots, modules, the host), compiles without it: it cost those
# a fifth of their compile, and the tests ran its counters and comparison hooks in every
# accessor their -O0 files did not inline. The harnesses keep every counter they had.
function(korva_fuzz_coverage_scope)
  if(NOT KORVA_FUZZ)
    return()
  endif()
  set(all "")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(ts DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND all ${ts})
    list(APPEND dirs ${subs})
  endwhile()
  set(linked "")
  set(todo "")
  foreach(t IN LISTS all)
    if(t MATCHES "^fuzz_")
      list(APPEND todo ${t})
    endif()
  endforeach()
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST linked)
      continue()
    endif()
    list(APPEND linked ${t})
    get_target_property(libs ${t} LINK_LIBRARIES)
    get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS libs ilibs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(TARGET "${l}")
        get_target_property(imported ${l} IMPORTED)
        get_target_property(aliased ${l} ALIASED_TARGET)
        if(aliased)
          set(l ${aliased})
        endif()
        if(NOT imported)
          list(APPEND todo ${l})
        endif()
      endif()
    endforeach()
  endwhile()
  foreach(t IN LISTS all)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$"
       AND NOT t IN_LIST linked)
      target_compile_options(${t} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()
