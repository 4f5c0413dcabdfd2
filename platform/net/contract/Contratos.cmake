#   korva_contratos(<target> UNIDADE <unit> NAMESPACE <c++ namespace> SAIDA <base name>
#                   VISOES <file> PENDENTES <file> TABELAS <file>...)
#       A contract unit as data: contratoc compiles the table files into
#       gen/<folder>/<base>.h (<base> may hold a subfolder) and .cpp (the tables embedded and read once into the unit's
#       registry, its enumerations, the typed views the VISOES file names and the interface
#       class), added to <target>; a table edited rebuilds them.
function(korva_contratos target)
  cmake_parse_arguments(K "" "UNIDADE;NAMESPACE;SAIDA;VISOES;PENDENTES" "TABELAS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(visoes ${K_VISOES} ABSOLUTE)
  get_filename_component(pendentes ${K_PENDENTES} ABSOLUTE)
  set(tabelas)
  foreach(t ${K_TABELAS})
    get_filename_component(abs ${t} ABSOLUTE)
    list(APPEND tabelas ${abs})
  endforeach()
  set(base ${PROJECT_BINARY_DIR}/gen/${rel}/${K_SAIDA})
  get_filename_component(pasta ${base} DIRECTORY)
  set(gerador ${PROJECT_SOURCE_DIR}/platform/net/contract/contratoc)
  add_custom_command(OUTPUT ${base}.h ${base}.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pasta}
    COMMAND ${Python3_EXECUTABLE} ${gerador} ${K_UNIDADE} ${K_NAMESPACE} ${visoes} ${pendentes} ${base} ${tabelas}
    DEPENDS ${tabelas} ${visoes} ${pendentes} ${gerador}
    COMMENT "contratoc ${rel}: ${K_UNIDADE}")
  target_sources(${target} PRIVATE ${base}.cpp ${base}.h)
  string(MD5 key "${base}")
  string(SUBSTRING ${key} 0 8 key)
  add_custom_target(${target}_contratos_${key} DEPENDS ${base}.h ${base}.cpp)
  add_dependencies(${target} ${target}_contratos_${key})
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/gen)
endfunction()
