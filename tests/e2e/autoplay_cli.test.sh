#!/usr/bin/env bash
# The built-in driver's command line: refusals leave with status 2 and one error line, and
# --narrate tells the mission as it goes, game time first, before the summary line.
source "$(dirname "$0")/harness.sh"

# expect_refusal NAME WANTED ARGS...: exit status 2, nothing on stdout, one line on stderr that
# contains WANTED.
expect_refusal() {
  local name="$1" wanted="$2"; shift 2
  "$bin" --headless --data-dir "$work/refused" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$name: exit status $status, wanted 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: wanted one error line, got: $(cat "$work/err")"
  grep -qF -- "$wanted" "$work/err" || fail "$name: the error does not say \"$wanted\": $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$name: printed on stdout: $(cat "$work/out")"
}

expect_refusal "unknown mode" '--mode: expected city or challenge, got "town"' --autoplay --mode town --level 1
expect_refusal "city level too high" "--level: city levels are 1 to 10, got 11" --autoplay --mode city --level 11
expect_refusal "city level zero" "--level: city levels are 1 to 10, got 0" --autoplay --mode city --level 0
expect_refusal "challenge level too high" "--level: challenge levels are 1 to 5, got 6" --autoplay --mode challenge --level 6
expect_refusal "no level" "--autoplay: give --mode" --autoplay --mode city
expect_refusal "mode without the driver" "go with --autoplay" --mode city --level 1

"$bin" --headless --data-dir "$work/narrated" --autoplay --mode city --level 1 --narrate >"$work/narrated.out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "narrated level 1: exit status $status, wanted 0: $(tail -1 "$work/narrated.out")"
grep -qE '^\[ +[0-9]+\.[0-9] s\] objective: .+' "$work/narrated.out" \
  || fail "narrated level 1: no objective line: $(cat "$work/narrated.out")"
for said in "reached the customer" "customer aboard" "reached the drop-off" "level complete: +100 coins"; do
  grep -E '^\[ +[0-9]+\.[0-9] s\] ' "$work/narrated.out" | grep -qF "] $said" \
    || fail "narrated level 1: never said \"$said\""
done
[ "$(tail -1 "$work/narrated.out" | cut -c1-23)" = "autoplay: city level 1:" ] \
  || fail "narrated level 1: the summary is not the last line: $(tail -1 "$work/narrated.out")"

# The times run forward: each narrated line is no earlier than the one before.
awk -F'[][]' '/^\[/ { t = $2 + 0; if (t < last) bad = 1; last = t } END { exit bad }' "$work/narrated.out" \
  || fail "narrated level 1: the times go backwards: $(cat "$work/narrated.out")"

[ "$failures" -eq 0 ] && echo "autoplay_cli: all checks passed"
exit $((failures > 0))
