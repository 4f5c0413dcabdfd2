# What every compile and link runs through.
#
# The compiler cache (ccache, when installed) with its base folder set to this tree: the
# paths it hashes are relative to the tree, so a clone in another folder of the same
# machine hits what an earlier build there compiled (the unity batches of cmake/Unity.cmake
# include their files by relative paths for the same reason). Without hash_dir the
# build folder is no part of the hash either; the debug information then names the
# folder the object was first compiled in.
#
# KORVA_CI_COST records the CPU seconds of each compile and link (and, in a tree that
# runs test programs whole, of each test program) in <tree>/ci-cost.log, for
# scripts/ci-cost; .ci/run turns it on.
#
# The tree's root and the build's top folder, not the project's: fuzz/ includes this file and
# then the whole tree, and its harnesses and the libraries share one log and one base folder.
option(KORVA_CI_COST "Record each compile's, link's and test program's CPU seconds (scripts/ci-cost)" OFF)
get_filename_component(KORVA_TREE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(KORVA_COST_LOG ${CMAKE_BINARY_DIR}/ci-cost.log)
set(KORVA_COST_LAUNCHER "")
if(KORVA_CI_COST)
  set(KORVA_COST_LAUNCHER bash ${KORVA_TREE_ROOT}/scripts/ci-cost exec ${KORVA_COST_LOG})
endif()

# korva_cost_prefix(<var> <label>): what goes before a test's command so that its CPU
# seconds are logged under <label> when the tree keeps a cost log (empty otherwise).
function(korva_cost_prefix var label)
  set(prefix "")
  if(KORVA_COST_LAUNCHER)
    set(prefix ${KORVA_COST_LAUNCHER} ${label})
  endif()
  set(${var} ${prefix} PARENT_SCOPE)
endfunction()

find_program(CCACHE_PROGRAM ccache)
set(launcher ${KORVA_COST_LAUNCHER})
if(KORVA_COST_LAUNCHER)
  list(APPEND launcher -)
endif()
if(CCACHE_PROGRAM)
  set(sloppy "")
  # A precompiled header is cached only when its defines and times are trusted (cmake/Pch.cmake);
  # no source reads __DATE__ or __TIME__.
  if(KORVA_PCH)
    set(sloppy CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  endif()
  list(APPEND launcher env CCACHE_BASEDIR=${KORVA_TREE_ROOT} CCACHE_NOHASHDIR=true ${sloppy} ${CCACHE_PROGRAM})
endif()
if(launcher)
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
if(KORVA_COST_LAUNCHER)
  set(CMAKE_C_LINKER_LAUNCHER ${KORVA_COST_LAUNCHER} -)
  set(CMAKE_CXX_LINKER_LAUNCHER ${KORVA_COST_LAUNCHER} -)
endif()
unset(launcher)
