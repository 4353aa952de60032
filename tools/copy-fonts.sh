#!/usr/bin/env bash
# Copies the UI's font into assets/fonts from Debian's fonts-dejavu-core, with its licence.
# DejaVu Sans covers Latin-1 and far beyond; the atlas takes Latin-1 and a little punctuation.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/assets/fonts"
src=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
cp "$src/DejaVuSans.ttf" "$out/DejaVuSans.ttf"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/DejaVuSans.LICENSE"
