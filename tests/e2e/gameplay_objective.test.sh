#!/usr/bin/env bash
# A plain run of the city scene for 3 s of game time: the objective dialog opens with the level's
# text and the taxi's engine falls silent behind it, with no error on the way. Once for the
# first level on a fresh data folder, once for level 9 chosen beforehand.
source "$(dirname "$0")/harness.sh"

# check_objective NAME DATA_DIR TEXT: the run shows TEXT in the objective dialog, then mutes the
# engines, and never restarts them (the dialog stays open).
check_objective() {
  local name="$1" data="$2" text="$3" out="$work/$1.out"
  "$bin" --headless --data-dir "$data" --scene GamePlay --seconds 3 --trace --log >"$out" 2>&1 \
    || fail "$name: exit status $?"
  local dialog muted
  dialog=$(grep -nF "event GameDelegates.ShowObjectiveDialog \"$text\"" "$out" | head -1 | cut -d: -f1)
  muted=$(grep -n "^event SoundDelegate.StopEngineSounds$" "$out" | head -1 | cut -d: -f1)
  [ -n "$dialog" ] || fail "$name: the objective dialog did not open with: $text"
  [ -n "$muted" ] || fail "$name: the engines were not muted"
  [ -n "$dialog" ] && [ -n "$muted" ] && [ "$dialog" -lt "$muted" ] || fail "$name: the engines were muted before the dialog opened"
  grep -q "StartEngineSounds" "$out" && fail "$name: the engines started again with the dialog open"
  grep -q "^\[error\]" "$out" && fail "$name: error lines: $(grep '^\[error\]' "$out")"
  grep -q "event GameDelegates.ShowTimer" "$out" && fail "$name: the countdown started behind the dialog"
}

check_objective "level 1" "$work/fresh" \
  "Pick up the customer waiting by the fountain and drive them to the station."

printf 'pref-set CurrentLevel 9\n' >"$work/choose.script"
"$bin" --headless --data-dir "$work/level9" --script "$work/choose.script" >/dev/null 2>&1 || fail "choosing level 9: exit status $?"
check_objective "level 9" "$work/level9" \
  "An officer needs a ride. Pick him up, then ram the getaway car five times to make the arrest."

[ "$failures" -eq 0 ] && echo "gameplay objective: all checks passed"
exit $((failures > 0))
