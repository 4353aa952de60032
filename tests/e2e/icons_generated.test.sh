#!/usr/bin/env bash
# The HUD's icons are drawn by tools/make-icons.py through Debian's rsvg-convert (librsvg2-bin);
# the committed PNGs must be what it draws now. Where rsvg-convert is missing the check is
# skipped, and says so.
source "$(dirname "$0")/harness.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v rsvg-convert >/dev/null; then
  echo "icons_generated: skipped: rsvg-convert (librsvg2-bin) is not installed"
  exit 0
fi
python3 "$root/tools/make-icons.py" --out "$work/icons" >"$work/out" 2>&1 || fail "make-icons: $(cat "$work/out")"
for made in "$work"/icons/*.png; do
  cmp -s "$made" "$root/assets/textures/ui/$(basename "$made")" || fail "$(basename "$made") differs from what make-icons.py draws"
done
[ "$failures" -eq 0 ] && echo "icons_generated: all checks passed"
exit $((failures > 0))
