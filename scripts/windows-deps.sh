#!/usr/bin/env bash
# Cross-builds FreeType and libpng for 64-bit Windows from Debian's own source
# packages, as static libraries under build-win/deps; both use the static zlib
# of libz-mingw-w64-dev (FreeType's bundled copy would clash with it).
# Nothing is downloaded from anywhere but Debian's archive.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build-win/deps"
src="$root/build-win/src"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="${JOBS:-2}"
zlib=(-DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include)

[ -f "$deps/lib/libfreetype.a" ] && [ -f "$deps/lib/libpng16.a" ] && exit 0

scripts/install-deps.sh windows
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Source packages need deb-src entries; bookworm's are enough (the security
# archive does not serve the sources of every newer revision).
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $sudo tee /etc/apt/sources.list.d/wisp-sources.sources >/dev/null
  $sudo apt-get update
fi

mkdir -p "$src" "$deps"
cd "$src"
[ -d "$(ls -d freetype-*/ 2>/dev/null | head -n 1)" ] || apt-get source -q freetype/bookworm >/dev/null
[ -d "$(ls -d libpng1.6-*/ 2>/dev/null | head -n 1)" ] || apt-get source -q libpng1.6/bookworm >/dev/null
freetype="$src/$(ls -d freetype-*/ | head -n 1)"
libpng="$src/$(ls -d libpng1.6-*/ | head -n 1)"

cmake -S "$freetype" -B "$src/build-freetype" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON "${zlib[@]}" \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$src/build-freetype" -j"$jobs" --target install >/dev/null

cmake -S "$libpng" -B "$src/build-libpng" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$deps" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  "${zlib[@]}" >/dev/null
cmake --build "$src/build-libpng" -j"$jobs" --target install >/dev/null
echo "Windows libraries in $deps"
