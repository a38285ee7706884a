#!/usr/bin/env bash
# Runs a test binary built with AddressSanitizer and fails on any memory error,
# any failed test, any direct leak, and any leak allocated by our own code.
# Mesa's software driver leaves a few small blocks per GL context behind,
# allocated from its JIT code where no stack can be read; those are counted
# and reported only.
set -uo pipefail
binary="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
log="$(mktemp)"
ASAN_OPTIONS="detect_leaks=1:exitcode=0" LSAN_OPTIONS="exitcode=0" "$binary" --gtest_brief=1 2>"$log"
status=$?
awk -v root="$root/" -v name="$(basename "$binary")" '
  /ERROR: AddressSanitizer/ { memory = 1 }
  /^Direct leak/ { direct++ }
  /^(Direct|Indirect) leak/ { record++; split($0, f, " "); bytes[record] = f[4] }
  /^ *#[0-9]+ / && record && index($0, " in ") && index($0, root) { ours[record] = 1 }
  END {
    for (r = 1; r <= record; r++) { if (r in ours) own++; else { foreign++; foreignBytes += bytes[r] } }
    printf "%s: %d leak records, %d direct, %d from our code; %d bytes in %d records without a readable stack\n",
           name, record, direct, own, foreignBytes, foreign
    exit (memory || direct || own) ? 1 : 0
  }' "$log"
verdict=$?
if [ "$status" -ne 0 ] || [ "$verdict" -ne 0 ]; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
