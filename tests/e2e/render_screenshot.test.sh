#!/usr/bin/env bash
# The real binary draws the smoke scene offscreen on both contexts and writes a PNG of it; the
# frame benchmark prints its figures. (The pixels themselves are checked by RenderSmokeTest.)
set -u
# Mesa's driver keeps allocations until the process ends and is unloaded before the leak check
# can name them, so in the sanitizer build these windowed runs skip leak checking only (address
# and undefined-behaviour checks stay on; RenderSmokeTest checks our own GL code for leaks).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
source "$(dirname "$0")/harness.sh"
assets="$(dirname "$0")/render_smoke_assets"

# be32 FILE OFFSET: a big-endian 32-bit number from the file.
be32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

for context in gl gles; do
  flag=""
  [ "$context" = gles ] && flag="--gles"
  shot="$work/$context.png"
  # shellcheck disable=SC2086
  "$bin" $flag --offscreen --data-dir "$work/d-$context" --assets "$assets" --scene RenderSmoke --screen 640x360 \
    --seconds 0.2 --screenshot "$shot" >"$work/$context.out" 2>&1 || fail "$context: exit status $?: $(cat "$work/$context.out")"
  [ -s "$shot" ] || { fail "$context: no screenshot"; continue; }
  [ "$(od -An -tx1 -N8 "$shot" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$context: not a PNG file"
  [ "$(be32 "$shot" 16)" -eq 640 ] && [ "$(be32 "$shot" 20)" -eq 360 ] || fail "$context: not 640x360"
  # A blank frame of one colour packs into a couple of kilobytes; the scene takes far more.
  [ "$(wc -c <"$shot")" -gt 8000 ] || fail "$context: the screenshot looks blank ($(wc -c <"$shot") bytes)"
done
cmp -s "$work/gl.png" "$work/gles.png" || echo "note: the two contexts differ in some pixels"

"$bin" --headless --seconds 1 --screenshot "$work/x.png" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--screenshot with --headless: wanted exit 2 and one error line"

# A scenario script in a hidden window takes its screenshots where it says; headless it cannot.
printf 'scene RenderSmoke\nwait-for Ground 1\nframes 3\nscreenshot %s\n' "$work/scripted.png" >"$work/shot.script"
"$bin" --offscreen --data-dir "$work/d-script" --assets "$assets" --screen 320x180 --script "$work/shot.script" \
  >"$work/script.out" 2>&1 || fail "scripted screenshot: exit status $?: $(cat "$work/script.out")"
[ "$(be32 "$work/scripted.png" 16)" -eq 320 ] 2>/dev/null || fail "scripted screenshot: no 320-pixel-wide PNG"
"$bin" --headless --data-dir "$work/d-script2" --assets "$assets" --script "$work/shot.script" >"$work/script2.out" 2>&1
grep -q "FAILED line 4: screenshot — no screen to take: run the script with --offscreen" "$work/script2.out" \
  || fail "headless screenshot: $(cat "$work/script2.out")"

"$bin" --offscreen --data-dir "$work/d-bench" --assets "$assets" --scene RenderSmoke --screen 640x360 --bench-frames 20 \
  >"$work/bench.out" 2>&1 || fail "bench: exit status $?"
for wanted in "p50" "p99" "max" "per step" "draw calls" "triangles" "LP_NUM_THREADS"; do
  grep -q "$wanted" "$work/bench.out" || fail "bench: no \"$wanted\" in: $(cat "$work/bench.out")"
done

[ "$failures" -eq 0 ] && echo "render_screenshot: all checks passed"
exit $((failures > 0))
