#!/usr/bin/env python3
"""Writes the game's procedural textures into assets/textures/ as small PNGs.

Standard library only (zlib, struct), and deterministic: running it twice gives the same
bytes, so the files can be committed and regenerated without noise. Materials and UI images
multiply these by their own colour, so UI sprites are drawn near white and keep their tint.

    python3 tools/make-textures.py [asset dir]
"""
import math
import os
import struct
import sys
import zlib

# The taxi paints the vehicle manager cycles through (GamePlay's VehicleManagerController
# atvTexture list, applied to the TaxiPaint material), as base colour and stripe colour.
TAXI_PAINTS = {
    "taxi_1": ((250, 200, 30), (30, 30, 30)),
    "taxi_2": ((240, 240, 235), (200, 30, 30)),
    "taxi_3": ((40, 90, 200), (245, 245, 245)),
    "taxi_4": ((40, 160, 80), (250, 220, 60)),
    "taxi_5": ((220, 60, 40), (250, 250, 250)),
    "taxi_6": ((30, 30, 34), (250, 190, 20)),
}

# The sprites the HUD prefab names (assets/prefabs/hud/HUD.json); "MiniMap" is a camera's
# render target, not a file.
HUD_SPRITES = [
    "brake_pedal", "button", "button_video", "camera", "coin_bar", "coin_counter", "damage_fill",
    "damage_frame", "danger_alarm", "danger_calm", "danger_overlay", "dialog_complete", "dialog_fail",
    "dialog_objective", "dialog_pause", "dialog_rate", "fail_icon", "fuel_fill", "fuel_frame",
    "gas_pedal", "loading_background", "pause", "ring_counter", "screen_fuel_ended",
    "screen_time_over", "steer_left", "steer_right", "stunt_counter", "task_panel", "timer_panel",
]
# Bars are filled by their fill amount: square ends so a part-filled bar does not look rounded off.
SQUARE_SPRITES = {"fuel_fill", "damage_fill", "loading_background", "danger_overlay"}
# Round buttons.
ROUND_SPRITES = {"pause", "camera"}


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for p in row:
            raw.extend(p)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def noise(x, y, seed):
    """A repeatable hash in 0..1 (no random module: the same bytes on every run)."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def clamp(v):
    return max(0, min(255, int(round(v))))


def taxi(base, stripe, size=64):
    # A checker band across the middle, a darker sill at the bottom.
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if 26 <= y < 38:
                checker = ((x // 6) + ((y - 26) // 6)) % 2 == 0
                c = stripe if checker else base
            elif y >= 56:
                c = tuple(v * 0.7 for v in base)
            else:
                c = base
            shade = 0.96 + 0.04 * noise(x, y, 7)
            row.append((clamp(c[0] * shade), clamp(c[1] * shade), clamp(c[2] * shade), 255))
        rows.append(row)
    return rows


def asphalt(size=128):
    # Grey grain that tiles (the noise wraps at the edges), near white: the material colour darkens it.
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            grain = noise(x % size, y % size, 3)
            speck = 1.15 if noise(x, y, 11) > 0.97 else 1.0
            v = (170 + 60 * grain) * speck
            row.append((clamp(v), clamp(v), clamp(v * 1.02), 255))
        rows.append(row)
    return rows


def panel(radius, size=64, border=3):
    """A near-white rounded panel with a soft darker rim; `radius` in pixels (size/2: a disc)."""
    rows = []
    half = size / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            # Signed distance to the rounded rectangle, negative inside.
            px, py = abs(x + 0.5 - half), abs(y + 0.5 - half)
            qx, qy = px - (half - radius), py - (half - radius)
            outside = math.hypot(max(qx, 0), max(qy, 0))
            d = outside + min(max(qx, qy), 0) - radius
            alpha = max(0.0, min(1.0, 0.5 - d))
            rim = 0.78 if d > -border else 1.0
            light = 1.0 - 0.12 * (y / size)  # a touch of top light
            v = 255 * rim * light
            row.append((clamp(v), clamp(v), clamp(v), clamp(255 * alpha)))
        rows.append(row)
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets")
    out = os.path.join(assets, "textures")
    os.makedirs(os.path.join(out, "ui"), exist_ok=True)
    images = {name: taxi(*colors) for name, colors in TAXI_PAINTS.items()}
    images["asphalt"] = asphalt()
    for name in HUD_SPRITES:
        radius = 32 if name in ROUND_SPRITES else 0.5 if name in SQUARE_SPRITES else 12
        images["ui/" + name] = panel(radius)
    total = 0
    for name, pixels in sorted(images.items()):
        data = png(len(pixels[0]), len(pixels), pixels)
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(data)
        total += len(data)
    print(f"{len(images)} textures, {total} bytes in {out}")


if __name__ == "__main__":
    main()
