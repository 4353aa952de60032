#!/usr/bin/env bash
# One game per data folder: a second game on a folder in use says who holds it and exits 2;
# once the holder is killed outright, the folder is free again (the lock dies with it).
. "$(dirname "$0")/harness.sh"

data="$work/data"
printf 'pref-set MyCoins 7\nexpect-pref MyCoins 7\n' >"$work/quick.script"

"$bin" --headless --realtime --data-dir "$data" --seconds 30 >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do
  [ -s "$data/citycab.lock" ] && break
  sleep 0.05
done

"$bin" --headless --data-dir "$data" --script "$work/quick.script" >"$work/second.out" 2>"$work/second.err"
status=$?
[ "$status" -eq 2 ] || fail "second game on the folder: exit status $status, expected 2"
grep -q "citycab: error: data folder $data is in use by another CityCab (process $holder)" "$work/second.err" \
  || fail "second game's message: $(cat "$work/second.err")"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "second game printed more than one line: $(cat "$work/second.err")"

kill -9 "$holder"
wait "$holder" 2>/dev/null
"$bin" --headless --data-dir "$data" --script "$work/quick.script" >"$work/after.out" 2>&1 \
  || fail "after the holder was killed: $(cat "$work/after.out")"

exit $((failures > 0))
