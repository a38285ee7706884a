# Each source folder is a library of its own, and its headers are reached as
# "<folder>/Name.h" only by targets that link it: the folder's include root is
# a directory of the build tree holding nothing but a link to the folder, so
# an include that points the wrong way between layers fails to compile.

# Sets `out` to the include root of `folder` (a path below the project root).
function(wisp_include_root folder out)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# wisp_add_layer(<target> SOURCES <file>... [USES <target>...] [USES_PRIVATELY <target>...])
# The library of the current folder. USES are the layers (and packages) its
# headers need; USES_PRIVATELY those only its sources need.
function(wisp_add_layer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;USES_PRIVATELY" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  wisp_include_root(${folder} root)
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_USES_PRIVATELY})
  set_property(GLOBAL APPEND PROPERTY WISP_LAYERS ${target})
endfunction()
