# Runs one script of host/scripts/ with korvahost and libkorvamod2.so on a fresh small
# demo database made for 13/03/2024 (seed 7), company 1 unless the script names another,
# entry executa_faturamento.
#   cmake -DDEMO_DB=... -DKORVAHOST=... -DMODULE=... -DSCRIPT=... -DWORK=... -P RunScript.cmake
# Lines of the script starting with "#@" set up the run:
#   #@ company N            the company the session starts in (1 by default)
#   #@ print-to FOLDER      printing goes to PDF files in FOLDER (under the work folder)
#   #@ pdf-text FOLDER TEXT after the run, FOLDER holds a PDF whose text has TEXT
#   #@ pesos FOLDER         the demo writes the scales' weight files into FOLDER (under the
#                           work folder) and the run finds them there (KORVA_PASTA_PESOS)
#   #@ no-pdf FOLDER        after the run, FOLDER holds no file
#   #@ impressao NAME=VALUE a line of [Impressao] in the run's settings file
#   #@ user NAME            the session's user (korvahost --user)
#   #@ korvamod [ENTRY]     the order-entry library (-DMODULE_PEDIDOS), entry ENTRY, else
#                           Ex_F_DigitacaoPedido
#   #@ entrada NAME         the module's host entry point NAME in place of executa_faturamento
#   #@ edoc [recebida] [SWITCH...]  a fake document-manager server (fake-edoc) runs beside
#                           the host and the companies' manager parameters point at it;
#                           "recebida" keeps the notes it is sent in processing until
#                           "Resolve"; the switches go to the fake as they stand
#                           ("--rejeita 16:564", "--denega 17", "--duplicidade 18": the first
#                           document of that number is answered so, the others checked as
#                           the tax authority checks them); the demo's supplier XML
#                           (demo-xml-fornecedor) is handed out by key to company 1's
#                           user of the manager's supplier XML
#   #@ xmlstore [CHAVE:SITUACAO:DESTINATARIO:EMISSAO]...  a fake XML store (fake-xmlstore)
#                           runs beside the host keeping those documents; [ArmazemXML] of the
#                           run's settings points at it and names its certificate
#   #@ leitor LEITURA...    the station's serial barcode reader is a pseudo-terminal
#                           (scripts/leitor-pty) whose far end has written each LEITURA,
#                           ended by CR LF: the session's station is LEITORCODBAR
#                           (ClientName) and its KORVA_PCP.PARAMETRO_BALANCA row names the
#                           line at 9600 bauds, 8 bits, no parity; the reads wait in the line
#                           until the window's port reads it at a `wait` step
#   #@ seguradora           a fake cargo insurer (fake-insurer) runs beside the host and
#                           the run's settings point [CTe] EnderecoAverbacao and
#                           CertificadoAverbacao at it
#   #@ checkout [LINK:PEDIDO:CENTAVOS]...  a fake card checkout (fake-checkout) runs beside the host:
#                           the demo's API row 1 (KORVA_MAT.INTEGRACAO_API) points at it, and
#                           [Checkout] Certificado of the run's settings names its certificate;
#                           each LINK:PEDIDO:CENTAVOS is a link made earlier whose payment of
#                           that amount was authorised under that order
#   #@ plugboleto [--situacao S] [--recusa NN:STATUS]...  a fake boleto-registration service
#                           (fake-plugboleto) runs beside the host: [PlugBoleto] of the run's
#                           settings points at it and names its certificate, the token goes to
#                           the host in $KORVA_PLUGBOLETO_TOKEN; the switches go to the fake
#   #@ viagens              a fake trip-monitoring provider (fake-trips, Trafegus) runs beside
#                           the host: API 52 of KORVA_MAT.INTEGRACAO_API and its resources point
#                           at it, company 1 monitors its trips with it (layout "T", PGR plan 1),
#                           and [Monitoramento] of the run's settings names its certificate and
#                           the application id it expects; APIs 53 and 54 are its Ravex and
#                           Pathfind; `#@ viagens --rota ID:PLACA:METROS:PEDIDO=ORDEM,...` gives
#                           the Ravex planner routes to hand back
#   #@ ravex-soap           a fake of Ravex's SOAP trip monitoring (fake-ravex-soap) runs beside
#                           the host: company 1 monitors its trips with it (layout "R", its
#                           address, login and password in KORVA_VEN.PARAMETROS) and
#                           [Monitoramento] Certificado of the run's settings names its
#                           certificate; not with "#@ viagens"; each `--viagem ID:ROMANEIO` is a
#                           trip it already holds
#   #@ safetrace [RESPOSTA]... the stand-in traceability library (fake_safetrace) is the run's
#                           [SafeTrace] Biblioteca, company 1 exports to it (address, user,
#                           password and notice recipient set); each RESPOSTA (underscores for
#                           blanks) answers one delivery in turn, the last the rest ("OK"
#                           without any); safetrace.txt of the work folder records the calls
#   #@ tms                  a fake transport-management service (fake-tms: loads, NF-e, CT-e
#                           and MDF-e endpoints) runs beside the host: the demo's API row 60
#                           (MultiCTe) points at it with its token, company 1 switches the
#                           integration on, and [MultiCTe] Certificado of the run's settings
#                           names its certificate
#   #@ sql STATEMENT        one statement run on the demo database before the host starts;
#                           then every sequence is drawn past the keys those rows took
#   #@ antes FILE           FILE (beside the script) is played first, by a session of its
#                           own on the same database, fake servers and settings: its lines
#                           "#@ korvamod", "#@ company", "#@ user" and "#@ print-to" choose
#                           its library, company, user and print folder; several run in
#                           their order, and a failing one stops the run
#   #@ entre STATEMENT      one statement run on the database at its place among the
#                           "#@ antes" sessions: what another program of the ERP writes
#                           between two sessions (a payment the payables office records)
#   #@ arquivo FOLDER FILE  FILE (beside the script) is copied into FOLDER (under the work
#                           folder) before the first session
# With -DCHECKS=FILE the statements of FILE (korva-sql) run on the database before the
# host starts and after it ends: a row the second run finds that the first did not is a
# document the session left written in part, and fails the run. -DHOST_ENV=A=1|B=2 adds
# to the host's environment; with -DKILL_RUN=ON the host may end killed (the kill-point
# harness, PontosDeMorte.cmake), and then only the checks follow.
# Every run ends with scripts/invariants on its database (after a kill too), less the
# invariants database/invariantes.pendentes names: a broken one fails the run naming it.
# With -DPG_LANE=DIR -DPG_SCRIPT=scripts/pg the demo is written into a database of its own
# on the PostgreSQL cluster of DIR (the lane of cmake/PgLane.cmake); without that cluster
# the run is skipped ("PULADO:").
# With -DDEMO_CACHE=FOLDER a run starts from the demo the test run's fixture wrote there
# (cmake/SessionDemo.cmake) instead of writing its own: a copy of the file, or on the
# lane a database copied from the cluster's korva_demo.
# With KORVA_CHECK_SQL=PROGRAM in the environment the checks around the session (the
# sequences behind the script's rows, the documents left in part, the invariants) are
# read by that build of korva-sql instead of -DKORVA_SQL; what the run writes (the
# script's rows, the sequences drawn, "#@ entre") still goes through -DKORVA_SQL.
# The run's settings file ($KORVA_SETTINGS) is settings.ini in the work folder, named
# relative to it (messages that name the file read the same on every machine): what the
# script does not set there is not set, whatever the user running the tests has.
# The directives that choose one session's library, company, user and print folder.
function(korva_sessao arquivo prefixo)
  set(company 1)
  set(module ${MODULE})
  set(entry executa_faturamento)
  set(user_args)
  set(extra)
  file(STRINGS ${arquivo} linhas REGEX "^#@ ")
  foreach(line IN LISTS linhas)
    string(REGEX REPLACE "^#@ +" "" line "${line}")
    if(line MATCHES "^company +([0-9]+)$")
      set(company ${CMAKE_MATCH_1})
    elseif(line MATCHES "^user +([A-Za-z0-9_]+)$")
      set(user_args --user ${CMAKE_MATCH_1})
    elseif(line MATCHES "^korvamod( +([A-Za-z_][A-Za-z0-9_]*))?$")
      set(module ${MODULE_PEDIDOS})
      if(CMAKE_MATCH_2)
        set(entry ${CMAKE_MATCH_2})
      else()
        set(entry Ex_F_DigitacaoPedido)
      endif()
    elseif(line MATCHES "^entrada +([A-Za-z_][A-Za-z0-9_]*)$")
      set(entry ${CMAKE_MATCH_1})
    elseif(line MATCHES "^print-to +([^ ]+)$")
      file(MAKE_DIRECTORY ${WORK}/${CMAKE_MATCH_1})
      list(APPEND extra --print-to pdf:${WORK}/${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${prefixo}_company ${company} PARENT_SCOPE)
  set(${prefixo}_module ${module} PARENT_SCOPE)
  set(${prefixo}_entry ${entry} PARENT_SCOPE)
  set(${prefixo}_user_args ${user_args} PARENT_SCOPE)
  set(${prefixo}_extra ${extra} PARENT_SCOPE)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SessionDemo.cmake)
