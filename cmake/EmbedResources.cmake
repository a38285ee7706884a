# wisp_embed_resources(<library> [<TYPE> <NAME> <FILE>]...)
# Makes an object library holding the given files as the module's resource
# table (see platform/EmbeddedResources.h); on Windows they become the
# module's own resources through a generated .rc file. Link exactly one such
# table into each module or program that uses the plug-in's code.
set(WISP_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteResourceTable.cmake)

function(wisp_embed_resources library)
  if(WIN32)
    set(script "")
    set(files "")
    set(args ${ARGN})
    while(args)
      list(POP_FRONT args type name file)
      get_filename_component(file ${file} ABSOLUTE)
      string(APPEND script "${name} ${type} \"${file}\"\n")
      list(APPEND files ${file})
    endwhile()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${library}.rc)
    file(GENERATE OUTPUT ${rc} CONTENT "${script}")
    add_library(${library} OBJECT ${rc})
    # The resource compiler reads the files the script names: a changed file
    # rebuilds the table.
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${files}")
    return()
  endif()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${library}.cpp)
  set(entries "")
  set(files "")
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR remainder "${count} % 3")
  if(NOT remainder EQUAL 0)
    message(FATAL_ERROR "wisp_embed_resources: give TYPE NAME FILE triples")
  endif()
  while(args)
    list(POP_FRONT args type name file)
    get_filename_component(file ${file} ABSOLUTE)
    string(APPEND entries "${type}|${name}|${file}|")
    list(APPEND files ${file})
  endwhile()
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${table} "-DENTRIES=${entries}" -P ${WISP_EMBED_SCRIPT}
    DEPENDS ${files} ${WISP_EMBED_SCRIPT}
    COMMENT "Embedding resources into ${library}"
    VERBATIM)
  add_library(${library} OBJECT ${table})
  target_link_libraries(${library} PRIVATE wisp_platform_headers)
endfunction()
