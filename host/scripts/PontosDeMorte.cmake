# A scripted session killed at its writes: RunScript.cmake plays it once with the kill-point
# shim counting the statements that change the database (W), then again from a fresh demo
# for each kill point chosen, the host killed (SIGKILL) as that write begins, and after
# each kill the checks of -DCHECKS must find no document written in part.
#   cmake <RunScript.cmake's -D...> -DSHIM=libkorva_pontos_de_morte.so -DCHECKS=FILE
#         [-DSAMPLES=N] [-DPRELOAD=LIB:...] [-DPG_LANE=DIR -DPG_SCRIPT=scripts/pg] -P PontosDeMorte.cmake
# With PG_LANE every run (the count and each kill) is on a database of its own in that
# cluster, as RunScript.cmake plays a session there; the server undoes what a killed host
# left open, and the checks run there.
# SAMPLES points spread evenly over 1..W, the last write always among them (every point
# when W is no more; KORVA_PONTOS_TODOS=1 in the environment takes every point).
# PRELOAD goes before the shim in LD_PRELOAD (the sanitizers' run-time).
if(NOT SAMPLES)
  set(SAMPLES 12)
endif()
set(preload ${SHIM})
if(PRELOAD)
  set(preload "${PRELOAD}:${SHIM}")
endif()
set(comum -DDEMO_DB=${DEMO_DB} -DKORVAHOST=${KORVAHOST} -DMODULE=${MODULE} -DMODULE_PEDIDOS=${MODULE_PEDIDOS}
    -DFAKE_EDOC=${FAKE_EDOC} -DFAKE_INSURER=${FAKE_INSURER} -DFAKE_CHECKOUT=${FAKE_CHECKOUT} -DFAKE_TRIPS=${FAKE_TRIPS}
    -DKORVA_SQL=${KORVA_SQL} -DPYTHON=${PYTHON} -DSCRIPT=${SCRIPT} -DCHECKS=${CHECKS} -DDEMO_CACHE=${DEMO_CACHE})
if(PG_LANE)
  list(APPEND comum -DPG_LANE=${PG_LANE} -DPG_SCRIPT=${PG_SCRIPT})
endif()
set(roda ${CMAKE_CURRENT_LIST_DIR}/RunScript.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${CMAKE_COMMAND} ${comum} -DWORK=${WORK}/contagem
                        "-DHOST_ENV=LD_PRELOAD=${preload}|KORVA_ESCRITAS_CONTADAS=${WORK}/escritas.txt" -P ${roda}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a sessão inteira falhou:\n${out}${err}")
endif()
if(out MATCHES "PULADO")
  message(STATUS "${out}")
  return()
endif()
if(NOT EXISTS ${WORK}/escritas.txt)
  message(FATAL_ERROR "o contador de escritas não foi carregado (LD_PRELOAD=${preload})")
endif()
file(STRINGS ${WORK}/escritas.txt total LIMIT_COUNT 1)
if(NOT total GREATER 0)
  message(FATAL_ERROR "a sessão não escreveu nada: nenhum ponto de morte")
endif()

set(pontos)
if(total LESS_EQUAL SAMPLES OR "$ENV{KORVA_PONTOS_TODOS}" STREQUAL "1")
  foreach(k RANGE 1 ${total})
    list(APPEND pontos ${k})
  endforeach()
else()
  math(EXPR ultimo "${SAMPLES} - 1")
  foreach(i RANGE 0 ${ultimo})
    math(EXPR k "(${i} + 1) * ${total} / ${SAMPLES}")
    list(APPEND pontos ${k})
  endforeach()
  list(REMOVE_DUPLICATES pontos)
endif()
list(LENGTH pontos n)
message(STATUS "${total} escritas; ${n} pontos de morte: ${pontos}")
foreach(k IN LISTS pontos)
  execute_process(COMMAND ${CMAKE_COMMAND} ${comum} -DWORK=${WORK}/morte-${k} -DKILL_RUN=ON
                          "-DHOST_ENV=LD_PRELOAD=${preload}|KORVA_MATA_NA_ESCRITA=${k}" -P ${roda}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "morta na escrita ${k} de ${total}:\n${out}${err}")
  endif()
  file(REMOVE_RECURSE ${WORK}/morte-${k})
endforeach()
