#!/usr/bin/env bash
# A challenge level chosen in the menu loads the stunt scene behind the loading screen. Until
# the stunt scene is in the assets, the request is checked in the log and the loading screen
# must give the menu back instead of hanging.
source "$(dirname "$0")/harness.sh"
assets="$(dirname "$0")/../../assets"

cat >"$work/challenge.script" <<'SCRIPT'
scene MainMenu
frames 1
press Consent/Dialog/Yes
pref-set "LevelUnlocked_Challenge" 2
pref-set "ModeSelection" 1
active Menu/MainMenu false
active Menu/ChallengeLevels true
frames 1
press Menu/ChallengeLevels/Levels/Level_2
expect-active Menu/Loading true
expect-pref "CurrentLevel_Challenge" 2
frames 10
SCRIPT
if ls "$assets/scenes" | grep -qi '^gameplay_stunt\.scene\.json$'; then
  printf 'expect-scene GamePlay_stunt\nexpect-analytics "User_Started_LevelNo_2"\n' >>"$work/challenge.script"
else
  printf 'expect-scene MainMenu\nexpect-active Menu/Loading false\nexpect-log "could not be loaded"\n' >>"$work/challenge.script"
fi
"$bin" --headless --data-dir "$work/d" --log --script "$work/challenge.script" >"$work/out" 2>&1 \
  || fail "challenge level 2: $(tail -1 "$work/out")"
grep -q "loading GamePlay_stunt for level 2" "$work/out" || fail "no request for the stunt scene in the log"

[ "$failures" -eq 0 ] && echo "menu_stunt_load: all checks passed"
exit $((failures > 0))
