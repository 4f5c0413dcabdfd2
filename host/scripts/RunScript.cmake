# Runs one script of host/scripts/ with korvahost and libkorvamod2.so on a fresh small
# demo database made for 13/03/2024 (seed 7), company 1 unless the script names another,
# entry executa_faturamento.
#   cmake -DDEMO_DB=... -DKORVAHOST=... -DMODULE=... -DSCRIPT=... -DWORK=... -P RunScript.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DEMO_DB} --out ${WORK}/demo.db --size small --seed 7 --today 13/03/2024
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "korva-demo-db falhou: ${err}")
endif()
# A script names another company in a line "# empresa: N".
set(COMPANY 1)
file(STRINGS ${SCRIPT} empresa REGEX "^# empresa: [0-9]+$" LIMIT_COUNT 1)
if(empresa)
  string(REGEX REPLACE "^# empresa: ([0-9]+)$" "\\1" COMPANY "${empresa}")
endif()
execute_process(COMMAND ${KORVAHOST} --db ${WORK}/demo.db --company ${COMPANY} --script ${SCRIPT} ${MODULE} executa_faturamento
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: korvahost saiu com ${rc}\n${err}")
endif()
