#!/usr/bin/env bash
# Checks the Windows build under Wine against the Linux one: the DLL's
# exports and imports, the Win32 backend's tests, its identity, the notes it
# plays, a bank saved and loaded again, and its editor played gestures. Needs
# build/ (Linux), build-win/ (scripts/build-windows.sh) and a display in
# DISPLAY.
set -euo pipefail
cd "$(dirname "$0")/.."

dll=build-win/WispArp.dll
exe=build-win/wisp-host.exe
linux_build="${LINUX_BUILD:-build}"
linux_host="$linux_build/tools/wisp-host/wisp-host"
linux_module="$linux_build/WispArp.so"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all
fail() { echo "wine-checks: $*" >&2; exit 1; }

# Exactly the four entry points, and nothing but DLLs Windows ships.
exports=$(x86_64-w64-mingw32-objdump -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {t=1; next} t && /^\t\[/ {print $NF} t && /^$/ {t=0}' | sort | tr '\n' ' ')
[ "$exports" = "DllMain MAIN VSTPluginMain main " ] || fail "exports are '$exports'"
system_dlls="ADVAPI32.dll COMCTL32.dll GDI32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll SHELL32.dll USER32.dll WINMM.dll"
for dll_name in $(x86_64-w64-mingw32-objdump -p "$dll" | awk '/DLL Name:/ {print $3}'); do
  case " $system_dlls " in *" $dll_name "*) ;; *) fail "the DLL imports $dll_name" ;; esac
done
echo "exports: $exports; imports only system DLLs"

[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
wine_host() { wine "$exe" "$@" 2>"$work/wine-err.txt" | tr -d '\r'; }

wine build-win/win32_tests.exe --gtest_brief=1 2>"$work/wine-err.txt" | tr -d '\r' >"$work/win32-tests.txt" ||
  { cat "$work/win32-tests.txt" >&2; fail "the Win32 tests failed"; }
grep "PASSED" "$work/win32-tests.txt"

wine_host info "$dll" >"$work/info.txt" || fail "info failed: $(cat "$work/wine-err.txt")"
grep -q "^Effect name: *Wisp Arp$" "$work/info.txt" || fail "info does not name Wisp Arp"
grep -q "^Flags: *0x00001131" "$work/info.txt" || fail "unexpected flags: $(grep Flags "$work/info.txt")"
echo "info under Wine: Wisp Arp, flags 0x1131"

pattern=(--set steps=8 --set stepdiv=1/16 --set gate=60 --set seq0=0x1 --set seq1=0x4 --set seq2=0x2
  --set seq3=0x4 --set seq4=0x1 --set seq5=0x6 --set seq6=0x6 --set seq7=0x8 --set tie5=0x6 --set vel0=118)
chords=("C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4 F4")
"$linux_host" play "$linux_module" "${chords[@]}" --bpm 110 "${pattern[@]}" 2>/dev/null >"$work/linux.txt"
wine_host play "$dll" "${chords[@]}" --bpm 110 "${pattern[@]}" >"$work/windows.txt" ||
  fail "play failed: $(cat "$work/wine-err.txt")"
[ -s "$work/linux.txt" ] || fail "the Linux module played nothing"
cmp -s "$work/linux.txt" "$work/windows.txt" || { diff "$work/linux.txt" "$work/windows.txt" | head >&2; fail "notes differ"; }
echo "play under Wine: the same $(wc -l <"$work/linux.txt") note events as on Linux"

wine_host save-bank "$dll" --out 'Z:'"$work/bank.fxb" --program 2 "${pattern[@]}" ||
  fail "save-bank failed: $(cat "$work/wine-err.txt")"
wine_host play "$dll" "${chords[@]}" --bpm 110 --load 'Z:'"$work/bank.fxb" >"$work/reloaded.txt" ||
  fail "play --load failed: $(cat "$work/wine-err.txt")"
"$linux_host" play "$linux_module" "${chords[@]}" --bpm 110 --load "$work/bank.fxb" 2>/dev/null >"$work/linux-reloaded.txt"
cmp -s "$work/windows.txt" "$work/reloaded.txt" || fail "the reloaded bank plays differently under Wine"
cmp -s "$work/reloaded.txt" "$work/linux-reloaded.txt" || fail "the bank saved under Wine plays differently on Linux"
echo "bank saved under Wine, reloaded under Wine and on Linux: the same notes"

# The editor in wisp-host.exe's window, played the same gestures as on Linux
# (its menu is the system's there): the same parameter values, and the same
# picture (taken from the editor's own X window: Wine 8 does not copy an
# OpenGL child window's frames into its parent's, see
# tests/wine/WineEditorPicture.cpp).
steps=scripts/editor-gestures.steps
"$linux_host" editor "$linux_module" --script "$steps" --screenshot "$work/linux-editor.png" \
  >"$work/linux-editor.txt" 2>/dev/null || fail "the Linux editor run failed"
{ cat "$steps"; echo "idle 1000"; } >"$work/wine-editor.steps"
wine_host editor "$dll" --script 'Z:'"$work/wine-editor.steps" >"$work/wine-editor.txt" &
wine_editor=$!
picture_status=0
"$linux_build/tests/wine/wine_editor_picture" build-win/editor.png "$work/linux-editor.png" 90 || picture_status=$?
wait "$wine_editor" || fail "the editor run under Wine failed: $(cat "$work/wine-err.txt")"
[ "$picture_status" = 0 ] || fail "the editor under Wine does not show what it shows on Linux (build-win/editor.png)"
# A drag writes a cell again for each pointer motion inside it, and the two
# systems deliver motions differently: compare where each parameter ended.
final_values() { awk '$1 == "automate" {value[$2 " " $3] = $4 " " $5} END {for (p in value) print p, value[p]}' "$1" | sort; }
final_values "$work/linux-editor.txt" >"$work/linux-values.txt"
final_values "$work/wine-editor.txt" >"$work/wine-values.txt"
[ -s "$work/linux-values.txt" ] || fail "the gestures changed nothing on Linux"
cmp -s "$work/linux-values.txt" "$work/wine-values.txt" ||
  { diff "$work/linux-values.txt" "$work/wine-values.txt" | head >&2; fail "the gestures set different values under Wine"; }
echo "editor under Wine: the same $(wc -l <"$work/linux-values.txt") parameters set by the gestures, the same picture (build-win/editor.png)"
