#!/usr/bin/env bash
# Redraws docs/editor.png, the editor as the README shows it: the demo
# pattern playing with a C major chord held, so the note labels show.
# Needs a display (DISPLAY), e.g. `xvfb-run -s "-screen 0 1280x1024x24"`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_BUILD_TOOLS=ON >/dev/null
cmake --build build -j"${JOBS:-2}" --target WispArp wisp-host

build/tools/wisp-host/wisp-host editor build/WispArp.so --hold C4,E4,G4 --bpm 110 \
  --set steps=8 --set stepdiv=1/16 --set gate=60 \
  --set seq0=0x1 --set seq1=0x4 --set seq2=0x2 --set seq3=0x4 \
  --set seq4=0x1 --set seq5=0x6 --set seq6=0x6 --set seq7=0x8 \
  --set tie5=0x6 \
  --set vel0=118 --set vel1=84 --set vel2=92 --set vel3=84 \
  --set vel4=110 --set vel5=96 --set vel6=80 --set vel7=100 \
  --script <(printf 'idle 125\nscreenshot docs/editor.png\n') >/dev/null
echo "docs/editor.png written"
