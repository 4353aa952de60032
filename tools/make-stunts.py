#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay_stunt.scene.json: the challenge mode's five stunt courses.

Run from anywhere: python3 tools/make-stunts.py [--check]. The courses are laid out by
tools/stunt/course.py; this file says what each level is made of. --check only compares the
generated scene with the committed one (exit 1 when they differ).
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "stunt"))
from course import Course, LINE_LIFT, r2, vec  # noqa: E402
from scenejson import dumps  # noqa: E402

RINGS_PER_LEVEL = 8   # the HUD has one ring total for every level
COINS_PER_LEVEL = 20  # and one coin total
DECK = 40.0           # the courses hang this high in the sky
LEVEL_SPACING = 1200.0
INTRO_SECONDS = 3.8   # the fly-over ends just before the intro hands over the controls

TEXTS = [
    "Warm up: hold the gas over the ramp, fly through the rings and cross the finish line.",
    "Two jumps and two bends. Brake for the corners, then full speed at the ramps!",
    "An S-bend, a climb and a jump up high. Mind the drop on the way down.",
    "Four jumps, one of them off a cliff. Slow down for the bends or you are off the edge.",
    "The final course: hairpins, a long climb and five jumps. Every ring, then the fireworks.",
]


# -- the five courses ------------------------------------------------------------------------
def level_1(c):
    c.straight(40, 80)
    c.ring()
    c.coin_line()
    c.straight(90, 80)
    c.ring(-45)
    c.checkpoint()
    c.jump(10, 75)
    c.checkpoint(-20)
    c.ring(-30)
    c.coin_line(ahead=-25)
    c.straight(80, 80)
    c.ring(-40)
    c.coin_line(ahead=-75)
    c.ring()
    c.coin_line()
    c.straight(100, 70)
    c.ring(-50)
    c.finish_line(70)


def level_2(c):
    c.straight(40, 85)
    c.ring()
    c.coin_line()
    c.straight(100, 85)
    c.ring(-40)
    c.jump(12, 80, after=55)
    c.checkpoint(-20)
    c.bend(90, 60, 55)
    c.ring()
    c.coin_line()
    c.straight(100, 70)
    c.straight(30, 55)
    c.bend(-90, 60, 55)
    c.checkpoint()
    c.coin_line()
    c.straight(90, 85)
    c.ring(-50)
    c.straight(40, 85)
    c.jump(12, 80, after=70)
    c.coin_line(ahead=-15)
    c.straight(80, 70)
    c.ring(-40)
    c.finish_line(70)


def level_3(c):
    c.straight(40, 90)
    c.ring()
    c.coin_line()
    c.straight(100, 90)
    c.jump(13, 85, after=55)
    c.checkpoint(-20)
    c.straight(20, 55)
    c.bend(60, 55, 55)
    c.ring()
    c.straight(30, 55)
    c.bend(-60, 55, 55)
    c.coin_line()
    c.straight(40, 60)
    c.slope(100, 12, 60)
    c.checkpoint()
    c.straight(110, 85)
    c.ring(-50)
    c.jump(11, 80, after=55)
    c.ring(-20)
    c.coin_line(ahead=-18)
    c.straight(20, 55)
    c.slope(100, -12, 50)
    c.checkpoint()
    c.coin_line()
    c.straight(80, 70)
    c.ring(-40)
    c.finish_line(70)


def level_4(c):
    c.straight(40, 90)
    c.ring()
    c.coin_line()
    c.straight(100, 90)
    c.jump(12, 85, after=55)
    c.checkpoint(-20)
    c.bend(90, 55, 55)
    c.coin_line()
    c.straight(100, 85)
    c.ring(-50)
    c.jump(12, 80, after=55)
    c.bend(-90, 55, 55)
    c.checkpoint()
    c.straight(20, 60)
    c.slope(110, 15, 60)
    c.coin_line()
    c.straight(110, 90)
    c.ring(-40)
    # Off the cliff: the landing deck lies ten metres below the lip's deck.
    c.jump(10, 80, drop=10, after=55)
    c.checkpoint(-20)
    c.bend(45, 55, 55)
    c.bend(-45, 55, 55)
    c.straight(110, 85)
    c.jump(12, 80, after=70)
    c.coin_line(ahead=-20)
    c.straight(60, 70)
    c.finish_line(70)


def level_5(c):
    c.straight(40, 95)
    c.ring()
    c.coin_line(count=4)
    c.straight(100, 95)
    c.jump(13, 85, after=55)
    c.checkpoint(-20)
    c.straight(20, 50)
    c.bend(180, 45, 50)
    c.coin_line(count=4)
    c.straight(100, 85)
    c.jump(12, 80, after=50)
    c.straight(20, 50)
    c.bend(-180, 45, 50)
    c.checkpoint()
    c.coin_line(count=4)
    c.straight(40, 60)
    c.slope(140, 22, 60)
    c.straight(110, 90)
    c.jump(12, 85, after=60)
    c.ring(-20)
    c.straight(60, 90)
    c.jump(10, 80, drop=12, after=55)
    c.checkpoint(-20)
    c.bend(60, 50, 55)
    c.bend(-60, 50, 55)
    c.coin_line(count=4)
    c.straight(110, 90)
    c.jump(12, 85, after=70)
    c.coin_line(count=4, ahead=-20)
    c.straight(60, 70)
    c.finish_line(70)


