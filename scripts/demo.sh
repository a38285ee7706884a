#!/usr/bin/env bash
# Builds the plug-in and wisp-host in build-demo/, writes a short chord
# progression, plays it through Wisp Arp with the demo pattern and prints the
# notes that come out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/demo-common.sh

build_demo

out="$demo_build/demo"
mkdir -p "$out"
"$demo_host" write-chords --out "$out/chords.mid" --bpm "$demo_bpm" "C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4 F4"
"$demo_host" render "$demo_module" --in "$out/chords.mid" --out "$out/arpeggio.mid" --bpm "$demo_bpm" \
  "${demo_pattern[@]}"

echo "Input chords ($out/chords.mid):"
"$demo_host" notes "$out/chords.mid"
echo
echo "Wisp Arp output ($out/arpeggio.mid):"
"$demo_host" notes "$out/arpeggio.mid"
