#!/usr/bin/env bash
# The exit dialog of the main menu: a back key held for 5 s asks three times (at 0, 2 and 4 s of
# game time, with no interstitial over it), "No" closes it, "Yes" quits the game.
source "$(dirname "$0")/harness.sh"

cat >"$work/hold.script" <<'SCRIPT'
scene MainMenu
frames 1
press Consent/Dialog/Yes
press DailyRewards/Panel/Close
mark
key Escape down
wait 5
key Escape up
frames 1
expect-active ExitDialog/Dialog true
SCRIPT
"$bin" --headless --data-dir "$work/hold" --log --script "$work/hold.script" >"$work/hold.out" 2>&1 \
  || fail "holding the back key: $(tail -1 "$work/hold.out")"
asked=$(grep -c "NativeUtility: exit dialog shown" "$work/hold.out")
[ "$asked" -eq 3 ] || fail "a 5 s hold asked $asked times, wanted 3"
! grep -q "Ads: interstitial" "$work/hold.out" || fail "an interstitial covered the exit dialog"

cat >"$work/no.script" <<'SCRIPT'
scene MainMenu
frames 1
press Consent/Dialog/Yes
back
frames 1
press ExitDialog/Dialog/No
frames 1
expect-active ExitDialog/Dialog false
wait 3
expect-scene MainMenu
SCRIPT
"$bin" --headless --data-dir "$work/no" --script "$work/no.script" >"$work/no.out" 2>&1 \
  || fail "answering no: $(tail -1 "$work/no.out")"

# Yes ends the run: the frame after the answer is never played.
cat >"$work/yes.script" <<'SCRIPT'
scene MainMenu
frames 1
press Consent/Dialog/Yes
back
frames 1
press ExitDialog/Dialog/Yes
frames 1
SCRIPT
"$bin" --headless --data-dir "$work/yes" --script "$work/yes.script" >"$work/yes.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "answering yes: exit status $status, wanted the run to stop"
grep -q "FAILED line 7: frames — the game quit" "$work/yes.out" || fail "answering yes did not quit: $(cat "$work/yes.out")"

[ "$failures" -eq 0 ] && echo "menu_exit_dialog: all checks passed"
exit $((failures > 0))
