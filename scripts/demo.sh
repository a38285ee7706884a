#!/usr/bin/env bash
# Builds the plug-in and wisp-host, writes a short chord progression, plays it
# through Wisp Arp with a demo pattern and prints the notes that come out.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWISP_BUILD_TOOLS=ON -DWISP_BUILD_TESTS=OFF -DWISP_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"${JOBS:-2}" --target WispArp wisp-host

out=build/demo
mkdir -p "$out"
host=build/tools/wisp-host/wisp-host

"$host" write-chords --out "$out/chords.mid" --bpm 110 "C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4 F4"

# An eight-step figure over the held chord: rows are the held notes from the
# lowest up, with accents on the first and fifth step and a tie into step 6.
"$host" render build/WispArp.so --in "$out/chords.mid" --out "$out/arpeggio.mid" --bpm 110 \
  --set steps=8 --set stepdiv=1/16 --set gate=60 \
  --set seq0=0x1 --set seq1=0x4 --set seq2=0x2 --set seq3=0x4 \
  --set seq4=0x1 --set seq5=0x6 --set seq6=0x6 --set seq7=0x8 \
  --set tie5=0x6 \
  --set vel0=118 --set vel1=84 --set vel2=92 --set vel3=84 \
  --set vel4=110 --set vel5=96 --set vel6=80 --set vel7=100

echo "Input chords ($out/chords.mid):"
"$host" notes "$out/chords.mid"
echo
echo "Wisp Arp output ($out/arpeggio.mid):"
"$host" notes "$out/arpeggio.mid"
