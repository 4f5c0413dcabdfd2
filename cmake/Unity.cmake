# Unity batches: with KORVA_UNITY each target's .cpp files of one folder are compiled a
# few at a time as one file (at most KORVA_UNITY_BATCH each), so the headers they share
# (platform/ui, platform/db, shell, the form headers, GoogleTest) are read and compiled
# once per batch instead of once per file. scripts/test (and so CI) turns it on; a tree
# configured by hand compiles file by file, so an edit recompiles one file.
#
# Every target of the tree is batched at the end of the configure (korva_unity(), from the
# top CMakeLists.txt), whatever folder added it, so a new folder or file needs nothing of
# its own. Batches are per folder: a file added to a folder moves only that folder's
# batches, and the target's batch of the files its folders leave alone (a folder's only
# file, most often a test's or a window's folder of one file). A batch includes its files by paths relative to itself (CMake's own unity
# files use absolute ones), so a clone in another folder still hits the compiler cache.
#
# Left out of the batches: generated sources, files with options or definitions of their
# own, and files marked SKIP_UNITY_BUILD_INCLUSION. cmake/unity_batches.py puts two files
# in different batches when a file-level name of one (an anonymous-namespace helper, a
# static function, a constant, a namespace alias) is a word of the other. A clash it does
# not see (a file-level `using namespace` that makes a later name ambiguous, say) fails
# that batch's compile, naming both files: give one of the names a more precise name, or
# mark the file
#   set_source_files_properties(X.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in its folder's CMakeLists.txt, with the reason beside it. A project that includes this
# tree and gives some of its files options afterwards lists them (absolute paths) in
# KORVA_UNITY_ALONE first. The batch files are
# <build>/<folder>/unity/<target>/*.cpp; <build>/unity/answer.txt lists each target's.
option(KORVA_UNITY "Compile each target's sources in batches, one folder at a time (cmake/Unity.cmake)" OFF)
# 16: against 8, both CI trees from an empty cache took 0.95 of the CPU (the sanitizer tree
# 0.97, the optimised one 0.94), the largest batch under 1 GB (docs/performance.md).
set(KORVA_UNITY_BATCH 16 CACHE STRING "Most .cpp files in one unity batch")

function(korva_unity_target t)
  get_target_property(type ${t} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(skip ${t} KORVA_UNITY)
  if(skip STREQUAL "OFF")
    return()
  endif()
  get_target_property(sources ${t} SOURCES)
  get_target_property(src_dir ${t} SOURCE_DIR)
  get_target_property(bin_dir ${t} BINARY_DIR)
  set(kept "")
  set(folders "")
  foreach(s IN LISTS sources)
    set(alone FALSE)
    if(s MATCHES "\\$<" OR NOT s MATCHES "\\.(cpp|cc|cxx)$")
      set(alone TRUE)
    else()
      if(IS_ABSOLUTE ${s})
        set(abs ${s})
      else()
        set(abs ${src_dir}/${s})
      endif()
      foreach(p GENERATED SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS
                COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(v ${abs} TARGET_DIRECTORY ${t} ${p})
        if(v AND NOT v STREQUAL "NOTFOUND")
          set(alone TRUE)
        endif()
      endforeach()
      if(NOT EXISTS ${abs})
        set(alone TRUE)  # made during the build
      endif()
      if(abs IN_LIST KORVA_UNITY_ALONE)
        set(alone TRUE)  # given options by a project that includes this one (fuzz/)
      endif()
    endif()
    if(alone)
      list(APPEND kept ${s})
      continue()
    endif()
    get_filename_component(folder ${abs} DIRECTORY)
    string(MD5 key ${folder})
    if(NOT DEFINED files_${key})
      list(APPEND folders ${folder})
      set(files_${key} "")
    endif()
    list(APPEND files_${key} ${abs})
  endforeach()
  if(NOT folders)
    return()
  endif()

  # One request line per folder: cmake/unity_batches.py shares the files out (korva_unity).
  set(udir ${bin_dir}/unity/${t})
  list(SORT folders)
  foreach(folder IN LISTS folders)
    string(MD5 key ${folder})
    set(files ${files_${key}})
    list(REMOVE_DUPLICATES files)
    file(RELATIVE_PATH rel_folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${rel_folder}" stem)
    if(stem STREQUAL "")
      set(stem top)
    endif()
    string(REPLACE ";" "\t" tabbed "${files}")
    set_property(GLOBAL APPEND_STRING PROPERTY KORVA_UNITY_REQUEST
                 "${t}\t${KORVA_UNITY_BATCH}\t${udir}\t${stem}\t${t} in ${rel_folder}/\t${tabbed}\n")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KORVA_UNITY_TARGETS ${t})
  set_property(GLOBAL PROPERTY KORVA_UNITY_KEPT_${t} ${kept})
endfunction()

# Batches every target defined so far; the top CMakeLists.txt calls it last.
function(korva_unity)
  if(NOT KORVA_UNITY)
    return()
  endif()
  if(NOT KORVA_UNITY_BATCH GREATER 1)
    message(FATAL_ERROR "KORVA_UNITY_BATCH must be 2 or more, not '${KORVA_UNITY_BATCH}'")
  endif()
  korva_all_targets(${PROJECT_SOURCE_DIR} targets)
  set_property(GLOBAL PROPERTY KORVA_UNITY_REQUEST "")
  set_property(GLOBAL PROPERTY KORVA_UNITY_TARGETS "")
  foreach(t IN LISTS targets)
    korva_unity_target(${t})
  endforeach()
  get_property(request GLOBAL PROPERTY KORVA_UNITY_REQUEST)
  set(dir ${PROJECT_BINARY_DIR}/unity)
  file(WRITE ${dir}/request.txt "${request}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py
            ${dir}/request.txt ${dir}/answer.txt
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake/unity_batches.py failed (${rc})")
  endif()
  # The files are read at each configure (scripts/test configures on every run), not on
  # each edit: a name added since that meets one of the batch shows until the next.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/unity_batches.py)
  file(STRINGS ${dir}/answer.txt answers)
  foreach(line IN LISTS answers)
    string(REPLACE "\t" ";" fields "${line}")
    list(POP_FRONT fields t)
    set_property(GLOBAL APPEND PROPERTY KORVA_UNITY_NEW_${t} ${fields})
  endforeach()
  get_property(batched GLOBAL PROPERTY KORVA_UNITY_TARGETS)
  foreach(t IN LISTS batched)
    get_property(kept GLOBAL PROPERTY KORVA_UNITY_KEPT_${t})
    get_property(new GLOBAL PROPERTY KORVA_UNITY_NEW_${t})
    set_property(TARGET ${t} PROPERTY SOURCES ${kept} ${new})
    # GCC spares a type of the main file, not of an included one, the warning that a
    # class outside the anonymous namespace has a member of a type inside it; in a batch
    # every file is an included one.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      foreach(f IN LISTS new)
        if(f MATCHES "/unity/")
          set_source_files_properties(${f} TARGET_DIRECTORY ${t} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
