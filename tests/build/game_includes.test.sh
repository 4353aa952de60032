#!/usr/bin/env bash
# A game script cannot include the libraries the engine wraps: a probe compiled exactly as the
# build compiles a file of src/game (its command from compile_commands.json) fails on each of
# them with "No such file", while the game file itself compiles with that command.
# SQLite's and GL's headers sit in /usr/include itself, so no include path can hide them;
# scripts/check-layers reports those.
set -u
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The compile command of one game source, with the source and the object left as placeholders.
mapfile -t command < <(python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if "/src/game/" in entry["file"]:
        args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        args = ["@OBJ@" if a == entry.get("output") or a.endswith(".o") else a for a in args]
        args = ["@SRC@" if a == entry["file"] or a.endswith(".cpp") else a for a in args]
        print(entry["directory"])
        print(entry["file"])
        print("\n".join(args))
        break
PY
)
[ ${#command[@]} -gt 2 ] || { echo "FAIL: no src/game file in $build/compile_commands.json"; exit 1; }
directory="${command[0]}"
source_file="${command[1]}"
args=("${command[@]:2}")

# compile FILE: runs the game's compile command on FILE; its output goes to $work/out.
compile() {
  local run=()
  for a in "${args[@]}"; do
    case "$a" in
      @SRC@) run+=("$1") ;;
      @OBJ@) run+=("$work/probe.o") ;;
      *) run+=("$a") ;;
    esac
  done
  (cd "$directory" && "${run[@]}") >"$work/out" 2>&1
}

# The game source itself compiles with that command, so a failure below is the header's.
compile "$source_file" || fail "$source_file does not compile with its own command: $(head -5 "$work/out")"

for header in btBulletDynamicsCommon.h SDL.h SDL_mixer.h imgui.h; do
  printf '#include <%s>\n' "$header" >"$work/probe.cpp"
  if compile "$work/probe.cpp"; then
    fail "a game file can include <$header>"
  elif ! grep -q "$header: No such file or directory" "$work/out"; then
    fail "<$header> failed for another reason: $(head -5 "$work/out")"
  fi
done

[ "$failures" -eq 0 ] && echo "game_includes: Bullet, SDL and ImGui are out of a game script's reach"
exit $((failures > 0))
