# Helpers every folder uses, so that targets look the same everywhere.
#
#   korva_library(<target> [OBJECT] SOURCES ... [DEPS ...])
#       A folder's static library, position independent, included as
#       "platform/core/Text.h" from the project's root. OBJECT makes it an object
#       library: a target that links it gets every object, also one nothing calls (a
#       load-time registration), which an archive would leave out.
#   korva_tests(<target> SOURCES ... [DEPS ...] [ENVIRONMENT VAR=value ...]
#               [FIXTURES_REQUIRED fixture ...])
#       The folder's one GoogleTest executable <target>_tests, registered with CTest;
#       its ctest entries get the environment and need the fixtures given.
#   korva_screenshots(<target> SOURCES ... [DEPS ...])
#       The folder's picture program, run by CTest; like every test program it gets
#       KORVA_TESTS_OPTIMIZE (korva_test_program for one made by hand).
#   korva_module(<target> EXPORTS <file> SOURCES ... [DEPS ...])
#       A plug-in shared library: hidden visibility, -Bsymbolic, and only the
#       symbols listed (one per line) in <file> exported.
#   korva_ships(<target>...), korva_shipped_helpers(<target>...), korva_shipped_tests(<test>...)
#       What ships, what its scripted sessions drive it with and the tests that run only
#       those: the optimised stage of CI builds and runs just that (below).

function(korva_library name)
  cmake_parse_arguments(K "OBJECT" "" "SOURCES;DEPS" ${ARGN})
  if(K_OBJECT)
    add_library(${name} OBJECT ${K_SOURCES})
  else()
    add_library(${name} STATIC ${K_SOURCES})
  endif()
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(K_DEPS)
    target_link_libraries(${name} PUBLIC ${K_DEPS})
  endif()
endfunction()

# korva_qpdf_sources(<target> <file>...): files that include qpdf's headers. Those hold a
# vector of a type declared later, which clang 14 refuses under C++20 with GCC's library:
# under clang they compile as C++17 (and so outside the unity batches).
function(korva_qpdf_sources target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -std=c++17)
  endif()
endfunction()

# KORVA_TESTS_OPTIMIZE: an optimisation flag for the test programs' own files alone (say
# -Og in a Release tree, scripts/test --optimized; -O0 under the sanitizers), after the
# build type's. korva_test_program(<target>) gives it to a test program made by hand
# (add_executable); korva_tests and korva_screenshots give it to theirs.
set(KORVA_TESTS_OPTIMIZE "" CACHE STRING "Optimisation of the test programs' own files (empty: the build type's)")

# korva_own_optimisation(<target> <flag>): the flag (none when empty) for the target's own
# files, after the build type's; the libraries it links keep theirs.
function(korva_own_optimisation target flag)
  if(flag)
    target_compile_options(${target} PRIVATE ${flag})
  endif()
endfunction()

function(korva_test_program target)
  korva_own_optimisation(${target} "${KORVA_TESTS_OPTIMIZE}")
endfunction()

