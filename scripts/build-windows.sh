#!/usr/bin/env bash
# Cross-builds the plug-in for 64-bit Windows with Debian's mingw-w64:
# build-win/WispArp.dll (and wisp-host.exe and the Win32 backend's tests
# beside it), depending on nothing but system DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/windows-deps.sh
cmake -S . -B build-win/build -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DWISP_WINDOWS_DEPS="$PWD/build-win/deps" -DCMAKE_BUILD_TYPE=Release \
  -DWISP_BUILD_TESTS=ON -DWISP_BUILD_BENCH=OFF -DWISP_BUILD_TOOLS=ON >/dev/null
cmake --build build-win/build -j"${JOBS:-2}" --target WispArp wisp-host win32_tests
cp build-win/build/WispArp.dll build-win/build/tools/wisp-host/wisp-host.exe build-win/build/tests/win32/win32_tests.exe \
  build-win/
echo "build-win/WispArp.dll, wisp-host.exe and win32_tests.exe"
