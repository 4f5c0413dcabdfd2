# Runs one script of host/scripts/ with korvahost and libkorvamod2.so on a fresh small
# demo database made for 13/03/2024 (seed 7), company 1, entry executa_faturamento.
#   cmake -DDEMO_DB=... -DKORVAHOST=... -DMODULE=... -DSCRIPT=... -DWORK=... -P RunScript.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DEMO_DB} --out ${WORK}/demo.db --size small --seed 7 --today 13/03/2024
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "korva-demo-db falhou: ${err}")
endif()
execute_process(COMMAND ${KORVAHOST} --db ${WORK}/demo.db --company 1 --script ${SCRIPT} ${MODULE} executa_faturamento
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: korvahost saiu com ${rc}\n${err}")
endif()
