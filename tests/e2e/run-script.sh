#!/usr/bin/env bash
# Plays one scenario script with the real game binary, headless, on a fresh data folder.
# Lines "#! ARGS" in the script add command-line arguments (a device override, say).
set -u
script="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^#! //p' "$script" | tr '\n' ' ')
# A script that asks for --offscreen runs in the hidden window (drawing, sound to SDL's dummy driver).
mode=--headless
# Mesa's driver keeps allocations until the process ends and is unloaded before the leak check
# can name them, so such windowed runs skip leak checking only, as render_screenshot does.
case " $extra " in *" --offscreen "*) mode= ; export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;; esac
# shellcheck disable=SC2086
"$CITYCAB_BIN" $mode --data-dir "$data" $extra --script "$script"
