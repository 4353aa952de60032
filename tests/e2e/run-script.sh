#!/usr/bin/env bash
# Plays one scenario script with the real game binary, headless, on a fresh data folder.
# Lines "#! ARGS" in the script add command-line arguments (a device override, say).
set -u
script="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^#! //p' "$script" | tr '\n' ' ')
# A script that asks for --offscreen runs in the hidden window (drawing, sound to SDL's dummy driver).
# There Mesa's driver keeps allocations until the process ends and is unloaded before the leak
# check can name them (as in render_screenshot): such runs skip leak checking only; address and
# undefined-behaviour checks stay on.
mode=--headless
case " $extra " in
  *" --offscreen "*) mode= ; export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;;
esac
# shellcheck disable=SC2086
"$CITYCAB_BIN" $mode --data-dir "$data" $extra --script "$script"
