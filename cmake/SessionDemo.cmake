# The demo every scripted session starts from (host/scripts/RunScript.cmake), written once
# per test run instead of once per session.
#
# Included by RunScript.cmake, which copies the cache a run made when it is there, and run
# as a script by the tests that make it (host/CMakeLists.txt, cmake/PgLane.cmake), before
# the sessions (a ctest fixture):
#   cmake -DDEMO_DB=korva-demo-db -DOUT=FOLDER [-DPG_LANE=CLUSTER -DPG_SCRIPT=scripts/pg]
#         -P SessionDemo.cmake
# With SQLite the cache is FOLDER/demo.db and the warehouse's return file written beside
# it; on the PostgreSQL lane the database korva_demo of the cluster, which each session's
# database is copied from (CREATE DATABASE ... TEMPLATE), and the return file in FOLDER.
# The scales' weight files the demo writes for a session that asks for them (#@ pesos)
# are in FOLDER/pesos: the generator only reads the database to write them, and their
# names and contents do not depend on the folder. FOLDER/argumentos holds the generator's
# arguments: a run asking for other ones writes its own demo as before.
set(KORVA_SESSION_DEMO_ARGS --size small --seed 7 --today 13/03/2024)
set(KORVA_SESSION_DEMO_PG korva_demo)

# korva_session_demo_ready(<cache folder> <out var>): whether the folder holds a cache made
# with these arguments.
function(korva_session_demo_ready cache out)
  set(ready FALSE)
  if(cache AND EXISTS ${cache}/argumentos AND IS_DIRECTORY ${cache}/pesos)
    file(READ ${cache}/argumentos made)
    if(made STREQUAL "${KORVA_SESSION_DEMO_ARGS}")
      set(ready TRUE)
    endif()
  endif()
  set(${out} ${ready} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE OR NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  return()
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(db ${OUT}/demo.db)
if(PG_LANE)
  if(NOT EXISTS ${PG_LANE}/name)
    message(STATUS "PULADO: o cluster da faixa PostgreSQL não subiu")
    return()
  endif()
  execute_process(COMMAND bash ${PG_SCRIPT} db ${PG_LANE} ${KORVA_SESSION_DEMO_PG} OUTPUT_VARIABLE db
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/pg db falhou: ${err}")
  endif()
endif()
# As RunScript.cmake ran it: in the folder, where a server database's return file lands.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KORVA_PASTA_PESOS
                        ${DEMO_DB} --out ${db} ${KORVA_SESSION_DEMO_ARGS} --pesos ${OUT}/pesos
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "korva-demo-db falhou: ${err}")
endif()
message(STATUS "${out}")
file(WRITE ${OUT}/argumentos "${KORVA_SESSION_DEMO_ARGS}")
