#!/usr/bin/env bash
# "Next level" in the HUD of a city level sends the player back through the menu straight to
# the garage, once: a later return to the menu in that run shows the main menu. The HUD is played
# from its prefab in a small scene of this test's own, on a copy of the game's assets.
source "$(dirname "$0")/harness.sh"

cp -r "$(dirname "$0")/../../assets" "$work/assets"
cat >"$work/assets/scenes/NextLevelProbe.scene.json" <<'JSON'
{"name": "NextLevelProbe", "objects": [
  {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                       {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
  {"prefab": "prefabs/hud/HUD.json", "name": "HUD"}
]}
JSON

cat >"$work/next.script" <<'SCRIPT'
# A first run, then a city level 1 that was won.
scene MainMenu
frames 1
press Consent/Dialog/Yes
pref-set "ModeSelection" 0
scene NextLevelProbe
frames 1
call HUD HudController.NextLevel
frames 2
expect-scene MainMenu
expect-pref "CurrentLevel" 2
frames 1
expect-active Menu/Garage true
expect-active Showroom true
expect-active Menu/MainMenu false
# Back to the menu screen, then the menu loads again: the main menu, not the garage.
press Menu/Garage/Back
expect-active Menu/MainMenu true
scene MainMenu
frames 2
expect-active Menu/MainMenu true
expect-active Menu/Garage false
expect-active Showroom false
SCRIPT
"$bin" --headless --data-dir "$work/d" --assets "$work/assets" --log --script "$work/next.script" >"$work/out" 2>&1 \
  || fail "next level: $(grep FAILED "$work/out" || tail -3 "$work/out")"

[ "$failures" -eq 0 ] && echo "menu_next_level: all checks passed"
exit $((failures > 0))