LEVELS = [level_1, level_2, level_3, level_4, level_5]


# -- scene objects ---------------------------------------------------------------------------
def hud_ref(component):
    return {component: {"hud": "/HUD"}}


def level_object(number, course, text):
    rings = [{"name": f"RingGate_{k}", "position": vec(p), "children": [
        {"prefab": "prefabs/collectibles/Ring.json", "overrides": hud_ref("RingPickup")}]}
        for k, p in enumerate(course.rings)]
    coins = [{"name": f"Coin_{k}", "prefab": "prefabs/collectibles/Coin.json", "position": vec(p),
              "overrides": hud_ref("CoinPickup")} for k, p in enumerate(course.coins)]
    checkpoints = [{"name": f"Checkpoint_{k}", "prefab": "prefabs/collectibles/Checkpoint.json", "position": vec(p),
                    "rotation": [0, r2(yaw), 0]} for k, (p, yaw) in enumerate(course.checkpoints)]
    start, start_yaw = course.start
    return {
        "name": f"Level_{number}", "active": False,
        "components": [{"type": "LevelModel", "stuntLevel": True, "customerCount": 1, "levelText": text}],
        "children": [
            {"name": "Start", "position": vec([start[0], start[1] + 0.5, start[2]]), "rotation": [0, r2(start_yaw), 0]},
            {"name": "Pickups", "children": []},
            {"name": "Dropoffs", "children": []},
            {"name": "ChaseStart"},
            {"name": "Track", "children": course.track},
            {"name": "Rings", "children": rings},
            {"name": "Checkpoints", "children": checkpoints},
            {"name": "Coins", "children": coins},
            {"name": "Finish", "prefab": "prefabs/collectibles/StuntFinish.json", "position": vec(course.finish)},
            {"name": "RacingLine", "components": [
                {"type": "RacingLine", "points": course.line, "speeds": course.speeds}]},
            {"name": "FallVolumes", "children": fall_volumes(course)},
            *intro(course),
        ],
    }


def fall_volume(name, centre, width, depth, yaw=0.0):
    # The prefab's trigger is 40 x 6 x 40 m; scaling it covers any area.
    return {"name": name, "prefab": "prefabs/world/FallVolume.json", "position": vec(centre),
            "rotation": [0, r2(yaw), 0], "scale": [r2(width / 40), 1, r2(depth / 40)]}


def fall_volumes(course):
    """A net under the whole course, 15 m below its lowest deck, and one in every gap."""
    xs = [p[0] for p in course.points]
    zs = [p[2] for p in course.points]
    margin = 80
    net = fall_volume("Net", [(min(xs) + max(xs)) / 2, course.low - 15, (min(zs) + max(zs)) / 2],
                      max(xs) - min(xs) + 2 * margin, max(zs) - min(zs) + 2 * margin)
    gaps = [fall_volume(f"Gap_{k}", g["centre"], g["size"][0], g["size"][1], g["yaw"])
            for k, g in enumerate(course.falls)]
    return [net, *gaps]


