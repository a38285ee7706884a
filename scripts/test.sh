#!/usr/bin/env bash
# Builds everything and runs every test: unit and module tests (CTest), the
# tests again under ThreadSanitizer, short fuzzing runs under AddressSanitizer
# and UndefinedBehaviorSanitizer, the Windows DLL under Wine, and the
# benchmark once for its ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-2}"

scripts/install-deps.sh test

# Drawing and editor tests need a display: a private Xvfb with Mesa's
# software OpenGL, stopped when the tests end.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"
echo "== Xvfb on $DISPLAY"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_BUILD_TOOLS=ON -DWISP_BUILD_TESTS=ON -DWISP_BUILD_BENCH=ON
cmake --build build -j"$jobs"

echo "== ThreadSanitizer build"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_SANITIZE=thread \
  -DWISP_BUILD_TOOLS=OFF -DWISP_BUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target engine_tests plugcore_tests host_tests core_tests editor_thread_tests
for binary in engine_tests plugcore_tests host_tests core_tests editor_thread_tests; do
  TSAN_OPTIONS="halt_on_error=1" "$(find build-tsan/tests -name "$binary" -type f | head -n 1)" --gtest_brief=1
done

echo "== AddressSanitizer with leak checking: 200 editor openings, gestures on the editor, refused openings"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_SANITIZE=address \
  -DWISP_BUILD_TOOLS=OFF -DWISP_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs" --target editor_cycle_tests editor_gesture_tests editor_x_error_tests
for binary in editor_cycle_tests editor_gesture_tests editor_x_error_tests; do
  scripts/leak-check.sh "$(find build-asan/tests -name "$binary" -type f | head -n 1)"
done

echo "== Fuzzing the process path, the chunk loader and the PNG decoder, ${FUZZ_SECONDS:-20} s each"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$jobs"
mkdir -p build-fuzz/corpus-png_fuzzer
cp resources/pattern.png build-fuzz/corpus-png_fuzzer/
for fuzzer in process_fuzzer chunk_fuzzer png_fuzzer; do
  mkdir -p "build-fuzz/corpus-$fuzzer"
  build-fuzz/tests/fuzz/$fuzzer -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "build-fuzz/corpus-$fuzzer" 2>&1 | grep -E "^Done|number_of_executed_units"
done

echo "== Contact sheet of the artwork and text, and the editor as wisp-host shows it"
build/tests/blit/contact_sheet build/contact-sheet.png
build/tools/wisp-host/wisp-host editor build/WispArp.so --screenshot build/editor.png
build/tools/wisp-host/wisp-host editor build/WispArp.so --script scripts/editor-menu.steps
echo "editor screenshots written to build/editor.png and build/editor-menu.png"

echo "== Windows: the DLL cross-built with mingw-w64 and checked under Wine"
scripts/build-windows.sh
scripts/wine-checks.sh

echo "== Benchmarks (reported, never asserted)"
build/bench/process_benchmark --benchmark_min_time=0.1 | tail -n 5
build/bench/draw_benchmark --benchmark_min_time=0.2 | tail -n 2

echo "== Tests"
cd build
ctest --output-on-failure -j"$jobs"
