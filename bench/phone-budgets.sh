#!/usr/bin/env bash
# The phone-class figures, each from whole-binary runs:
#   frame p99 of city level 1 at 1280x720 with shadows, LP_NUM_THREADS=2 and 15;
#   frame p99 of the main menu with LP_NUM_THREADS=2;
#   peak RSS of the windowed city level (/usr/bin/time -v);
#   headless speed on every level, whole process (game seconds / wall seconds);
#   cold start to the first menu frame with an empty shader cache;
#   a headless process's own start and exit (`--help`: loading the program and its libraries).
#
# usage: bench/phone-budgets.sh [BINARY[:ASSETS] ...]
# With several binaries, each figure is measured for each in turn, RUNS times (default 3),
# alternating, and the median is printed: compare an old build with a new one in one sitting.
# Windowed runs use Xvfb when xvfb-run is installed, else SDL's offscreen driver.
set -uo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-3}"
frames="${FRAMES:-300}"
[ $# -gt 0 ] || set -- "$here/build/dev/citycab:$here/assets"

if [ -z "${CITYCAB_BENCH_DISPLAY:-}" ] && command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
  CITYCAB_BENCH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
offscreen=()
[ -n "${DISPLAY:-}" ] || offscreen=(--offscreen)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

bin_of() { echo "${1%%:*}"; }
assets_of() { [[ "$1" == *:* ]] && echo "${1#*:}" || echo "$here/assets"; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }

# p99 THREADS ARGS...: the frame p99 in ms of one windowed bench run.
p99() {
  local threads="$1" target="$2"
  shift 2
  LP_NUM_THREADS="$threads" "$(bin_of "$target")" --assets "$(assets_of "$target")" --data-dir "$(mktemp -d -p "$work")" \
    "${offscreen[@]}" --bench-frames "$frames" "$@" 2>/dev/null | sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p'
}

peak_rss() {
  local target="$1"
  LP_NUM_THREADS=2 /usr/bin/time -v "$(bin_of "$target")" --assets "$(assets_of "$target")" --data-dir "$(mktemp -d -p "$work")" \
    "${offscreen[@]}" --bench-frames "$frames" --autoplay --mode city --level 1 2>&1 >/dev/null |
    sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\)/\1/p' | awk '{ printf "%.1f\n", $1 / 1024 }'
}

# headless MODE LEVEL TARGET: wall seconds of the whole process, and the game seconds it played.
headless() {
  local start end out
  start=$(date +%s%N)
  out=$("$(bin_of "$3")" --assets "$(assets_of "$3")" --data-dir "$(mktemp -d -p "$work")" --headless --log \
    --autoplay --mode "$1" --level "$2" 2>&1)
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(echo "$out" | sed -n 's/.*Autoplay: \([0-9.]*\) s of game time.*/\1/p')"
}

cold_start() {
  local target="$1" start end cache
  cache="$(mktemp -d -p "$work")"
  start=$(date +%s%N)
  MESA_SHADER_CACHE_DIR="$cache" LP_NUM_THREADS=2 "$(bin_of "$target")" --assets "$(assets_of "$target")" \
    --data-dir "$(mktemp -d -p "$work")" "${offscreen[@]}" --bench-frames 1 >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

# The start and exit of a process that does nothing else, in microseconds: what every headless
# run pays before its first frame.
process_start() {
  local start end
  start=$(date +%s%N)
  "$(bin_of "$1")" --help >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

# figure NAME UNIT COMMAND...: runs COMMAND TARGET for every target, RUNS times, alternating.
figure() {
  local name="$1" unit="$2"
  shift 2
  local i t
  for ((i = 0; i < runs; ++i)); do
    for t in "${!targets[@]}"; do "$@" "${targets[$t]}" >>"$work/fig.$t"; done
  done
  local line="$name:"
  for t in "${!targets[@]}"; do
    line+="  $(median <"$work/fig.$t") $unit ($(paste -sd/ "$work/fig.$t"))"
    rm -f "$work/fig.$t"
  done
  echo "$line"
}

city_p99() { p99 "$1" "$2" --autoplay --mode city --level 1; }
menu_p99() { p99 2 "$1"; }

targets=("$@")
echo "phone budgets: ${targets[*]}; median of $runs, $frames frames, display ${DISPLAY:-offscreen}"
figure "city level 1 p99, LP_NUM_THREADS=2 (goal <= 16.7)" ms city_p99 2
figure "main menu p99, LP_NUM_THREADS=2 (goal <= 10)" ms menu_p99
figure "city level 1 p99, LP_NUM_THREADS=15" ms city_p99 15
figure "peak RSS, windowed city level 1 (goal <= 120)" MB peak_rss
figure "cold start to the first menu frame (goal <= 250)" ms cold_start
figure "headless process start and exit (--help)" us process_start

# Headless: every level, each target in turn; the game seconds come from the first target that
# reports them (the runs are deterministic, so every build plays the same seconds).
for mode_level in city:{1..10} challenge:{1..5}; do
  mode="${mode_level%%:*}" level="${mode_level#*:}"
  line="headless $mode level $level (goal >= 1000x):"
  game=""
  declare -A wall=()
  for ((i = 0; i < runs; ++i)); do
    for t in "${!targets[@]}"; do
      read -r us seconds <<<"$(headless "$mode" "$level" "${targets[$t]}")"
      wall[$t]+="$us "
      [ -n "$game" ] || game="$seconds"
    done
  done
  for t in "${!targets[@]}"; do
    us=$(echo ${wall[$t]} | tr ' ' '\n' | median)
    line+="  $(awk -v g="${game:-0}" -v u="$us" 'BEGIN { printf "%.0fx (%.0f ms)", (u > 0 ? g / (u / 1e6) : 0), u / 1000 }')"
  done
  echo "$line, ${game:-?} s of game time"
  unset wall
done