def intro(course):
    """The fly-over: a rig carrying the stunt intro (and with it the overhead camera) glides from
    the finish back over the course to the start while the intro runs. It lives in the level, so
    the level being played is the one flown over."""
    path = list(reversed(course.points[::max(1, len(course.points) // 12)] + [course.points[-1]]))
    path = [p for p in path if p[2] <= course.finish[2] + 1] + [course.points[0]]
    length = sum(math.dist(a, b) for a, b in zip(path, path[1:]))
    return [
        {"name": "FlyOverPath", "children": [{"name": f"Waypoint_{k}", "position": vec(p)} for k, p in enumerate(path)]},
        {"name": "Intro", "components": [
            {"type": "PathMover", "path": "../FlyOverPath", "speed": r2(length / INTRO_SECONDS), "orientToPath": False}],
         "children": [
            # The prefab's camera hangs 60 m over and 40 m behind the intro object; lower it to
            # 35 m over and 30 m behind the rig.
            {"prefab": "prefabs/cutscenes/StuntIntro.json", "position": [0, -25, 10], "overrides": {
                "StuntIntroCutScene": {"controls": "/HUD/GameControls", "map": "/HUD/MapPanel",
                                  "timeBar": "/HUD/Gauges/Timer"}}}]},
    ]


def build_levels():
    levels = []
    for n, (make, text) in enumerate(zip(LEVELS, TEXTS), start=1):
        course = Course([(n - 1) * LEVEL_SPACING, DECK, 0.0])
        make(course)
        assert len(course.rings) == RINGS_PER_LEVEL, f"level {n} has {len(course.rings)} rings"
        assert len(course.coins) == COINS_PER_LEVEL, f"level {n} has {len(course.coins)} coins"
        levels.append((n, course, text))
    return levels


def scene(levels):
    return {"name": "GamePlay_stunt", "objects": [
        {"name": "Delegates", "components": [
            {"type": "GameDelegates"}, {"type": "LevelDelegates"}, {"type": "SoundDelegate"},
            {"type": "VehicleDelegates"}]},
        {"prefab": "prefabs/hud/HUD.json", "overrides": {
            "HudController": {"miniMap": "/MiniMap", "levelController": "/LevelController", "dashboard": "/Dashboard",
                               "totalRings": RINGS_PER_LEVEL, "totalCoins": COINS_PER_LEVEL}}},
        {"name": "CollectedBars", "components": [{"type": "CollectedBarsAtStart", "coins": True, "rings": True}]},
        {"name": "GameManager", "components": [
            {"type": "GameManagerController", "isTesting": False, "testLevel": 1, "miniMap": "/MiniMap"}]},
        {"name": "Sun", "position": [0, 40, 0], "rotation": [50, -30, 0], "components": [
            {"type": "Light", "intensity": 1.1, "shadows": 2}]},
        {"name": "MiniMap", "position": [0, 60, 0], "rotation": [90, 0, 0], "components": [
            {"type": "MiniMap"}, {"type": "Camera", "targetTexture": "MiniMap", "depth": -1, "farClip": 200}]},
        {"prefab": "prefabs/audio/SoundController.json"},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 5, -8], "components": [
            {"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 800, "depth": 0, "sky": True},
            {"type": "FollowCamera", "height": 1.9, "distance": 5.8, "lookHeight": 1.4}],
         "children": [
            {"prefab": "prefabs/collectibles/CameraFireworks.json"},
            {"name": "GuidanceArrow", "active": False, "position": [0, 0.7, 7], "scale": [1.6, 1, 1.6],
             "components": [
                {"type": "MeshRenderer", "mesh": "arrow", "material": "GuidanceArrow", "color": [1.0, 0.35, 0.1]},
                {"type": "GuidanceArrow"}]}]},
        {"name": "Dashboard", "components": [{"type": "Dashboard"}]},
        {"name": "FadeCanvas", "components": [
            {"type": "Canvas", "sortingOrder": 20, "scaleWithScreen": True, "referenceWidth": 1280,
             "referenceHeight": 720}],
         "children": [
            {"name": "FadeImage", "active": False, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [0, 0, 0], "alpha": 0.85, "raycastTarget": True}]}]},
        # Far below every course: whatever slips past a level's own net still ends the run.
        {"name": "Sky", "children": [
            fall_volume("Valley", [LEVEL_SPACING * 2, 0, 600], LEVEL_SPACING * 5 + 1000, 2400)]},
        {"name": "LevelController", "components": [
            {"type": "LevelController", "isTesting": False, "testLevel": 1, "fadeImage": "/FadeCanvas/FadeImage"}],
         "children": [level_object(n, course, text) for n, course, text in levels]},
        {"name": "VehicleManager", "components": [
            {"type": "VehicleManagerController", "followCamera": "/MainCamera", "dashboardInputs": "/Dashboard",
             "arrow": "/MainCamera/GuidanceArrow",
             "vehicles": ["Templates/PlayerTaxi", None, None, None, "ChaseVehicles/CriminalCar",
                          "ChaseVehicles/PoliceCar"],
             "paintMaterial": "TaxiPaint", "paintTextures": ["taxi_1", "taxi_2", "taxi_3", "taxi_4", "taxi_5", "taxi_6"],
             "paintModels": ["taxi_compact", "taxi_saloon", "taxi_van", "taxi_sports", "taxi_suv", "taxi_limo"],
             "paintColors": [[1, 0.8, 0.1], [0.2, 0.45, 0.9], [0.85, 0.15, 0.15], [0.15, 0.7, 0.3], [0.95, 0.95, 0.95],
                             [0.1, 0.1, 0.12]]}],
         "children": [
            {"name": "Templates", "children": [{"prefab": "prefabs/vehicles/PlayerTaxi.json"}]},
            {"name": "ChaseVehicles", "children": [
                {"prefab": "prefabs/vehicles/CriminalCar.json"}, {"prefab": "prefabs/vehicles/PoliceCar.json"}]}]},
    ]}


def summary(levels):
    for n, c, _ in levels:
        length = sum(math.dist(a, b) for a, b in zip(c.points, c.points[1:]))
        jumps = sum(1 for t in c.track if t["name"].startswith("Landing"))
        print(f"Level_{n}: {length:.0f} m, {jumps} jumps, {len(c.rings)} rings, {len(c.checkpoints)} checkpoints, "
              f"{len(c.coins)} coins, {len(c.line)} line points, lowest deck {c.low:.1f} m", file=sys.stderr)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "assets", "scenes", "GamePlay_stunt.scene.json")
    levels = build_levels()
    text = dumps(scene(levels)) + "\n"
    if "--check" in sys.argv:
        with open(target) as f:
            same = f.read() == text
        print("GamePlay_stunt.scene.json is " + ("up to date" if same else "out of date"))
        return 0 if same else 1
    with open(target, "w") as f:
        f.write(text)
    summary(levels)
    return 0


if __name__ == "__main__":
    sys.exit(main())
