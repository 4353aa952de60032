#!/usr/bin/env bash
# The built-in driver plays city level 9 (ram the getaway car) in a hidden window while the
# mixer's output is recorded at the game's pace: the engine's pitch spans its revs on one
# uninterrupted voice, the rams thump, and the level's music is never silent. (That each track
# runs over a minute without repeating is checked on the decoded tracks by MusicTracksTest.)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # Mesa's driver, as in render_screenshot
source "$(dirname "$0")/harness.sh"
wav="$work/level9.wav"
"$bin" --offscreen --data-dir "$work/d" --autoplay --mode city --level 9 --seconds 40 --screen 160x90 \
  --audio-capture "$wav" --log >"$work/out" 2>&1 || fail "exit status $?: $(tail -5 "$work/out")"

# The game's 40 s, give or take the few mixer buffers (23 ms each) a busy machine lets through
# between a catch-up and the pause that ends it.
recorded=$(sed -n 's/.*Audio capture: \([0-9.]*\) s recorded.*/\1/p' "$work/out")
awk -v s="${recorded:-0}" 'BEGIN { exit !(s >= 39.95 && s <= 40.3) }' || fail "wanted 40 s recorded, got ${recorded:-none}"
hum=$(grep "Audio clip engine_running:" "$work/out")
[[ "$hum" =~ ,\ 1\ starts\ at\ most\ on\ one\ source,\ pitch\ ([0-9.]+)\ to\ ([0-9.]+) ]] \
  || fail "the engine hum restarted or did not play: $hum"
awk -v lo="${BASH_REMATCH[1]:-0}" -v hi="${BASH_REMATCH[2]:-0}" 'BEGIN { exit !(lo <= 0.75 && hi >= 1.3) }' \
  || fail "the engine's pitch should span idle to high revs: $hum"
thump=$(grep "Audio clip crash_thump:" "$work/out")
[[ "$thump" =~ crash_thump:\ ([1-9][0-9]*)\ plays ]] || fail "no crash thump while ramming: ${thump:-none}"

python3 - "$wav" >"$work/wav" 2>&1 <<'PY' || fail "the recording: $(cat "$work/wav")"
import array, math, sys, wave
w = wave.open(sys.argv[1])
rate, frames = w.getframerate(), w.getnframes()
samples = array.array("h")
samples.frombytes(w.readframes(frames))
left = samples[0::w.getnchannels()]
quiet = []
for second in range(1, frames // rate):  # the first second fades the music in
    window = left[second * rate:(second + 1) * rate]
    if math.sqrt(sum(s * s for s in window) / len(window)) < 300:
        quiet.append(second)
if quiet:
    sys.exit(f"silent seconds: {quiet}")
PY

"$bin" --headless --audio-capture "$work/x.wav" --seconds 1 >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q "needs a window" "$work/err" || fail "--audio-capture with --headless: wanted exit 2 and one error line"

[ "$failures" -eq 0 ] && echo "audio_capture: all checks passed"
exit $((failures > 0))