# The checks' korva-sql (above): under the sanitizers they were 0.3 of a session's CPU on
# the PostgreSQL lane, the translation of the same few statements in every session, which
# the invariants' own tests run under the sanitizers on both engines (docs/performance.md).
set(check_sql ${KORVA_SQL})
if(NOT "$ENV{KORVA_CHECK_SQL}" STREQUAL "")
  set(check_sql $ENV{KORVA_CHECK_SQL})
endif()
# The interpreter itself, as the tree found it (-DPYTHON): a version manager's shim looks it
# up again on every start, ~70 ms of CPU, twice or more a session.
if(NOT PYTHON)
  find_program(PYTHON python3 REQUIRED)
endif()
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(db ${WORK}/demo.db)
if(PG_LANE)
  if(NOT EXISTS ${PG_LANE}/name)
    message(STATUS "PULADO: o cluster da faixa PostgreSQL não subiu")
    return()
  endif()
endif()
set(checks)
set(pesos)
set(impressao)
set(empty_folders)
set(edoc)
set(edoc_chaves)
set(seguradora)
set(leitor)
set(leitor_leituras)
set(checkout)
set(checkout_pagos)
set(plugboleto)
set(plugboleto_args)
set(trips)
set(viagens_args)
set(ravex_soap)
set(ravex_soap_args)
set(safetrace)
set(safetrace_respostas)
set(tms)
set(xmlstore)
set(xmlstore_documentos)
set(sql_extra)
set(antes)
set(arquivos)
file(STRINGS ${SCRIPT} directives REGEX "^#@ ")
foreach(line IN LISTS directives)
  string(REGEX REPLACE "^#@ +" "" line "${line}")
  if(line MATCHES "^(company +[0-9]+|user +[A-Za-z0-9_]+|korvamod( +[A-Za-z_][A-Za-z0-9_]*)?|entrada +[A-Za-z_][A-Za-z0-9_]*|print-to +[^ ]+)$")
    # The session's own, read by korva_sessao below.
  elseif(line MATCHES "^pesos +([^ ]+)$")
    set(pesos ${WORK}/${CMAKE_MATCH_1})
  elseif(line MATCHES "^no-pdf +([^ ]+)$")
    list(APPEND empty_folders ${WORK}/${CMAKE_MATCH_1})
  elseif(line MATCHES "^impressao +([A-Za-z.0-9]+=.*)$")
    string(APPEND impressao "${CMAKE_MATCH_1}\n")
  elseif(line STREQUAL "seguradora")
    set(seguradora on)
  elseif(line MATCHES "^leitor +([^ ].*)$")
    set(leitor on)
    string(STRIP "${CMAKE_MATCH_1}" leitor_leituras)
    string(REGEX REPLACE " +" ";" leitor_leituras "${leitor_leituras}")
  elseif(line MATCHES "^viagens( +.*)?$")
    set(trips on)
    # The rest is handed to the fake (its planned Ravex routes: --rota ID:PLACA:METROS:PEDIDO=ORDEM,...).
    if(CMAKE_MATCH_1)
      string(STRIP "${CMAKE_MATCH_1}" viagens_args)
      string(REGEX REPLACE " +" ";" viagens_args "${viagens_args}")
    endif()
  elseif(line MATCHES "^ravex-soap(( +--viagem +[0-9]+:[0-9]+)*)$")
    set(ravex_soap on)
    set(ravex_soap_args)
    if(CMAKE_MATCH_1)
      string(STRIP "${CMAKE_MATCH_1}" ravex_soap_args)
      string(REGEX REPLACE " +" ";" ravex_soap_args "${ravex_soap_args}")
    endif()
  elseif(line MATCHES "^safetrace( +.*)?$")
    set(safetrace on)
    if(CMAKE_MATCH_1)
      string(STRIP "${CMAKE_MATCH_1}" safetrace_respostas)
      string(REGEX REPLACE " +" ";" safetrace_respostas "${safetrace_respostas}")
    endif()
  elseif(line STREQUAL "tms")
    set(tms on)
  elseif(line MATCHES "^xmlstore(( +[0-9]+:[A-Z]+:[0-9]+:[0-9/]+)*)$")
    set(xmlstore on)
    string(STRIP "${CMAKE_MATCH_1}" documentos)
    if(documentos)
      string(REGEX REPLACE " +" ";" documentos "${documentos}")
      foreach(d IN LISTS documentos)
        list(APPEND xmlstore_documentos --documento ${d})
      endforeach()
    endif()
  elseif(line MATCHES "^checkout( +.*)?$")
    set(checkout on)
    if(CMAKE_MATCH_1)
      string(STRIP "${CMAKE_MATCH_1}" pagos)
      string(REGEX REPLACE " +" ";" pagos "${pagos}")
      foreach(pago IN LISTS pagos)
        list(APPEND checkout_pagos --pago ${pago})
      endforeach()
    endif()
  elseif(line MATCHES "^plugboleto(( +--(situacao +[A-Z]+|recusa +[0-9]+:[0-9]+))*)$")
    set(plugboleto on)
    if(CMAKE_MATCH_1)
      string(STRIP "${CMAKE_MATCH_1}" plugboleto_args)
      string(REGEX REPLACE " +" ";" plugboleto_args "${plugboleto_args}")
    endif()
  elseif(line MATCHES "^sql +(.+)$")
    string(APPEND sql_extra "${CMAKE_MATCH_1};\n")
  elseif(line MATCHES "^antes +([^ ]+)$")
    set(etapa ${script_dir}/${CMAKE_MATCH_1})
    if(NOT EXISTS ${etapa} OR IS_DIRECTORY ${etapa})
      message(FATAL_ERROR "${SCRIPT}: #@ antes: ${CMAKE_MATCH_1} não existe")
    endif()
    file(STRINGS ${etapa} proprias REGEX "^#@ ")
    foreach(propria IN LISTS proprias)
      if(NOT propria MATCHES "^#@ +(korvamod( +[A-Za-z_][A-Za-z0-9_]*)?|entrada +[A-Za-z_][A-Za-z0-9_]*|company +[0-9]+|user +[A-Za-z0-9_]+|print-to +[^ ]+)$")
        message(FATAL_ERROR "${etapa}: diretiva que só o roteiro principal dá: ${propria}")
      endif()
    endforeach()
    list(APPEND antes ${etapa})
  elseif(line MATCHES "^entre +(.+)$")
    list(LENGTH antes n)
    set(etapa ${WORK}/entre-${n}.sql)
    file(WRITE ${etapa} "${CMAKE_MATCH_1};\n")
    list(APPEND antes ${etapa})
  elseif(line MATCHES "^arquivo +([^ ]+) +([^ ]+)$")
    if(NOT EXISTS ${script_dir}/${CMAKE_MATCH_2})
      message(FATAL_ERROR "${SCRIPT}: #@ arquivo: ${CMAKE_MATCH_2} não existe")
    endif()
    list(APPEND arquivos "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  elseif(line MATCHES "^edoc( +recebida)?(( +--[a-z]+ +[0-9:]+)*)$")
    set(edoc on)
    if(CMAKE_MATCH_1)
      set(edoc recebida)
    endif()
    string(STRIP "${CMAKE_MATCH_2}" edoc_chaves)
    if(edoc_chaves)
      string(REGEX REPLACE " +" ";" edoc_chaves "${edoc_chaves}")
    endif()
  elseif(line MATCHES "^pdf-text +([^ ]+) +(.+)$")
    list(APPEND checks "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  else()
    message(FATAL_ERROR "${SCRIPT}: diretiva desconhecida: #@ ${line}")
  endif()
endforeach()
korva_sessao(${SCRIPT} s)
set(company ${s_company})
set(module ${s_module})
set(entry ${s_entry})
set(user_args ${s_user_args})
set(extra ${s_extra})
if(impressao)
  file(WRITE ${WORK}/settings.ini "[Impressao]\n${impressao}")
else()
  file(WRITE ${WORK}/settings.ini "")
endif()
set(demo_pesos)
set(env_pesos)
if(pesos)
  set(demo_pesos --pesos ${pesos})
  set(env_pesos KORVA_PASTA_PESOS=${pesos})
endif()
# The demo as the run's fixture wrote it once for every session (DEMO_CACHE,
# cmake/SessionDemo.cmake), the scales' files with it.
korva_session_demo_ready("${DEMO_CACHE}" from_cache)
set(template)
if(from_cache AND PG_LANE)
  set(template ${KORVA_SESSION_DEMO_PG})
endif()
if(PG_LANE)
  get_filename_component(name ${SCRIPT} NAME_WE)
  string(REPLACE "-" "_" pg_session_db "script_${name}")
  execute_process(COMMAND bash ${PG_SCRIPT} db ${PG_LANE} ${pg_session_db} ${template} OUTPUT_VARIABLE db
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/pg db falhou: ${err}")
  endif()
endif()
if(from_cache)
  if(NOT PG_LANE)
    file(COPY_FILE ${DEMO_CACHE}/demo.db ${db})
  endif()
  if(EXISTS ${DEMO_CACHE}/demo-retorno-armazem.txt)
    file(COPY_FILE ${DEMO_CACHE}/demo-retorno-armazem.txt ${WORK}/demo-retorno-armazem.txt)
  endif()
  if(IS_DIRECTORY ${DEMO_CACHE}/demo-xml-fornecedor)
    file(COPY ${DEMO_CACHE}/demo-xml-fornecedor DESTINATION ${WORK})
  endif()
  if(pesos)
    file(MAKE_DIRECTORY ${pesos})
    file(GLOB arquivos_peso ${DEMO_CACHE}/pesos/*)
    if(arquivos_peso)
      file(COPY ${arquivos_peso} DESTINATION ${pesos})
    endif()
  endif()
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KORVA_PASTA_PESOS
                          ${DEMO_DB} --out ${db} ${KORVA_SESSION_DEMO_ARGS} ${demo_pesos}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "korva-demo-db falhou: ${err}")
  endif()
endif()
set(edoc_pid)
if(edoc)
  # The server runs in the background until the session ends; its first line is its port.
  set(edoc_args ${edoc_chaves})
  # The demo's supplier XML, handed out by key to company 1's user of the manager.
  if(IS_DIRECTORY ${WORK}/demo-xml-fornecedor)
    list(APPEND edoc_args --xml-fornecedor ${WORK}/demo-xml-fornecedor --acesso-xml fiscal:xml1)
  endif()
  if(edoc STREQUAL "recebida")
    list(APPEND edoc_args --recebida)
  endif()
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > porta-edoc.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_EDOC} --registro edoc-pedidos.txt ${edoc_args}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE edoc_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(edoc_porta)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/porta-edoc.txt)
      file(STRINGS ${WORK}/porta-edoc.txt edoc_porta LIMIT_COUNT 1)
    endif()
    if(edoc_porta)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  if(NOT edoc_porta)
    execute_process(COMMAND kill ${edoc_pid})
    message(FATAL_ERROR "fake-edoc não informou sua porta")
  endif()
  set(sql "UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = ${edoc_porta};\n")
  file(WRITE ${WORK}/edoc-parametros.sql "${sql}")
  execute_process(COMMAND ${KORVA_SQL} --db ${db} INPUT_FILE ${WORK}/edoc-parametros.sql
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    execute_process(COMMAND kill ${edoc_pid})
    message(FATAL_ERROR "korva-sql falhou: ${err}")
  endif()
endif()
set(seguradora_pid)
if(seguradora)
  # Its first line is its endpoint, the second its certificate file.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > seguradora.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_INSURER} --pasta ${WORK}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE seguradora_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(seguradora_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/seguradora.txt)
      file(STRINGS ${WORK}/seguradora.txt seguradora_linhas)
    endif()
    list(LENGTH seguradora_linhas n)
    if(n EQUAL 2)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH seguradora_linhas n)
  if(NOT n EQUAL 2)
    execute_process(COMMAND kill ${seguradora_pid})
    if(edoc_pid)
      execute_process(COMMAND kill ${edoc_pid})
    endif()
    message(FATAL_ERROR "fake-insurer não informou seu endereço")
  endif()
  list(GET seguradora_linhas 0 seguradora_endereco)
  list(GET seguradora_linhas 1 seguradora_certificado)
  file(APPEND ${WORK}/settings.ini
       "\n[CTe]\nEnderecoAverbacao=${seguradora_endereco}\nCertificadoAverbacao=${seguradora_certificado}\n")
endif()
set(checkout_pid)
if(checkout)
  # Its first line is its base address, the second its certificate file.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > checkout.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_CHECKOUT} --pasta ${WORK} ${checkout_pagos}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE checkout_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(checkout_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/checkout.txt)
      file(STRINGS ${WORK}/checkout.txt checkout_linhas)
    endif()
    list(LENGTH checkout_linhas n)
    if(n EQUAL 2)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH checkout_linhas n)
  if(NOT n EQUAL 2)
    execute_process(COMMAND kill ${checkout_pid})
    message(FATAL_ERROR "fake-checkout não informou seu endereço")
  endif()
  list(GET checkout_linhas 0 checkout_endereco)
  list(GET checkout_linhas 1 checkout_certificado)
  file(APPEND ${WORK}/settings.ini "\n[Checkout]\nCertificado=${checkout_certificado}\n")
  # The demo's checkout API row (1) and its operations are the acquirer's; the run points
  # the row at the fake and gives it the merchant credentials the fake accepts.
  set(checkout_sql "UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '${checkout_endereco}', USUARIO = 'cliente-checkout', SENHA = 's3gr3do-do-cliente' WHERE ID_INTEGRACAO_API = 1;\n")
  string(PREPEND sql_extra "${checkout_sql}")
endif()
set(plugboleto_pid)
if(plugboleto)
  # Its lines are the service address, the download address and its certificate file.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > plugboleto.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_PLUGBOLETO} --pasta ${WORK} ${plugboleto_args}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE plugboleto_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(plugboleto_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/plugboleto.txt)
      file(STRINGS ${WORK}/plugboleto.txt plugboleto_linhas)
    endif()
    list(LENGTH plugboleto_linhas n)
    if(n EQUAL 3)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH plugboleto_linhas n)
  if(NOT n EQUAL 3)
    foreach(pid IN ITEMS ${plugboleto_pid} ${checkout_pid} ${edoc_pid} ${seguradora_pid})
      execute_process(COMMAND kill ${pid})
    endforeach()
    message(FATAL_ERROR "fake-plugboleto não informou seu endereço")
  endif()
  list(GET plugboleto_linhas 0 plugboleto_servico)
  list(GET plugboleto_linhas 1 plugboleto_download)
  list(GET plugboleto_linhas 2 plugboleto_certificado)
  # The software house's CNPJ and token the fake expects (a test fixture, not a secret).
  file(APPEND ${WORK}/settings.ini
       "\n[PlugBoleto]\nServico=${plugboleto_servico}\nDownload=${plugboleto_download}\nCertificado=${plugboleto_certificado}\nCnpjSoftwareHouse=11222333000181\nTempoLimite=20\n")
endif()
set(viagens_pid)
if(trips)
  # Its lines are its base address, its certificate file and the application id it expects.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > viagens.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_TRIPS} --pasta ${WORK} --sql ${WORK}/viagens.sql --api 52 ${viagens_args}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE viagens_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(viagens_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/viagens.txt)
      file(STRINGS ${WORK}/viagens.txt viagens_linhas)
    endif()
    list(LENGTH viagens_linhas n)
    if(n EQUAL 3)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH viagens_linhas n)
  if(NOT n EQUAL 3)
    foreach(pid IN ITEMS ${viagens_pid} ${checkout_pid} ${edoc_pid} ${seguradora_pid})
      execute_process(COMMAND kill ${pid})
    endforeach()
    message(FATAL_ERROR "fake-trips não informou seu endereço")
  endif()
  list(GET viagens_linhas 1 viagens_certificado)
  list(GET viagens_linhas 2 viagens_aplicacao)
  file(APPEND ${WORK}/settings.ini
       "\n[Monitoramento]\nCertificado=${viagens_certificado}\nAplicacaoTrafegus=${viagens_aplicacao}\n")
  file(READ ${WORK}/viagens.sql viagens_sql)
  string(PREPEND sql_extra "${viagens_sql}UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', UTILIZA_MONITORAMENTO_VIAGEM = 1, ID_API_CARGA_TRAFEGUS = 52, CODIGO_PGR_PADRAO = 1 WHERE CODIGO_EMPRESA = 1;\n")
endif()
if(ravex_soap AND trips)
  message(FATAL_ERROR "${SCRIPT}: #@ ravex-soap e #@ viagens não vão juntos (um só certificado de monitoramento)")
endif()
set(ravex_soap_pid)
if(ravex_soap)
  # Its lines are its address and its certificate file.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > ravex-soap.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_RAVEX_SOAP} --pasta ${WORK} --sql ${WORK}/ravex-soap.sql --empresa 1
                          --registro ${WORK}/ravex-soap-viagens.txt ${ravex_soap_args}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE ravex_soap_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ravex_soap_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/ravex-soap.txt)
      file(STRINGS ${WORK}/ravex-soap.txt ravex_soap_linhas)
    endif()
    list(LENGTH ravex_soap_linhas n)
    if(n EQUAL 2)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH ravex_soap_linhas n)
  if(NOT n EQUAL 2)
    foreach(pid IN ITEMS ${ravex_soap_pid} ${checkout_pid} ${edoc_pid} ${seguradora_pid})
      execute_process(COMMAND kill ${pid})
    endforeach()
    message(FATAL_ERROR "fake-ravex-soap não informou seu endereço")
  endif()
  list(GET ravex_soap_linhas 1 ravex_soap_certificado)
  file(APPEND ${WORK}/settings.ini "\n[Monitoramento]\nCertificado=${ravex_soap_certificado}\n")
  file(READ ${WORK}/ravex-soap.sql ravex_soap_sql)
  string(PREPEND sql_extra "${ravex_soap_sql}")
endif()
if(safetrace)
  file(APPEND ${WORK}/settings.ini "\n[SafeTrace]\nBiblioteca=${FAKE_SAFETRACE}\n")
  set(respostas "")
  foreach(r IN LISTS safetrace_respostas)
    string(REPLACE "_" " " r "${r}")
    string(APPEND respostas "${r}\n")
  endforeach()
  if(respostas)
    file(WRITE ${WORK}/safetrace-respostas.txt "${respostas}")
  endif()
  string(PREPEND sql_extra "UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = 'https://rastreio.exemplo/ws', USUARIO_SAFE_TRACE = 'frigorifico', SENHA_SAFE_TRACE = 's3nh@-rastreio', DESTINATARIO_SAFE_TRACE = 'qualidade@frigorifico.exemplo' WHERE CODIGO_EMPRESA = 1;\n")
endif()
set(tms_pid)
if(tms)
  # Its lines are its base address, its certificate file and the token it expects.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > tms.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_TMS} --pasta ${WORK}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE tms_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(tms_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/tms.txt)
      file(STRINGS ${WORK}/tms.txt tms_linhas)
    endif()
    list(LENGTH tms_linhas n)
    if(n EQUAL 3)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH tms_linhas n)
  if(NOT n EQUAL 3)
    foreach(pid IN ITEMS ${tms_pid} ${viagens_pid} ${checkout_pid} ${edoc_pid} ${seguradora_pid})
      execute_process(COMMAND kill ${pid})
    endforeach()
    message(FATAL_ERROR "fake-tms não informou seu endereço")
  endif()
  list(GET tms_linhas 0 tms_endereco)
  list(GET tms_linhas 1 tms_certificado)
  list(GET tms_linhas 2 tms_token)
  file(APPEND ${WORK}/settings.ini "\n[MultiCTe]\nCertificado=${tms_certificado}\n")
  string(PREPEND sql_extra "UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '${tms_endereco}', TOKEN = '${tms_token}' WHERE ID_INTEGRACAO_API = 60;\nUPDATE KORVA_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1;\n")
endif()
set(xmlstore_pid)
if(xmlstore)
  # Its first line is its base address, the second its certificate file.
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > xmlstore.txt 2> /dev/null < /dev/null & echo $!"
                          ${FAKE_XMLSTORE} --pasta ${WORK} ${xmlstore_documentos}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE xmlstore_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(xmlstore_linhas)
  foreach(attempt RANGE 100)
    if(EXISTS ${WORK}/xmlstore.txt)
      file(STRINGS ${WORK}/xmlstore.txt xmlstore_linhas)
    endif()
    list(LENGTH xmlstore_linhas n)
    if(n EQUAL 2)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  list(LENGTH xmlstore_linhas n)
  if(NOT n EQUAL 2)
    foreach(pid IN ITEMS ${xmlstore_pid} ${tms_pid} ${viagens_pid} ${checkout_pid} ${edoc_pid} ${seguradora_pid})
      execute_process(COMMAND kill ${pid})
    endforeach()
    message(FATAL_ERROR "fake-xmlstore não informou seu endereço")
  endif()
  list(GET xmlstore_linhas 0 xmlstore_base)
  list(GET xmlstore_linhas 1 xmlstore_certificado)
  file(APPEND ${WORK}/settings.ini "\n[ArmazemXML]\nEndereco=${xmlstore_base}/XmlDbWS.dll/soap/ISDM\nCertificado=${xmlstore_certificado}\n")
endif()
set(leitor_pid)
if(leitor)
  execute_process(COMMAND sh -c "\"$0\" \"$@\" > leitor.txt 2> /dev/null < /dev/null & echo $!"
                          ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/../../scripts/leitor-pty ${leitor_leituras}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE leitor_pid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(leitor_porta)
  foreach(tentativa RANGE 100)
    if(EXISTS ${WORK}/leitor.txt)
      file(STRINGS ${WORK}/leitor.txt leitor_porta LIMIT_COUNT 1)
    endif()
    if(leitor_porta)
      break()
    endif()
    execute_process(COMMAND sleep 0.1)
  endforeach()
  if(NOT leitor_porta)
    execute_process(COMMAND kill ${leitor_pid})
    message(FATAL_ERROR "leitor-pty não informou sua linha")
  endif()
  string(APPEND sql_extra "INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
         "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
         "VALUES (${company}, 'LEITORCODBAR', '${leitor_porta}', 9600, 8, 1, 'Nenhum', 'Nenhum');\n")
endif()
if(sql_extra)
  file(WRITE ${WORK}/script-dados.sql "${sql_extra}")
  execute_process(COMMAND ${KORVA_SQL} --db ${db} INPUT_FILE ${WORK}/script-dados.sql
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    foreach(pid IN ITEMS ${checkout_pid} ${plugboleto_pid} ${edoc_pid} ${seguradora_pid} ${viagens_pid} ${tms_pid} ${ravex_soap_pid} ${xmlstore_pid} ${leitor_pid})
      execute_process(COMMAND kill ${pid})
    endforeach()
    message(FATAL_ERROR "korva-sql falhou: ${err}")
  endif()
  # The rows a script writes by hand are the demo's: as the demo does with its own, every
  # sequence is drawn past the keys they took (the invariants' own list of which key each
  # draws), so the session's writes meet none of them. A sequence a column's default draws
  # cannot be made again: it is drawn forward.
  execute_process(COMMAND ${PYTHON} -S ${CMAKE_CURRENT_LIST_DIR}/../../scripts/invariants --korva-sql ${check_sql}
                          --so sequencia-atras-da-tabela --todas ${db}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE atrasadas ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
    message(FATAL_ERROR "scripts/invariants falhou: ${err}")
  endif()
  string(REGEX MATCHALL "SEQUENCIA=[A-Z0-9_.]+ PROXIMO=[0-9]+ MAIOR=[0-9]+" atrasadas "${atrasadas}")
  set(padroes)
  file(GLOB esquemas ${CMAKE_CURRENT_LIST_DIR}/../../database/schema/*.sql)
  foreach(esquema IN LISTS esquemas)
    file(STRINGS ${esquema} linhas REGEX "DEFAULT [A-Z0-9_]+\\.[A-Z0-9_]+\\.NEXTVAL")
    foreach(linha IN LISTS linhas)
      string(REGEX MATCH "DEFAULT ([A-Z0-9_]+\\.[A-Z0-9_]+)\\.NEXTVAL" _ "${linha}")
      list(APPEND padroes ${CMAKE_MATCH_1})
    endforeach()
  endforeach()
  set(alem)
  foreach(a IN LISTS atrasadas)
    string(REGEX MATCH "SEQUENCIA=([A-Z0-9_.]+) PROXIMO=[0-9]+ MAIOR=([0-9]+)" _ "${a}")
    set(sequencia ${CMAKE_MATCH_1})
    set(maior ${CMAKE_MATCH_2})
    list(FIND padroes ${sequencia} padrao)
    if(NOT padrao EQUAL -1)
      string(APPEND alem "DECLARE N NUMBER; BEGIN LOOP SELECT ${sequencia}.NEXTVAL INTO N FROM DUAL; "
                         "EXIT WHEN N >= ${maior}; END LOOP; END;\n/\n")
    else()
      math(EXPR proximo "${maior} + 1")
      string(APPEND alem "DROP SEQUENCE ${sequencia};\nCREATE SEQUENCE ${sequencia} START WITH ${proximo};\n")
    endif()
  endforeach()
  if(alem)
    file(WRITE ${WORK}/script-sequencias.sql "${alem}")
    execute_process(COMMAND ${KORVA_SQL} --db ${db} INPUT_FILE ${WORK}/script-sequencias.sql
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      foreach(pid IN ITEMS ${checkout_pid} ${plugboleto_pid} ${edoc_pid} ${seguradora_pid} ${viagens_pid} ${tms_pid} ${ravex_soap_pid} ${xmlstore_pid} ${leitor_pid})
        execute_process(COMMAND kill ${pid})
      endforeach()
      message(FATAL_ERROR "korva-sql falhou ao passar as sequências: ${err}")
    endif()
  endif()
endif()
function(confere_documentos saida)
  execute_process(COMMAND ${check_sql} --db ${db} INPUT_FILE ${CHECKS} OUTPUT_FILE ${WORK}/${saida}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "korva-sql falhou nas conferências ${CHECKS}: ${err}")
  endif()
endfunction()
foreach(arquivo IN LISTS arquivos)
  string(REGEX REPLACE "\\|.*" "" pasta "${arquivo}")
  string(REGEX REPLACE "^[^|]*\\|" "" origem "${arquivo}")
  file(MAKE_DIRECTORY ${WORK}/${pasta})
  file(COPY ${script_dir}/${origem} DESTINATION ${WORK}/${pasta})
endforeach()
if(CHECKS)
  confere_documentos(conferencia-antes.txt)
endif()
set(host_env)
if(HOST_ENV)
  string(REPLACE "|" ";" host_env "${HOST_ENV}")
endif()
if(leitor)
  list(APPEND host_env ClientName=LEITORCODBAR)
endif()
if(plugboleto)
  list(APPEND host_env KORVA_PLUGBOLETO_TOKEN=0123456789abcdef0123456789abcdef)
endif()
if(safetrace)
  # The stand-in library records its calls and checks the credentials the company was given.
  list(APPEND host_env KORVA_SAFETRACE_REGISTRO=${WORK}/safetrace.txt KORVA_SAFETRACE_USUARIO=frigorifico
       KORVA_SAFETRACE_SENHA=s3nh@-rastreio)
  if(EXISTS ${WORK}/safetrace-respostas.txt)
    list(APPEND host_env KORVA_SAFETRACE_RESPOSTAS=${WORK}/safetrace-respostas.txt)
  endif()
endif()
# The sessions before the script's own, each by its own directives; the first that fails
# ends the run.
set(rc 0)
set(err)
set(falhou ${SCRIPT})
foreach(etapa IN LISTS antes)
  if(etapa MATCHES "/entre-[0-9]+\\.sql$")
    execute_process(COMMAND ${KORVA_SQL} --db ${db} INPUT_FILE ${etapa}
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      set(falhou ${etapa})
      break()
    endif()
    continue()
  endif()
  korva_sessao(${etapa} s)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KORVA_PASTA_PESOS ${env_pesos}
                          KORVA_SETTINGS=settings.ini ${KORVAHOST} --db ${db} --company ${s_company} ${s_user_args} ${s_extra}
                          --script ${etapa} ${s_module} ${s_entry}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    set(falhou ${etapa})
    break()
  endif()
endforeach()
if(rc EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=KORVA_PASTA_PESOS ${env_pesos} ${host_env}
                          KORVA_SETTINGS=settings.ini ${KORVAHOST} --db ${db} --company ${company} ${user_args} ${extra}
                          --script ${SCRIPT} ${module} ${entry}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
endif()
if(edoc_pid)
  execute_process(COMMAND kill ${edoc_pid})
endif()
if(seguradora_pid)
  execute_process(COMMAND kill ${seguradora_pid})
endif()
if(checkout_pid)
  execute_process(COMMAND kill ${checkout_pid})
endif()
if(plugboleto_pid)
  execute_process(COMMAND kill ${plugboleto_pid})
endif()
if(ravex_soap_pid)
  execute_process(COMMAND kill ${ravex_soap_pid})
endif()
if(viagens_pid)
  execute_process(COMMAND kill ${viagens_pid})
endif()
if(tms_pid)
  execute_process(COMMAND kill ${tms_pid})
endif()
if(xmlstore_pid)
  execute_process(COMMAND kill ${xmlstore_pid})
endif()
if(leitor_pid)
  execute_process(COMMAND kill ${leitor_pid})
endif()
if(CHECKS)
  confere_documentos(conferencia-depois.txt)
  file(STRINGS ${WORK}/conferencia-antes.txt conferidas_antes)
  file(STRINGS ${WORK}/conferencia-depois.txt conferidas_depois)
  set(novas)
  foreach(linha IN LISTS conferidas_depois)
    list(FIND conferidas_antes "${linha}" at)
    if(at EQUAL -1)
      string(APPEND novas "\n  ${linha}")
    endif()
  endforeach()
  if(novas)
    message(FATAL_ERROR "${SCRIPT}: documentos escritos pela metade (korvahost saiu com ${rc}):${novas}")
  endif()
endif()
# What the books must keep across subsystems, whatever the session did or where it died.
function(confere_invariantes)
  set(raiz ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..)
  # The name that starts each line; the reasons after it are text, whatever they hold.
  file(READ ${raiz}/database/invariantes.pendentes pendentes)
  string(REGEX MATCHALL "(^|\n)[a-z][a-z0-9-]*" pendentes "${pendentes}")
  list(TRANSFORM pendentes STRIP)
  list(JOIN pendentes "," pendentes)
  set(exceto)
  if(pendentes)
    set(exceto --exceto ${pendentes})
  endif()
  execute_process(COMMAND ${PYTHON} -S ${raiz}/scripts/invariants --korva-sql ${check_sql} ${exceto} ${db}
                  RESULT_VARIABLE irc OUTPUT_VARIABLE iout ERROR_VARIABLE ierr)
  if(NOT irc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: invariantes quebrados ao fim da sessão (korvahost saiu com ${rc}):\n${iout}${ierr}")
  endif()
endfunction()
if(KILL_RUN)
  confere_invariantes()
  return()
endif()
if(NOT rc EQUAL 0)
  if(falhou MATCHES "/entre-[0-9]+\\.sql$")
    file(READ ${falhou} comando)
    message(FATAL_ERROR "${SCRIPT}: #@ entre: korva-sql saiu com ${rc}: ${comando}${err}")
  endif()
  message(FATAL_ERROR "${falhou}: korvahost saiu com ${rc}\n${err}")
endif()
foreach(check IN LISTS checks)
  string(REGEX REPLACE "\\|.*" "" folder "${check}")
  string(REGEX REPLACE "^[^|]*\\|" "" text "${check}")
  file(GLOB pdfs ${WORK}/${folder}/*.pdf)
  if(NOT pdfs)
    message(FATAL_ERROR "${SCRIPT}: nenhum PDF em ${folder}")
  endif()
  set(found FALSE)
  foreach(pdf IN LISTS pdfs)
    execute_process(COMMAND pdftotext -layout ${pdf} - OUTPUT_VARIABLE pdftext RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${SCRIPT}: pdftotext falhou em ${pdf}")
    endif()
    string(FIND "${pdftext}" "${text}" at)
    if(NOT at EQUAL -1)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${SCRIPT}: nenhum PDF de ${folder} traz \"${text}\"")
  endif()
endforeach()
foreach(folder IN LISTS empty_folders)
  file(GLOB left ${folder}/*)
  if(left)
    message(FATAL_ERROR "${SCRIPT}: ${folder} não devia ter arquivos: ${left}")
  endif()
endforeach()
confere_invariantes()
# A session that passed leaves no database on the lane's cluster (some 34 MB each, and the
# cluster may be in memory); a failed one keeps its rows to look at.
if(PG_LANE)
  execute_process(COMMAND bash ${PG_SCRIPT} drop ${PG_LANE} ${pg_session_db} OUTPUT_QUIET ERROR_QUIET)
endif()
