#!/usr/bin/env bash
# The command line of the real binary: exit codes, error lines, the traced start of a level,
# and deterministic headless runs.
source "$(dirname "$0")/harness.sh"

# expect_refusal NAME ARGS...: exit status 2 and exactly one line on stderr.
expect_refusal() {
  local name="$1"; shift
  "$bin" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$name: exit status $status, wanted 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: wanted one error line, got: $(cat "$work/err")"
}

expect_refusal "unknown option" --headless --no-such-option
expect_refusal "bad number" --headless --seconds soon
expect_refusal "bad screen" --headless --screen 1280by720
expect_refusal "missing scene" --headless --data-dir "$work/d1" --scene NoSuchScene
expect_refusal "missing script" --headless --data-dir "$work/d1" --script "$work/none.script"
expect_refusal "bad date" --headless --today 2026-02-30

printf 'scene GamePlay\nwait lots\n' >"$work/malformed.script"
expect_refusal "malformed script" --headless --data-dir "$work/d2" --script "$work/malformed.script"
grep -q "line 2" "$work/err" || fail "malformed script: the error names no line: $(cat "$work/err")"

mkdir -p "$work/assets/scenes"
printf '{"objects": [ {"name": ' >"$work/assets/scenes/Broken.scene.json"
expect_refusal "bad scene file" --headless --data-dir "$work/d3" --assets "$work/assets" --scene broken
grep -q "Broken.scene.json" "$work/err" || fail "bad scene file: the error names no file: $(cat "$work/err")"

printf 'scene GamePlay\nwait 0.1\nexpect-pref "NoSuchKey" 3\n' >"$work/failing.script"
"$bin" --headless --data-dir "$work/d4" --script "$work/failing.script" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "failing expectation: exit status $status, wanted 1"
grep -q "^FAILED line 3: " "$work/err" || fail "failing expectation: no FAILED line: $(cat "$work/err")"

# --today is the date the daily rewards see: claimed on one day, the next reward is ready the next.
printf 'scene MainMenu\nframes 1\npress Consent/Dialog/Yes\npress DailyRewards/Panel/Claim\n' >"$work/claim.script"
"$bin" --headless --data-dir "$work/d6" --today 2026-03-01 --script "$work/claim.script" >/dev/null \
  || fail "--today: the first claim failed"
printf 'scene MainMenu\nframes 1\npress Menu/MainMenu/DailyReward\nexpect-text DailyRewards/Panel/Status "Day 2 reward is ready!"\n' \
  >"$work/next.script"
"$bin" --headless --data-dir "$work/d6" --today 2026-03-02 --script "$work/next.script" >/dev/null \
  || fail "--today: the next day's reward is not ready"

# The start of a level, as its log and events show it.
"$bin" --headless --data-dir "$work/d5" --scene GamePlay --seconds 1 --trace --log >"$work/start.out" 2>&1 \
  || fail "gameplay start: exit status $?"
for wanted in "Analytics: User_Started_1" "event GameDelegates.ShowLoadingScreen false" \
              "event SoundDelegate.GamePlayNormalSound true" "event GameDelegates.ShowObjectiveDialog \""; do
  grep -qF "$wanted" "$work/start.out" || fail "gameplay start: no line with: $wanted"
done
first_false=$(grep -n "ShowLoadingScreen false" "$work/start.out" | head -1 | cut -d: -f1)
music=$(grep -n "GamePlayNormalSound true" "$work/start.out" | head -1 | cut -d: -f1)
dialog=$(grep -n "ShowObjectiveDialog" "$work/start.out" | head -1 | cut -d: -f1)
[ -n "$first_false" ] && [ -n "$music" ] && [ -n "$dialog" ] && [ "$first_false" -lt "$music" ] && [ "$music" -lt "$dialog" ] \
  || fail "gameplay start: loading screen, music and dialog are out of order"

# Deterministic: two runs from fresh data folders print the same lines and save the same values.
for run in a b; do
  "$bin" --headless --data-dir "$work/det-$run" --scene GamePlay --seconds 2 --trace --log >"$work/det-$run.out" 2>&1
  sqlite3 "$work/det-$run/settings.db" "select * from entries order by 1" >"$work/det-$run.prefs" 2>/dev/null || true
done
cmp -s "$work/det-a.out" "$work/det-b.out" || fail "two identical runs printed different lines"
cmp -s "$work/det-a.prefs" "$work/det-b.prefs" || fail "two identical runs saved different values"

[ "$failures" -eq 0 ] && echo "cli: all checks passed"
exit $((failures > 0))
