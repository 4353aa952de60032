#!/usr/bin/env bash
# The built-in driver plays every level of both modes from a fresh data folder each: every level
# is won, the summary line has its form, and every city level with a countdown leaves the driver
# 20 to 40 % of it (the margin the countdowns are set for), and every win pays its 100 coins on
# top of the 100 a new player starts with (a stunt course too, whose finish pays after the
# complete dialog is up). A fresh data folder drives the default taxi, vehicle 1, which has the
# smallest tank: a win is also a city level driven through on the smallest tank.
source "$(dirname "$0")/harness.sh"

summary_form='^autoplay: (city|challenge) level [0-9]+: (won|lost \([a-z_]+\)), time left (-|[0-9]+\.[0-9] s of [0-9]+\.[0-9] s), coins [0-9]+ -> [0-9]+$'

# play MODE LEVEL: one driven level; checks its exit status, its line and its margin.
play() {
  local mode="$1" level="$2" data="$work/$1-$2"
  "$bin" --headless --data-dir "$data" --autoplay --mode "$mode" --level "$level" >"$data.out" 2>"$data.err"
  local status=$?
  local line
  line=$(cat "$data.out")
  echo "$line"
  [ "$status" -eq 0 ] || fail "$mode level $level: exit status $status, wanted 0 (a win): $line"
  [ "$(wc -l <"$data.out")" -eq 1 ] || fail "$mode level $level: wanted one line on stdout, got: $line"
  [[ "$line" =~ $summary_form ]] || fail "$mode level $level: the summary line is out of form: $line"
  [[ "$line" == "autoplay: $mode level $level: "* ]] || fail "$mode level $level: the line names another level: $line"
  [[ "$line" == *", coins 100 -> 200" ]] || fail "$mode level $level: a win from a fresh start pays 100 coins: $line"
  if [ "$mode" = city ] && [[ "$line" =~ won,\ time\ left\ ([0-9.]+)\ s\ of\ ([0-9.]+)\ s ]]; then
    local left="${BASH_REMATCH[1]}" countdown="${BASH_REMATCH[2]}"
    if awk -v l="$left" 'BEGIN { exit !(l > 0) }'; then
      awk -v l="$left" -v c="$countdown" 'BEGIN { r = l / c; exit !(r >= 0.20 && r <= 0.40) }' \
        || fail "$mode level $level: $left s left of $countdown s is outside 20-40 % of the countdown"
    fi
  fi
}

for level in 1 2 3 4 5 6 7 8 9 10; do play city "$level"; done
for level in 1 2 3 4 5; do play challenge "$level"; done

[ "$failures" -eq 0 ] && echo "autoplay_levels: all checks passed"
exit $((failures > 0))
