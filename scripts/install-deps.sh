#!/usr/bin/env bash
# Installs the Debian packages a task needs, only when some are missing.
#   install-deps.sh build   compiler, CMake and the libraries of the module and wisp-host
#   install-deps.sh test    the above plus test tools, clang for fuzzing, and third-party hosts
set -euo pipefail

build=(cmake g++ make pkg-config libcli11-dev libsmf-dev libpng-dev libfreetype-dev libx11-dev libgl-dev
  ttf-bitstream-vera libcairo2-dev)
test=("${build[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev ardour dpf-plugins-vst
  xvfb xauth libgl1-mesa-dri libxtst-dev libxfixes-dev)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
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
