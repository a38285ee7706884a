# The plug-in's code as one static library, shared by the module, the tests,
# the benchmarks and the fuzz targets.
file(GLOB WISP_PLUGIN_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/host/*.cpp
  ${PROJECT_SOURCE_DIR}/plugcore/*.cpp
  ${PROJECT_SOURCE_DIR}/arp/*.cpp
  ${PROJECT_SOURCE_DIR}/nut/*.cpp
  ${PROJECT_SOURCE_DIR}/blit/*.cpp
  ${PROJECT_SOURCE_DIR}/core/*.cpp)
list(FILTER WISP_PLUGIN_SOURCES EXCLUDE REGEX "host/PluginEntry\\.cpp$")

add_library(wisp_plugin STATIC ${WISP_PLUGIN_SOURCES})
target_include_directories(wisp_plugin PUBLIC ${PROJECT_SOURCE_DIR})
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
target_link_libraries(wisp_plugin PUBLIC wisp_platform PNG::PNG Freetype::Freetype)
# The audio path's sample loops want the vectorizer. Floating-point
# exceptions are masked while processing, so comparisons may be if-converted.
target_compile_options(wisp_plugin PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3> -fno-trapping-math)
