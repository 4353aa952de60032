#!/usr/bin/env bash
# Speaks the two lines of the opening phone call with espeak-ng into assets/sounds/ as WAV
# files (mono, 22050 Hz, 16-bit, like the synthesised clips). The files are committed; run this
# again only when a line changes (the texts are StartingCutScene's kCustomerLine/kDriverLine).
#     tools/make-voice-lines.sh [OUT_DIR]
set -euo pipefail
out="${1:-$(dirname "$0")/../assets/sounds}"
command -v espeak-ng >/dev/null || { echo "make-voice-lines: needs espeak-ng (apt-get install espeak-ng)" >&2; exit 1; }
mkdir -p "$out"
# The customer: a higher, brighter voice; the driver: a lower, slower one.
espeak-ng -v en-us+f3 -s 155 -p 60 -w "$out/voice_customer_call.wav" "Hello Captain! Can you pick me from my location?"
espeak-ng -v en-us+m3 -s 145 -p 40 -w "$out/voice_driver_reply.wav" "Yeah Sure! I'll be there as soon as possible."
echo "make-voice-lines: wrote $out/voice_customer_call.wav and $out/voice_driver_reply.wav"
