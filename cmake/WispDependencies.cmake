# Every package the build uses, found once. Each names the Debian package that
# provides it when it is missing.
function(wisp_require found what package)
  if(NOT ${found})
    message(FATAL_ERROR "${what} is missing: install Debian's ${package} (scripts/install-deps.sh does)")
  endif()
endfunction()

find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
if(NOT WIN32)
  find_package(X11 REQUIRED)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
  # Without libOpenGL.so CMake's OpenGL module is content with the legacy
  # libGL but makes no OpenGL::OpenGL or OpenGL::GLX target.
  wisp_require(OPENGL_opengl_LIBRARY "libOpenGL" libopengl-dev)
endif()

if(WISP_BUILD_TOOLS)
  if(WIN32)
    # CLI11 is header-only: Debian's copy serves the cross build too.
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/cli11)
    file(CREATE_LINK /usr/include/CLI ${PROJECT_BINARY_DIR}/cli11/CLI SYMBOLIC)
    add_library(CLI11::CLI11 INTERFACE IMPORTED)
    set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/cli11)
  else()
    find_package(CLI11 CONFIG REQUIRED)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SMF REQUIRED IMPORTED_TARGET smf)
    # wisp-host's window plays pointer and key input through XTest.
    wisp_require(X11_Xtst_FOUND "libXtst" libxtst-dev)
    # artgen, which redraws the artwork, is built where cairo is available.
    pkg_check_modules(CAIRO QUIET IMPORTED_TARGET cairo)
  endif()
endif()

if(WISP_BUILD_TESTS AND NOT WISP_FUZZ)
  if(WIN32)
    # Debian ships GoogleTest's sources for building it with any compiler.
    set(WISP_GTEST_SOURCES /usr/src/googletest)
    if(NOT EXISTS ${WISP_GTEST_SOURCES}/CMakeLists.txt)
      wisp_require(FALSE "GoogleTest's sources" googletest)
    endif()
  else()
    find_package(GTest REQUIRED)
    include(GoogleTest)
    wisp_require(X11_Xtst_FOUND "libXtst" libxtst-dev)
  endif()
endif()

if(WISP_BUILD_BENCH AND NOT WISP_FUZZ)
  find_package(benchmark REQUIRED)
endif()
