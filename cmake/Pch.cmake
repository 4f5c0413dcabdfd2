# Precompiled headers (KORVA_PCH, off by default; .ci/run turns it on for its trees built
# from an empty cache): the standard library's headers most files include, and GoogleTest's
# in the test programs, parsed once a target instead of once a unity batch. A file compiled
# with options of its own (the C++17 files of korva_qpdf_sources) keeps to its own parse,
# since a header precompiled under other options cannot serve it. The compiler cache keeps
# what uses them only when told to trust the precompiled header's defines and times
# (cmake/Launchers.cmake).
option(KORVA_PCH "Precompile the standard headers once a target (cmake/Pch.cmake)" OFF)

set(KORVA_PCH_HEADERS <algorithm> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <mutex> <optional> <set> <sstream> <string> <thread> <tuple> <unordered_map> <utility> <vector>)

function(korva_pch)
  if(NOT KORVA_PCH)
    return()
  endif()
  korva_all_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    get_target_property(src_dir ${t} SOURCE_DIR)
    set(cxx 0)
    foreach(s IN LISTS sources)
      if(s MATCHES "\\$<" OR NOT s MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      math(EXPR cxx "${cxx} + 1")
      if(IS_ABSOLUTE ${s})
        set(abs ${s})
      else()
        set(abs ${src_dir}/${s})
      endif()
      get_source_file_property(opts ${abs} TARGET_DIRECTORY ${t} COMPILE_OPTIONS)
      if(opts MATCHES "-std=")
        set_source_files_properties(${abs} TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
    # One file gains nothing from a header built for it alone.
    if(cxx LESS 2)
      continue()
    endif()
    set(headers ${KORVA_PCH_HEADERS})
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs MATCHES "GTest::")
      list(APPEND headers <gtest/gtest.h>)
    endif()
    # The C files of a target keep to their own parse.
    set(cxx_headers)
    foreach(h IN LISTS headers)
      list(APPEND cxx_headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${t} PRIVATE ${cxx_headers})
  endforeach()
endfunction()
