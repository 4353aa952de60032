#!/usr/bin/env bash
# The headless demo of `make play` (scripts/play without a display): the first three city levels
# with their narration, each demo on a fresh data folder, ending with how to get the window and
# the keys. --fast, so the test does not wait out the levels' real time.
source "$(dirname "$0")/harness.sh"
play="$(dirname "$0")/../../scripts/play"

for run in 1 2; do
  DISPLAY= WAYLAND_DISPLAY= CITYCAB_BIN="$bin" bash "$play" --fast >"$work/demo$run.out" 2>&1 \
    || fail "demo run $run: exit status $? ($(tail -1 "$work/demo$run.out"))"
  out="$work/demo$run.out"
  for level in 1 2 3; do
    grep -q "^== City level $level ==" "$out" || fail "run $run: no heading for level $level"
    grep -q "^autoplay: city level $level: won" "$out" || fail "run $run: level $level not won: $(grep "level $level:" "$out")"
  done
  grep -q "autoplay: city level 1: won, .* coins 100 -> 200" "$out" \
    || fail "run $run did not start from a fresh data folder: $(grep 'city level 1:' "$out")"
  grep -q "objective: " "$out" || fail "run $run: no narration"
  grep -q "run 'make play' where there is a display" "$out" || fail "run $run: does not say how to open the window"
  grep -q "^Keys: Up/W gas" "$out" || fail "run $run: does not name the keys"
done

[ "$failures" -eq 0 ] && echo "play_demo: all checks passed"
exit $((failures > 0))
