#!/usr/bin/env bash
# Installs the Debian 12 packages a task needs, only when some are missing.
#   install-deps.sh build   compiler, CMake and the libraries of the module and
#                           wisp-host (demo.sh, readme-screenshot.sh)
#   install-deps.sh test    the above plus cairo for artgen, GoogleTest, Google
#                           Benchmark, clang for fuzzing, third-party hosts,
#                           Xvfb with Mesa's software OpenGL, and Wine (test.sh)
#   install-deps.sh windows the mingw-w64 cross compilers, zlib for them,
#                           GoogleTest's sources, and what `apt-get source`
#                           needs (build-windows.sh, windows-deps.sh)
#   install-deps.sh fresh   mmdebstrap and git (fresh-check.sh)
set -euo pipefail

# libopengl-dev: CMake makes the OpenGL::OpenGL and OpenGL::GLX targets only
# when libOpenGL.so is there. libxtst-dev: wisp-host's window.
build=(cmake make g++ pkg-config libcli11-dev libsmf-dev libpng-dev libfreetype-dev libx11-dev libxtst-dev
  libgl-dev libopengl-dev ttf-bitstream-vera)
test=("${build[@]}" libcairo2-dev libgtest-dev libbenchmark-dev clang libclang-rt-14-dev ardour dpf-plugins-vst
  xvfb libgl1-mesa-dri libxfixes-dev wine wine64)
windows=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  googletest dpkg-dev libcli11-dev ttf-bitstream-vera)
fresh=(mmdebstrap git)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  fresh) wanted=("${fresh[@]}") ;;
  *) echo "usage: $0 build|test|windows|fresh" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
