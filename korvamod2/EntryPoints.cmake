# Entry-point lists: one line per entry point, "<family> <name> [<layout procedure>]",
# '#' starts a comment. From the lists of a module this makes, at configure time,
#   <out>.exports        the names the linker exports (korva_module's EXPORTS), and
#   <out>EntryTable.cpp  the forwarders and the by-name table (entrypoints::Tabela),
# so the exports and the table cannot disagree.
#
# A layout folder adds its entry points to korvamod2 with
#   korvamod2_entry_points(LIST <file> DEPS <its library>)
# and a line in that file next to the layout. The top CMakeLists.txt includes this file
# before any folder, and korvamod2/ assembles the library after all of them.

function(korva_entry_point_table out)
  # The families of shell/EntryPoints.h.
  set(KORVA_ENTRY_FAMILIES host nota_saida nota_saida_servico nota_avulsa nota_devolucao
      certificado_sanitario guia_transito certificado_carga guia_carga certificado_avulso guia_avulsa
      duplicata boleto ctrc)
  # HEADER: the module's host entry points (korvamod2's unless another module names its own).
  cmake_parse_arguments(K "" "HEADER" "LISTS" ${ARGN})
  if(NOT K_HEADER)
    set(K_HEADER korvamod2/HostEntryPoints.h)
  endif()
  set(names "")
  set(procs "")
  set(decls "")
  set(rows "")
  set(exports "# Generated from the entry-point lists: do not edit.\n")
  foreach(list IN LISTS K_LISTS)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} lines)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "#.*$" "" line "${line}")
      string(STRIP "${line}" line)
      if(line STREQUAL "")
        continue()
      endif()
      string(REGEX REPLACE "[ \t]+" ";" f "${line}")
      list(LENGTH f n)
      list(GET f 0 family)
      list(GET f 1 name)
      if(NOT family IN_LIST KORVA_ENTRY_FAMILIES)
        message(FATAL_ERROR "${list}: unknown entry-point family '${family}' in: ${line}")
      endif()
      if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${list}: '${name}' is not a plain identifier")
      endif()
      if(name IN_LIST names)
        message(FATAL_ERROR "${list}: entry point '${name}' is declared twice")
      endif()
      list(APPEND names ${name})
      string(APPEND exports "${name}\n")
      string(APPEND rows "    {\"${name}\", Familia::${family}, reinterpret_cast<Endereco>(&${name})},\n")
      if(family STREQUAL "host")
        if(NOT n EQUAL 2)
          message(FATAL_ERROR "${list}: a host entry point has no layout: ${line}")
        endif()
        continue()
      endif()
      if(NOT n EQUAL 3)
        message(FATAL_ERROR "${list}: expected '<family> <entry point> <layout procedure>': ${line}")
      endif()
      list(GET f 2 proc)
      if(proc IN_LIST procs)
        message(FATAL_ERROR "${list}: layout '${proc}' already has an entry point")
      endif()
      list(APPEND procs ${proc})
      string(APPEND decls
        "void ${proc}(KORVA_PARAMS_${family});\n"
        "extern \"C\" KORVA_EXPORT void ${name}(KORVA_PARAMS_${family}) {\n"
        "  entrypoints::ExigeModuloPronto(\"${name}\");\n"
        "  ${proc}(KORVA_ARGS_${family});\n"
        "}\n\n")
    endforeach()
  endforeach()
  set(cpp "// Generated from the entry-point lists: do not edit.\n")
  string(APPEND cpp "#include \"shell/EntryPoints.h\"\n#include \"${K_HEADER}\"\n\n")
  string(APPEND cpp "${decls}namespace entrypoints {\n\nnamespace {\n\nconst EntryPoint kTabela[] = {\n${rows}};\n\n")
  string(APPEND cpp "}  // namespace\n\nstd::span<const EntryPoint> Tabela() { return kTabela; }\n\n")
  string(APPEND cpp "}  // namespace entrypoints\n")
  # Written only when changed, so a reconfigure does not rebuild the module.
  file(CONFIGURE OUTPUT ${out}.exports CONTENT "${exports}" @ONLY)
  file(CONFIGURE OUTPUT ${out}EntryTable.cpp CONTENT "${cpp}" @ONLY)
endfunction()

function(korvamod2_entry_points)
  cmake_parse_arguments(K "" "" "LIST;DEPS" ${ARGN})
  get_property(assembled GLOBAL PROPERTY KORVAMOD2_ASSEMBLED)
  if(assembled)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: korvamod2 is already assembled; "
                        "add this folder before korvamod2 in the top CMakeLists.txt")
  endif()
  foreach(list IN LISTS K_LIST)
    get_filename_component(abs ${list} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY KORVAMOD2_ENTRY_LISTS ${abs})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KORVAMOD2_ENTRY_DEPS ${K_DEPS})
endfunction()
