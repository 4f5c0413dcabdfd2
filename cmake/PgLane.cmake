# The PostgreSQL lane of the one test tree: a throwaway cluster under the build tree
# (scripts/pg lane-start, a ctest fixture), every test executable that uses the test
# database fixture run again with KORVA_TEST_DB naming the schema there, and every
# scripted session of host/scripts/ played on a demo written into the server. What still
# differs is listed with its reason in platform/db/pg/lane.known (tests) and
# host/scripts/postgres.known (scripts). Without PostgreSQL installed the lane's tests
# skip themselves saying why; without libpq there is no lane.

function(korva_pg_lane)
  if(NOT TARGET korva_pg)
    return()
  endif()
  set(cluster ${PROJECT_BINARY_DIR}/pg-lane)
  add_test(NAME pg_lane_start COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg lane-start ${cluster} $<TARGET_FILE:korva-sql>)
  add_test(NAME pg_lane_stop COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg stop ${cluster})
  set_tests_properties(pg_lane_start PROPERTIES FIXTURES_SETUP korva_pg_lane)
  set_tests_properties(pg_lane_stop PROPERTIES FIXTURES_CLEANUP korva_pg_lane)

  korva_all_targets(${PROJECT_SOURCE_DIR} targets)
  string(REPLACE ";" "\\;" environment "QT_QPA_PLATFORM=offscreen;${KORVA_TEST_ENVIRONMENT}")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" OR NOT t MATCHES "_tests$")
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(NOT "korva_testing_db" IN_LIST libs)
      continue()
    endif()
    # Whole, or in KORVA_TEST_SHARDS shards (cmake/Korva.cmake).
    korva_add_shards(${t} pg_lane.${t}
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg lane ${cluster} $<TARGET_FILE:${t}>)
    set_tests_properties(${KORVA_SHARD_TESTS} PROPERTIES FIXTURES_REQUIRED korva_pg_lane
                         SKIP_RETURN_CODE 77)
  endforeach()

  # The scripted sessions, as host/CMakeLists.txt plays them, on the server, each on a copy
  # of the demo the lane's fixture writes there first (cmake/SessionDemo.cmake).
  set(demo_cache ${cluster}-demo)
  korva_cost_prefix(cost pg_lane_demo_cache)
  add_test(NAME pg_lane_demo_cache
    COMMAND ${cost} ${CMAKE_COMMAND} -DDEMO_DB=$<TARGET_FILE:korva-demo-db> -DOUT=${demo_cache}
      -DPG_LANE=${cluster} -DPG_SCRIPT=${PROJECT_SOURCE_DIR}/scripts/pg
      -P ${PROJECT_SOURCE_DIR}/cmake/SessionDemo.cmake)
  set_tests_properties(pg_lane_demo_cache PROPERTIES FIXTURES_SETUP korva_pg_demo_cache
                       FIXTURES_REQUIRED korva_pg_lane SKIP_REGULAR_EXPRESSION "PULADO:")
  # The invariants' cases, each on a copy of the lane's demo.
  add_test(NAME pg_lane.invariants_test
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/invariants-test
      --korva-sql $<TARGET_FILE:korva-sql> --pg-lane ${cluster})
  set_tests_properties(pg_lane.invariants_test PROPERTIES FIXTURES_REQUIRED "korva_pg_lane;korva_pg_demo_cache"
                       SKIP_RETURN_CODE 77)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/scripts/*.korva)
  file(STRINGS ${PROJECT_SOURCE_DIR}/host/scripts/postgres.known known REGEX "^[a-z]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/scripts/postgres.known)
  foreach(script IN LISTS scripts)
    get_filename_component(name ${script} NAME_WE)
    set(listed FALSE)
    foreach(line IN LISTS known)
      if(line MATCHES "^${name} ")
        set(listed TRUE)
      endif()
    endforeach()
    if(listed)
      continue()
    endif()
    korva_cost_prefix(cost pg_lane.script_${name})
    add_test(NAME pg_lane.script_${name}
      COMMAND ${cost} ${CMAKE_COMMAND} -DDEMO_DB=$<TARGET_FILE:korva-demo-db> -DKORVAHOST=$<TARGET_FILE:korvahost>
        -DMODULE=$<TARGET_FILE:korvamod2> -DMODULE_PEDIDOS=$<TARGET_FILE:korvamod>
        -DFAKE_EDOC=$<TARGET_FILE:fake-edoc> -DFAKE_INSURER=$<TARGET_FILE:fake-insurer> -DFAKE_CHECKOUT=$<TARGET_FILE:fake-checkout> -DFAKE_PLUGBOLETO=$<TARGET_FILE:fake-plugboleto> -DFAKE_TRIPS=$<TARGET_FILE:fake-trips> -DFAKE_TMS=$<TARGET_FILE:fake-tms> -DFAKE_XMLSTORE=$<TARGET_FILE:fake-xmlstore> -DFAKE_RAVEX_SOAP=$<TARGET_FILE:fake-ravex-soap> -DFAKE_SAFETRACE=$<TARGET_FILE:korva_fake_safetrace> -DKORVA_SQL=$<TARGET_FILE:korva-sql> -DPYTHON=${Python3_EXECUTABLE}
        -DSCRIPT=${script}
        -DWORK=${PROJECT_BINARY_DIR}/host/pg-scripts/${name}
        -DPG_LANE=${cluster} -DPG_SCRIPT=${PROJECT_SOURCE_DIR}/scripts/pg -DDEMO_CACHE=${demo_cache}
        -P ${PROJECT_SOURCE_DIR}/host/scripts/RunScript.cmake)
    set_tests_properties(pg_lane.script_${name} PROPERTIES FIXTURES_REQUIRED "korva_pg_lane;korva_pg_demo_cache"
                         SKIP_REGULAR_EXPRESSION "PULADO:" ENVIRONMENT "${environment}")
  endforeach()

  # The kill points of host/CMakeLists.txt on the server: the shim counts and kills at the
  # writes libpq sends, each run on a database of its own.
  foreach(name IN LISTS KORVA_KILL_SESSIONS)
    korva_cost_prefix(cost pg_lane.kill_${name})
    add_test(NAME pg_lane.kill_${name}
      COMMAND ${cost} ${CMAKE_COMMAND} -DDEMO_DB=$<TARGET_FILE:korva-demo-db> -DKORVAHOST=$<TARGET_FILE:korvahost>
        -DMODULE=$<TARGET_FILE:korvamod2> -DMODULE_PEDIDOS=$<TARGET_FILE:korvamod>
        -DFAKE_EDOC=$<TARGET_FILE:fake-edoc> -DFAKE_INSURER=$<TARGET_FILE:fake-insurer> -DFAKE_CHECKOUT=$<TARGET_FILE:fake-checkout> -DFAKE_TRIPS=$<TARGET_FILE:fake-trips>
        -DKORVA_SQL=$<TARGET_FILE:korva-sql> -DPYTHON=${Python3_EXECUTABLE} -DSCRIPT=${PROJECT_SOURCE_DIR}/host/scripts/${name}.korva
        -DWORK=${PROJECT_BINARY_DIR}/host/pg-kill/${name} -DSHIM=$<TARGET_FILE:korva_pontos_de_morte>
        -DPRELOAD=${KORVA_SANITIZER_PRELOAD} -DCHECKS=${PROJECT_SOURCE_DIR}/host/killpoints/Documentos.sql -DSAMPLES=8
        -DPG_LANE=${cluster} -DPG_SCRIPT=${PROJECT_SOURCE_DIR}/scripts/pg -DDEMO_CACHE=${demo_cache}
        -P ${PROJECT_SOURCE_DIR}/host/scripts/PontosDeMorte.cmake)
    set_tests_properties(pg_lane.kill_${name} PROPERTIES TIMEOUT 900 FIXTURES_REQUIRED "korva_pg_lane;korva_pg_demo_cache"
                         SKIP_REGULAR_EXPRESSION "PULADO:" ENVIRONMENT "${environment}")
  endforeach()
endfunction()