# korva_screenshots(<target> SOURCES ... [DEPS ...]): the folder's picture program, which
# draws its windows offscreen into <build folder>/screenshots, registered with CTest.
function(korva_screenshots name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  korva_test_program(${name})
  target_link_libraries(${name} PRIVATE ${K_DEPS} korva_ui_qt Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name} ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(korva_tests name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS;ENVIRONMENT;FIXTURES_REQUIRED" ${ARGN})
  add_executable(${name}_tests ${K_SOURCES})
  korva_test_program(${name}_tests)
  target_link_libraries(${name}_tests PRIVATE ${name} ${K_DEPS} GTest::gmock GTest::gtest_main)
  # The folder's own files (tests/data/...), since the tests run in the build tree.
  target_compile_definitions(${name}_tests PRIVATE KORVA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # Discovery at test time keeps the build from running every test binary.
  # Run in the build tree, with its temporary folder: a test writes nothing elsewhere.
  korva_discover_tests(${name}_tests ENVIRONMENT ${K_ENVIRONMENT} FIXTURES_REQUIRED ${K_FIXTURES_REQUIRED})
  korva_check_unwind(${name}_tests)
endfunction()

# korva_check_unwind(<target>): in an optimised build, a test that the program's unwind
# tables hide no function's entry behind an empty one (scripts/check-unwind).
function(korva_check_unwind target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_test(NAME unwind_tables.${target}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-unwind $<TARGET_FILE:${target}>)
  endif()
endfunction()

# What ships and what drives it, apart from the test programs: target korva_shipped builds
# only that, and ctest's label "shipped" runs only its tests (scripts/test --shipped, the
# optimised stage of .ci/run: what only the optimiser breaks shows in what a user runs).
#   korva_ships(<target>...)          a program or plug-in that ships: built by
#                                     korva_shipped, its unwind tables checked (label shipped)
#   korva_shipped_helpers(<target>...) built by korva_shipped for those tests (the fake
#                                     servers the scripted sessions talk to)
#   korva_shipped_tests(<test>...)    tests of this folder that run only those (label shipped)
add_custom_target(korva_shipped)
function(korva_ships)
  add_dependencies(korva_shipped ${ARGN})
  foreach(target IN LISTS ARGN)
    if(NOT TEST unwind_tables.${target})
      korva_check_unwind(${target})
    endif()
    if(TEST unwind_tables.${target})
      korva_shipped_tests(unwind_tables.${target})
    endif()
  endforeach()
endfunction()
function(korva_shipped_helpers)
  add_dependencies(korva_shipped ${ARGN})
endfunction()
function(korva_shipped_tests)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS shipped)
endfunction()

# GoogleTest's tests of an executable, each run in its folder of the build tree with the
# build tree's temporary folder (KORVA_TEST_ENVIRONMENT) and without a display.
#
# KORVA_TEST_SHARDS picks how they are registered. 0 (the default): each GoogleTest case is
# its own CTest test, named Suite.Name, so `ctest -R` picks one. N > 0: the executable runs
# whole in N processes (GoogleTest's sharding: <target>.shard1of4 runs every fourth case),
# so each process starts the sanitizer run-time, Qt and the schema template once instead of
# once per case; the sanitizer tree of scripts/test does this (CI on two cores).
set(KORVA_TEST_SHARDS 0 CACHE STRING
    "0: one CTest test per GoogleTest case; N: each test executable run whole in N shards")
function(korva_discover_tests target)
  cmake_parse_arguments(K "" "" "ENVIRONMENT;FIXTURES_REQUIRED" ${ARGN})
  if(KORVA_TEST_SHARDS GREATER 0)
    korva_add_shards(${target} ${target} COMMAND $<TARGET_FILE:${target}>)
    if(K_ENVIRONMENT)
      set_property(TEST ${KORVA_SHARD_TESTS} APPEND PROPERTY ENVIRONMENT ${K_ENVIRONMENT})
    endif()
    if(K_FIXTURES_REQUIRED)
      set_tests_properties(${KORVA_SHARD_TESTS} PROPERTIES FIXTURES_REQUIRED "${K_FIXTURES_REQUIRED}")
    endif()
    return()
  endif()
  string(REPLACE ";" "\\;" environment "QT_QPA_PLATFORM=offscreen;${KORVA_TEST_ENVIRONMENT}")
  if(NOT K_ENVIRONMENT AND NOT K_FIXTURES_REQUIRED)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "${environment}")
    return()
  endif()
  # Discovered tests take each property's value as one word (a list's escapes do not reach
  # them): the program's one variable goes in as a modification, its one fixture as is.
  list(LENGTH K_ENVIRONMENT variables)
  list(LENGTH K_FIXTURES_REQUIRED fixtures)
  if(variables GREATER 1 OR fixtures GREATER 1)
    message(FATAL_ERROR "korva_tests(${target}): one ENVIRONMENT variable and one fixture at most")
  endif()
  set(properties ENVIRONMENT "${environment}")
  if(K_ENVIRONMENT)
    string(REGEX REPLACE "^([^=]*)=" "\\1=set:" modification "${K_ENVIRONMENT}")
    list(APPEND properties ENVIRONMENT_MODIFICATION ${modification})
  endif()
  if(K_FIXTURES_REQUIRED)
    list(APPEND properties FIXTURES_REQUIRED ${K_FIXTURES_REQUIRED})
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties})
endfunction()

