#!/usr/bin/env bash
# Malformed files and arguments: each gives one error line on stderr naming what is wrong, and
# exit status 2, never a crash, a hang or a read without end.
. "$(dirname "$0")/harness.sh"

assets="$work/assets"
mkdir -p "$assets/scenes" "$assets/prefabs" "$work/outside"
scene() { printf '%s' "$2" >"$assets/scenes/$1.scene.json"; }
prefab() { printf '%s' "$2" >"$assets/prefabs/$1.json"; }
script() { printf '%s\n' "$2" >"$work/$1.script"; }

scene HugeNumber '{"objects": [{"name": "A", "position": [1e400, 0, 0]}]}'
scene NumberName '{"name": 7, "objects": []}'
scene NumberObjectName '{"objects": [{"name": 7}]}'
scene FloatOverflow '{"objects": [{"name": "A", "scale": [1e300, 1, 1]}]}'
prefab HugeNumber '{"name": "P", "rotation": [0, -1e400, 0]}'
scene HugePrefab '{"objects": [{"prefab": "prefabs/HugeNumber.json"}]}'
scene DeviceFile '{"objects": [{"prefab": "/dev/zero"}]}'
scene DotDot '{"objects": [{"prefab": "../outside/Secret.json"}]}'
printf '{"name": "Secret"}' >"$work/outside/Secret.json"
ln -s "$work/outside" "$assets/prefabs/link"
scene LinkOut '{"objects": [{"prefab": "prefabs/link/Secret.json"}]}'
scene FolderPrefab '{"objects": [{"prefab": "prefabs"}]}'
python3 - "$assets/scenes" <<'PY'
import sys
folder = sys.argv[1]
deep = 100000
with open(f"{folder}/DeepChildren.scene.json", "w") as f:
    f.write('{"objects": [' + '{"children": [' * deep + '{}' + ']}' * deep + ']}')
with open(f"{folder}/DeepArray.scene.json", "w") as f:
    f.write('{"objects": [{"position": ' + '[' * 200000 + ']' * 200000 + '}]}')
objects = '{"name": "A", "children": [' * 70 + '{}' + ']}' * 70
with open(f"{folder}/DeepObjects.scene.json", "w") as f:
    f.write('{"objects": [' + objects + ']}')
PY
script WaitHuge 'wait 1e999'
script WaitTiny 'wait 1e-400'
script FramesHuge 'frames 99999999999'
mkdir -p "$work/loop" && ln -s "$work/loop/b" "$work/loop/a" && ln -s "$work/loop/a" "$work/loop/b"
long="$work/$(head -c 300 /dev/zero | tr '\0' x)"

# name | expected words on stderr | arguments
cases=(
  "number outside double range|HugeNumber.scene.json|--scene HugeNumber"
  "non-string scene name|NumberName.scene.json: name: expected a string|--scene NumberName"
  "non-string object name|name: expected a string|--scene NumberObjectName"
  "number outside float range|scale: expected an array of 3 numbers|--scene FloatOverflow"
  "prefab number outside double range|prefab \"prefabs/HugeNumber.json\": malformed JSON|--scene HugePrefab"
  "prefab from a device|prefab \"/dev/zero\": an absolute path|--scene DeviceFile"
  "prefab out of the asset folder|leads out of the asset folder|--scene DotDot"
  "prefab through a link out|leads out of the asset folder|--scene LinkOut"
  "prefab that is a folder|not a regular file|--scene FolderPrefab"
  "100000 nested children|nested deeper than|--scene DeepChildren"
  "200000-deep array|nested deeper than|--scene DeepArray"
  "objects nested 70 deep|objects nested more than 64 deep|--scene DeepObjects"
  "script wait 1e999|line 1: wait argument 1 must be seconds|--script $work/WaitHuge.script"
  "script wait 1e-400|line 1: wait argument 1 must be seconds|--script $work/WaitTiny.script"
  "script frames overflow|line 1: frames argument 1 must be a frame count|--script $work/FramesHuge.script"
  "script path too long|File name too long|--script $long"
  "script path in a link loop|Too many levels of symbolic links|--script $work/loop/a/x.script"
  "seconds nan|--seconds: expected a finite number|--seconds nan"
  "dpi nan|--dpi: expected a finite number|--dpi nan"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name wanted args <<<"$row"
  # shellcheck disable=SC2086
  timeout 60 "$bin" --headless --data-dir "$work/data" --assets "$assets" $args >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "$name: exit status $status, wanted 2 ($(head -c 300 "$work/err"))"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: wanted one error line, got: $(head -c 600 "$work/err")"
  grep -q '^citycab: error: ' "$work/err" || fail "$name: not an error line: $(head -c 300 "$work/err")"
  grep -qF -- "$wanted" "$work/err" || fail "$name: wanted \"$wanted\" in: $(head -c 300 "$work/err")"
done

exit $((failures > 0))
