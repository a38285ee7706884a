#!/usr/bin/env bash
# Installs the Debian packages a task needs, only when some are missing.
#   install-deps.sh build   compiler, CMake and the libraries of the module and wisp-host
#   install-deps.sh test    the above plus test tools, clang for fuzzing, third-party hosts and Wine
#   install-deps.sh windows the mingw-w64 cross compilers, zlib for them, and what
#                           `apt-get source` needs
set -euo pipefail

build=(cmake g++ make pkg-config libcli11-dev libsmf-dev libpng-dev libfreetype-dev libx11-dev libgl-dev
  ttf-bitstream-vera libcairo2-dev)
test=("${build[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev ardour dpf-plugins-vst
  xvfb xauth libgl1-mesa-dri libxtst-dev libxfixes-dev wine wine64)

windows=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
  dpkg-dev libcli11-dev ttf-bitstream-vera)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  *) echo "usage: $0 build|test|windows" >&2; exit 2 ;;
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
