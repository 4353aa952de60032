#!/usr/bin/env bash
# Plays one scenario script with the real game binary, headless, on a fresh data folder.
# Lines "#! ARGS" in the script add command-line arguments (a device override, say).
set -u
script="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^#! //p' "$script" | tr '\n' ' ')
# A script that asks for --offscreen runs in the hidden window (drawing, sound to SDL's dummy driver).
# Mesa's driver there keeps allocations until the process ends, so in the sanitizer build such a
# run skips leak checking only, as the render shell checks do (RenderSmokeTest checks our GL code).
mode=--headless
case " $extra " in
  *" --offscreen "*)
    mode=
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    ;;
esac
# shellcheck disable=SC2086
"$CITYCAB_BIN" $mode --data-dir "$data" $extra --script "$script"
