#!/usr/bin/env bash
# The sound effects and the music are written by generators in tools/; the committed files must
# be what the generators write now. The music needs Debian's oggenc (vorbis-tools); where it is
# missing that half is skipped, and says so.
source "$(dirname "$0")/harness.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/tools/make-sounds.py" --out "$work/fx" >"$work/fx.out" 2>&1 || fail "make-sounds: $(cat "$work/fx.out")"
for made in "$work"/fx/*.wav; do
  cmp -s "$made" "$root/assets/sounds/$(basename "$made")" || fail "$(basename "$made") differs from what make-sounds.py writes"
done
if command -v oggenc >/dev/null; then
  python3 "$root/tools/make-music.py" --out "$work/music" >"$work/music.out" 2>&1 || fail "make-music: $(cat "$work/music.out")"
  for made in "$work"/music/*.ogg; do
    cmp -s "$made" "$root/assets/sounds/$(basename "$made")" || fail "$(basename "$made") differs from what make-music.py writes"
  done
  [ "$(ls "$work"/music/*.ogg | wc -l)" -eq 6 ] || fail "make-music: wanted six tracks"
else
  echo "sounds_generated: skipped the music: oggenc (vorbis-tools) is not installed"
fi
[ "$failures" -eq 0 ] && echo "sounds_generated: all checks passed"
exit $((failures > 0))
