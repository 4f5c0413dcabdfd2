# Helpers every folder uses, so that targets look the same everywhere.
#
#   korva_library(<target> SOURCES ... [DEPS ...])
#       A folder's static library, position independent, included as
#       "platform/core/Text.h" from the project's root.
#   korva_tests(<target> SOURCES ... [DEPS ...])
#       The folder's one GoogleTest executable <target>_tests, registered with CTest.
#   korva_module(<target> EXPORTS <file> SOURCES ... [DEPS ...])
#       A plug-in shared library: hidden visibility, -Bsymbolic, and only the
#       symbols listed (one per line) in <file> exported.

function(korva_library name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(K_DEPS)
    target_link_libraries(${name} PUBLIC ${K_DEPS})
  endif()
endfunction()

function(korva_tests name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name}_tests ${K_SOURCES})
  target_link_libraries(${name}_tests PRIVATE ${name} ${K_DEPS} GTest::gmock GTest::gtest_main)
  # Discovery at test time keeps the build from running every test binary.
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(korva_module name)
  cmake_parse_arguments(K "" "EXPORTS" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${K_SOURCES})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(K_DEPS)
    target_link_libraries(${name} PRIVATE ${K_DEPS})
  endif()
  # The export list is the one source of truth; the version script is made from it.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DIN=${K_EXPORTS} -DOUT=${script}
            -P ${PROJECT_SOURCE_DIR}/cmake/ExportMap.cmake
    DEPENDS ${K_EXPORTS} ${PROJECT_SOURCE_DIR}/cmake/ExportMap.cmake)
  add_custom_target(${name}_map DEPENDS ${script})
  add_dependencies(${name} ${name}_map)
  target_link_options(${name} PRIVATE
    -Wl,-Bsymbolic -Wl,--exclude-libs,ALL -Wl,--version-script=${script} -Wl,--no-undefined)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()
