#!/usr/bin/env bash
# A headless run never loads SDL2 or SDL2_mixer (nor what they bring: X11, Wayland, PulseAudio,
# FluidSynth...): they are most of a process's start-up, and a headless level is over in tens
# of milliseconds. A windowed run loads both when it opens its window and its sound device.
source "$(dirname "$0")/harness.sh"

# loaded ARGS...: the shared objects the dynamic loader opened for one run.
loaded() { LD_DEBUG=files "$bin" --data-dir "$work/data-$#" "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*generating link map.*/\1/p'; }

headless=$(loaded --headless --seconds 1)
windowed=$(loaded --offscreen --bench-frames 1)
if ! grep -q 'libSDL2-2' <<<"$windowed"; then
  echo "the loader reports nothing here (an emulated build?): skipped"
  exit 0
fi
grep -q 'libSDL2_mixer' <<<"$windowed" || fail "the windowed run did not load SDL2_mixer for its sound"
if grep -E 'libSDL2|libasound|libpulse|libX11' <<<"$headless"; then fail "the headless run loaded the libraries above"; fi

[ "$failures" -eq 0 ] && echo "headless_libraries: all checks passed"
exit $((failures > 0))
