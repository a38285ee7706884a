#!/usr/bin/env bash
# Redraws docs/editor.png, the editor as the README shows it: the demo
# pattern playing with a C major chord held, so the note labels show.
# Needs a display (DISPLAY), e.g. `xvfb-run -s "-screen 0 1280x1024x24"`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/demo-common.sh

[ -n "${DISPLAY:-}" ] || { echo "$0 needs a display: set DISPLAY, or run it under xvfb-run" >&2; exit 1; }
build_demo

"$demo_host" editor "$demo_module" --hold C4,E4,G4 --bpm "$demo_bpm" "${demo_pattern[@]}" \
  --script <(printf 'idle 125\nscreenshot docs/editor.png\n') >/dev/null
echo "docs/editor.png written"
