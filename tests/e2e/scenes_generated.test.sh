#!/usr/bin/env bash
# The city, the stunt courses and the models are written by generators in tools/; the committed
# files must be what the generators write now, so an edit by hand or a layout change left
# unregenerated is caught.
source "$(dirname "$0")/harness.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/tools/make-city.py" --check >"$work/city" 2>&1 || fail "city: $(cat "$work/city")"
python3 "$root/tools/make-stunts.py" --check >"$work/stunts" 2>&1 || fail "stunts: $(cat "$work/stunts")"
python3 "$root/tools/make-models.py" --check >"$work/models" 2>&1 || fail "models: $(cat "$work/models")"
[ "$failures" -eq 0 ] && echo "scenes_generated: all checks passed"
exit $((failures > 0))