# korva_add_shards(<target> <name> COMMAND ...): the GoogleTest executable <target> run by
# COMMAND as KORVA_TEST_SHARDS tests <name>.shardIofN (one, <name>, when the count is 0 or
# 1), in the target's folder of the build tree, without a display and with the build
# tree's temporary folder. Sets KORVA_SHARD_TESTS to their names.
function(korva_add_shards target name)
  cmake_parse_arguments(K "" "" "COMMAND" ${ARGN})
  get_target_property(bin ${target} BINARY_DIR)
  set(environment QT_QPA_PLATFORM=offscreen ${KORVA_TEST_ENVIRONMENT})
  set(count ${KORVA_TEST_SHARDS})
  set(cost "")
  if(NOT count GREATER 1)
    # Its CPU seconds in the cost log when the tree keeps one (cmake/Launchers.cmake).
    if(KORVA_COST_LAUNCHER)
      set(cost ${KORVA_COST_LAUNCHER} ${name})
    endif()
    add_test(NAME ${name} COMMAND ${cost} ${K_COMMAND} WORKING_DIRECTORY ${bin})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    set(KORVA_SHARD_TESTS ${name} PARENT_SCOPE)
    return()
  endif()
  set(tests "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(test ${name}.shard${n}of${count})
    if(KORVA_COST_LAUNCHER)
      set(cost ${KORVA_COST_LAUNCHER} ${test})
    endif()
    add_test(NAME ${test} COMMAND ${cost} ${K_COMMAND} WORKING_DIRECTORY ${bin})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${environment};GTEST_SHARD_INDEX=${i};GTEST_TOTAL_SHARDS=${count}")
    list(APPEND tests ${test})
  endforeach()
  set(KORVA_SHARD_TESTS ${tests} PARENT_SCOPE)
endfunction()

# Gives every test this folder's CMakeLists.txt named with add_test the build tree's
# temporary folder; called at the end of each such file.
function(korva_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${KORVA_TEST_ENVIRONMENT})
  endif()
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
  korva_check_unwind(${name})
endfunction()

#   korva_forms(<target> <file.form|file.sql> ...)
#       Windows as data: each form file becomes <file>.form.h and each named-query file
#       <file>.sql.h (scripts/formc), generated under the build's gen/ folder with the
#       same relative path, so a window includes "invoicing/x/U_X.form.h". Every file is
#       also listed for the whole-tree tests (korva_forms_catalogue).
function(korva_forms target)
  foreach(file ${ARGN})
    get_filename_component(abs ${file} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    get_filename_component(ext ${file} LAST_EXT)
    get_filename_component(base ${abs} NAME_WLE)
    get_filename_component(dir ${abs} DIRECTORY)
    set(out ${PROJECT_BINARY_DIR}/gen/${rel}.h)
    if(ext STREQUAL ".form")
      set(mode form)
      set(deps ${abs})
      if(EXISTS ${dir}/${base}.sql)
        list(APPEND deps ${dir}/${base}.sql)
      endif()
    elseif(ext STREQUAL ".sql")
      set(mode sql)
      set(deps ${abs})
    else()
      message(FATAL_ERROR "korva_forms: ${file} is neither a .form nor a .sql file")
    endif()
    # -S: the form compiler needs only the standard library, and the site packages' start
    # (their .pth hooks) was a third of the interpreter's on the CI machine, once for each
    # of a tree's ~1,000 headers (docs/performance.md).
    add_custom_command(OUTPUT ${out}
      COMMAND ${Python3_EXECUTABLE} -S ${PROJECT_SOURCE_DIR}/scripts/formc ${mode} ${PROJECT_SOURCE_DIR} ${abs} ${out}
      DEPENDS ${deps} ${PROJECT_SOURCE_DIR}/scripts/formc
      COMMENT "formc ${rel}")
    list(APPEND outs ${out})
    set_property(GLOBAL APPEND PROPERTY KORVA_FORM_FILES ${abs})
  endforeach()
  # A custom command's output is a source only in its own directory: a target of the
  # folder's own makes the headers before the library that includes them is compiled.
  if(outs)
    string(MD5 key "${CMAKE_CURRENT_SOURCE_DIR}")
    string(SUBSTRING ${key} 0 8 key)
    add_custom_target(${target}_forms_${key} DEPENDS ${outs})
    add_dependencies(${target} ${target}_forms_${key})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/gen)
endfunction()

#   korva_forms_catalogue(<target>)
#       Adds to a test target the generated list of every window and named statement
#       declared so far (call it after every folder with forms).
function(korva_forms_catalogue target)
  get_property(files GLOBAL PROPERTY KORVA_FORM_FILES)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms.txt)
  string(REPLACE ";" "\n" text "${files}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${text}\n")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_catalogo.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} -S ${PROJECT_SOURCE_DIR}/scripts/formc catalogue ${PROJECT_SOURCE_DIR} ${out} ${list}
    DEPENDS ${files} ${list} ${PROJECT_SOURCE_DIR}/scripts/formc
    COMMENT "formc catalogue for ${target}")
  target_sources(${target} PRIVATE ${out})
endfunction()

# korva_all_targets(<dir> <out>): every target defined in <dir> and the folders below it.
function(korva_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    korva_all_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()
