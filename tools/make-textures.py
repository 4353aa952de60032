#!/usr/bin/env python3
"""Writes the game's procedural textures into assets/textures/ as small PNGs.

Standard library only (zlib, struct), and deterministic: running it twice gives the same
bytes, so the files can be committed and regenerated without noise. Materials and UI images
multiply these by their own colour, so UI sprites are drawn near white and keep their tint;
the few the menus draw untinted (background, panels, coins) carry their own colours.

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
# The HUD's icons (pause, camera, steering, pedals, horn, reset, the fail reasons) are drawn by
# tools/make-icons.py; these are its panels and bars.
HUD_SPRITES = [
    "button", "button_video", "coin_bar", "coin_counter", "damage_fill",
    "damage_frame", "danger_alarm", "danger_calm", "danger_overlay", "dialog_complete", "dialog_fail",
    "dialog_objective", "dialog_pause", "dialog_rate", "fuel_fill", "fuel_frame",
    "loading_background", "ring_counter", "screen_fuel_ended",
    "screen_time_over", "stunt_counter", "task_panel", "timer_panel",
]
# Bars are filled by their fill amount: square ends so a part-filled bar does not look rounded off.
SQUARE_SPRITES = {"fuel_fill", "damage_fill", "loading_background", "danger_overlay"}
# Round buttons: none left here (the icons are drawn by make-icons.py).
ROUND_SPRITES = set()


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


def rounded_rect(x, y, width, height, radius):
    """Signed distance from (x, y) to a rounded rectangle filling width x height, negative inside."""
    qx = abs(x - width / 2.0) - (width / 2.0 - radius)
    qy = abs(y - height / 2.0) - (height / 2.0 - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def coverage(d):
    """How much of a pixel a shape covers, from its signed distance: a one-pixel soft edge."""
    return max(0.0, min(1.0, 0.5 - d))


def panel(radius, size=64, border=3):
    """A near-white rounded panel with a soft darker rim; `radius` in pixels (size/2: a disc)."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = rounded_rect(x + 0.5, y + 0.5, size, size, radius)
            alpha = coverage(d)
            rim = 0.78 if d > -border else 1.0
            light = 1.0 - 0.12 * (y / size)  # a touch of top light
            v = 255 * rim * light
            row.append((clamp(v), clamp(v), clamp(v), clamp(255 * alpha)))
        rows.append(row)
    return rows


# --- Menu sprites (MainMenu scene, prefabs/menus) and the destination marker -------------------
# The engine stretches every UI image over its rect (no nine-slicing), so each sprite is drawn
# in the proportions of the rect it mostly fills, at about its on-screen size: textures have no
# mipmaps, and a much larger one would shimmer when drawn small.
# The pictures of the main menu's first frame (background, button, coin bar, panel) are all a size
# that is no power of two either way: a software rasteriser compiles a shader for each kind of
# texture it samples, and whether a side is a power of two counts in that kind, so one kind
# spares the first frame three compiles.

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def smoothstep(edge0, edge1, v):
    t = max(0.0, min(1.0, (v - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def gradient(stops, t):
    """The colour at t along stops, a list of (position, colour) in increasing position."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


def over(top, bottom):
    """top (r, g, b, a 0..1) composited over bottom (same form)."""
    a = top[3] + bottom[3] * (1 - top[3])
    if a <= 0:
        return (top[0], top[1], top[2], 0.0)  # keep a colour under clear pixels: no dark fringes
    rgb = [(top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / a for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], a)


def draw(width, height, shade, samples=1):
    """Rows of pixels from shade(x, y) -> (r, g, b, a 0..1) at pixel-space points, averaged over
    samples x samples points a pixel (alpha-weighted, so edges keep their colour)."""
    rows = []
    step = 1.0 / samples
    for y in range(height):
        row = []
        for x in range(width):
            r = g = b = a = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    c = shade(x + (sx + 0.5) * step, y + (sy + 0.5) * step)
                    r, g, b, a = r + c[0] * c[3], g + c[1] * c[3], b + c[2] * c[3], a + c[3]
            if a > 0:
                px = (r / a, g / a, b / a, a / (samples * samples))
            else:
                px = shade(x + 0.5, y + 0.5)
            row.append((clamp(px[0]), clamp(px[1]), clamp(px[2]), clamp(255 * px[3])))
        rows.append(row)
    return rows


# City at dusk: a light sky at the top, where the menus put their dark titles, warming to the
# horizon; two rows of buildings, the far one hazy, the near one with lit windows, under the
# lower buttons.
DUSK_SKY = [(0.0, (152, 164, 228)), (0.32, (214, 176, 214)), (0.55, (255, 184, 150)),
            (0.72, (255, 170, 92))]
FAR_CITY = (170, 122, 162)
NEAR_CITY = (58, 44, 96)
STREET = (38, 30, 68)
WINDOW = (255, 214, 120)


def skyline(width, top, spread, seed, min_w, max_w):
    """Per-column roof heights (pixel rows) of a row of buildings, and each column's building
    (index, left edge, width, roof), to lay out its windows."""
    roofs, owners = [], []
    x, index = 0, 0
    while x < width:
        w = int(min_w + (max_w - min_w) * noise(index, 1, seed))
        h = top + spread * noise(index, 2, seed)
        spire = noise(index, 3, seed) > 0.8  # now and then a mast on the roof
        for col in range(x, min(width, x + w)):
            mid = abs(col - (x + w / 2.0)) < 1.5
            roofs.append(h - (18 if spire and mid else 0))
            owners.append((index, x, w, h))
        x += w
        index += 1
    return roofs, owners


def menu_background(width=1008, height=567):
    far_roofs, _ = skyline(width, height * 0.46, height * 0.16, 21, 26, 70)
    near_roofs, owners = skyline(width, height * 0.58, height * 0.2, 22, 40, 96)
    street_top = height * 0.9
    sun = (width * 0.68, height * 0.6, height * 0.13)

    def shade(x, y):
        col, row = int(x), int(y)
        if y >= street_top:
            return STREET + (1.0,)
        if y >= near_roofs[col]:
            index, left, w, roof = owners[col]
            wx, wy = col - left - 6, row - int(roof + 0.5) - 8
            inside = 0 <= wx < w - 14 and wy >= 0 and row < street_top - 6  # a wall around the windows
            lit = inside and wx % 10 < 5 and wy % 14 < 7 and noise(index * 97 + wx // 10, wy // 14, 5) > 0.62
            return (WINDOW if lit else NEAR_CITY) + (1.0,)
        haze = smoothstep(height * 0.4, height * 0.72, y)
        if y >= far_roofs[col]:
            return mix(FAR_CITY, (255, 176, 120), haze * 0.35) + (1.0,)
        sky = gradient(DUSK_SKY, y / height)
        glow = max(0.0, 1 - math.hypot(x - sun[0], y - sun[1]) / (sun[2] * 3.2)) ** 2
        sky = mix(sky, (255, 236, 170), glow * 0.8)
        sky = mix(sky, (255, 244, 200), 0.85 * coverage(math.hypot(x - sun[0], y - sun[1]) - sun[2]))
        return sky + (1.0,)

    return draw(width, height, shade)


def framed_panel(width, height, radius, border, body_top, body_bottom, rim, header=None):
    """A rounded card: a vertical body gradient, a border that fades softly into it, and an
    optional (fraction, colour) header band across the top."""
    def shade(x, y):
        d = rounded_rect(x, y, width, height, radius)
        body = mix(body_top, body_bottom, y / height)
        if header and y < height * header[0]:
            body = header[1]
        edge = smoothstep(-border - 1.5, -border + 0.5, d)  # 0 inside, 1 on the border
        c = mix(body, rim, edge)
        highlight = smoothstep(-border - 3, -border - 1, d) * (1 - smoothstep(-border - 1, -border, d))
        c = mix(c, (255, 255, 255), 0.5 * highlight * (1 - y / height))  # a thin inner light line
        return c + (coverage(d),)

    return draw(width, height, shade, samples=2)


def ui_panel():
    # Pale blue-lavender, so the white reward cards and orange buttons stand out on it.
    # Mostly stretched over the whole screen: 16:9, and big enough that the border stays thin.
    return framed_panel(480, 270, 30, 4, (242, 245, 253), (222, 229, 247), (126, 146, 204))


def ui_reward_day():
    return framed_panel(192, 256, 20, 4, (255, 255, 255), (240, 243, 250), (112, 146, 214),
                        header=(0.2, (208, 224, 250)))


def ui_button(width=250, height=78, radius=26, lip=7):
    """Grey-scale, tinted by the button's colour: a light glossy face on a darker lower lip."""
    def shade(x, y):
        outer = rounded_rect(x, y, width, height, radius)
        face = rounded_rect(x - 2, y - 2, width - 4, height - lip - 4, max(radius - 3, 1))
        c = (120, 120, 120)  # outline and lip
        if face < 0:
            c = mix((255, 255, 255), (205, 205, 205), y / (height - lip))
            gloss = rounded_rect(x - 8, y - 5, width - 16, (height - lip) * 0.45, max(radius - 10, 2))
            c = mix(c, (255, 255, 255), 0.6 * coverage(gloss))
        elif y > height * 0.5:
            c = (150, 150, 150)
        c = mix(c, (120, 120, 120), smoothstep(-1.5, 0, face) * (1 if face < 0 else 0))
        return c + (coverage(outer),)

    return draw(width, height, shade, samples=2)


def gold_coin(x, y, cx, cy, radius):
    """A coin seen face-on, or None outside it."""
    r = math.hypot(x - cx, y - cy) / radius
    if r > 1:
        return None
    c = mix((255, 222, 90), (236, 160, 30), (y - cy + radius) / (2 * radius))
    if 0.7 < r < 0.8:
        c = mix(c, (200, 126, 20), 0.7)  # the raised inner ring
    if r > 0.9:
        c = (190, 112, 18)
    spot = max(0.0, 1 - math.hypot(x - cx + radius * 0.35, y - cy + radius * 0.35) / (radius * 0.45))
    return mix(c, (255, 250, 220), spot * 0.8)


def ui_coin_bar(width=250, height=62):
    """A dark pill (the coin count is drawn in yellow over it) with a gold coin at the left."""
    def shade(x, y):
        d = rounded_rect(x, y, width, height, height / 2.0)
        c = mix((32, 40, 80), (18, 22, 48), y / height)
        c = mix(c, (255, 212, 96), smoothstep(-3.5, -2, d))  # gold rim
        coin = gold_coin(x, y, height / 2.0, height / 2.0, height / 2.0 - 7)
        if coin:
            return coin + (1.0,)
        return c + (coverage(d) * (0.85 if d < -3.5 else 1.0),)

    return draw(width, height, shade, samples=3)


def ui_glow(size=256):
    """A soft warm halo: brightest in a ring around the middle, so the picture it rings stays
    clear and the card's text stays readable under it."""
    def shade(x, y):
        r = math.hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0)
        a = 0.2 * (1 - r) + 0.4 * math.exp(-((r - 0.52) / 0.2) ** 2)
        a *= 1 - smoothstep(0.78, 1.0, r)
        return (255, 226, 124, max(0.0, a))

    return draw(size, size, shade)


def coin_stack(count, size=128, a=44.0, b=15.0, thick=12.0):
    """count coins stacked on a fixed base, so day by day the pile grows upward."""
    base = size - 10
    coins = []
    for i in range(count):
        cx = size / 2.0 + (noise(i, count, 13) - 0.5) * 8  # stacked by hand: not quite straight
        coins.append((cx, base - b - thick * (i + 1)))

    def coin_at(x, y):
        for i in reversed(range(count)):  # the top coin hides those under it
            cx, top = coins[i]
            dx = (x - cx) / a
            if abs(dx) > 1:
                continue
            half = b * math.sqrt(1 - dx * dx)
            if abs(y - top) <= half and i == count - 1:
                face = mix((255, 226, 96), (240, 170, 36), (y - top + half) / (2 * half + 1e-6))
                ring = math.hypot(dx, (y - top) / b)
                if 0.68 < ring < 0.78:
                    face = mix(face, (206, 130, 20), 0.7)
                if ring > 0.9:
                    face = (214, 140, 24)
                spot = max(0.0, 1 - math.hypot(dx + 0.35, (y - top) / b + 0.3) / 0.4)
                return mix(face, (255, 250, 220), spot * 0.8)
            if top <= y <= top + thick + half:
                side = 0.62 + 0.45 * math.sqrt(1 - dx * dx) - 0.2 * max(0.0, dx)  # lit from the left
                ridge = 0.93 if int((dx + 1) * 30) % 2 else 1.0  # the milled edge
                c = tuple(v * side * ridge for v in (242, 170, 40))
                if y > top + thick + half - 1.6:
                    c = (150, 92, 16)  # the seam under each coin
                return c
        return None

    def shade(x, y):
        coin = coin_at(x, y)
        if coin:
            return coin + (1.0,)
        shadow = math.hypot((x - size / 2.0) / (a + 10), (y - base) / (b * 0.8))
        return (90, 60, 20, 0.35 * max(0.0, 1 - shadow))

    return draw(size, size, shade, samples=3)


def destination_dot(size=64):
    """A round marker: a green core under a top light, a white rim, a thin dark outline so it
    reads over road and grass alike."""
    def shade(x, y):
        r = math.hypot(x - size / 2.0, y - size / 2.0)
        outer = size / 2.0 - 2
        if r > outer:
            return (30, 40, 30, coverage(r - outer))
        if r > outer - 2:
            return (30, 40, 30, 1.0)
        if r > outer - 8:
            return (255, 255, 255, 1.0)
        c = mix((90, 230, 120), (24, 150, 64), (y - 8) / (size - 16))
        spot = max(0.0, 1 - math.hypot(x - size * 0.4, y - size * 0.36) / (size * 0.2))
        return mix(c, (220, 255, 225), spot * 0.7) + (1.0,)

    return draw(size, size, shade, samples=3)


def ui_tick(width=192, height=256, radius=20):
    """A claimed day: the card veiled in white, a green badge with a white tick in the middle."""
    cx, cy, badge = width / 2.0, height / 2.0 + 5, 40.0

    def on_tick(x, y):
        # The tick: two strokes, the short one down-right, the long one up-right.
        ax, ay, bx, by, ex, ey = cx - 19, cy + 1, cx - 5, cy + 15, cx + 20, cy - 14
        return min(segment(x, y, ax, ay, bx, by), segment(x, y, bx, by, ex, ey)) - 5.5

    def shade(x, y):
        r = math.hypot(x - cx, y - cy)
        if r < badge + 1:
            c = (255, 255, 255) if on_tick(x, y) < 0 else mix((86, 214, 110), (32, 158, 70), (y - cy + badge) / (2 * badge))
            if r > badge - 3:
                c = (255, 255, 255)
            return c + (coverage(r - badge),)
        return (255, 255, 255, 0.55 * coverage(rounded_rect(x, y, width, height, radius)))

    return draw(width, height, shade, samples=3)


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def padlock(x, y, cx, cy, size):
    """A padlock's colour at (x, y), or None: grey-scale, the body light, the keyhole dark."""
    body = rounded_rect(x - (cx - size * 0.5), y - (cy - size * 0.1), size, size * 0.75, size * 0.12)
    if body < 0:
        hole = min(math.hypot(x - cx, y - cy - size * 0.2) - size * 0.09,
                   segment(x, y, cx, cy + size * 0.2, cx, cy + size * 0.42) - size * 0.04)
        return (70, 70, 76) if hole < 0 else mix((250, 250, 250), (205, 205, 210), (y - cy) / size)
    ring = abs(math.hypot(x - cx, y - cy - size * 0.05) - size * 0.3)
    if ring < size * 0.08 and y < cy:
        return mix((190, 190, 198), (140, 140, 150), ring / (size * 0.08))
    return None


def ui_lock(width=192, height=192):
    """A padlock under the middle of a locked card or level (its label stays readable above it),
    on a veil that fades out before the edges: the buttons it covers have corners of all shapes.
    Tinted dark on the level buttons."""
    def shade(x, y):
        lock = padlock(x, y, width / 2.0, height * 0.62, width * 0.36)
        if lock:
            return lock + (1.0,)
        r = math.hypot(x / width - 0.5, y / height - 0.5) * 2
        return (255, 255, 255, 0.45 * (1 - smoothstep(0.55, 0.95, r)))

    return draw(width, height, shade, samples=2)


def ui_stunt_level():
    """The challenge level button: the glossy tile with a faint diagonal stripe, for stunts."""
    plain = ui_button(192, 192, 32, 9)
    return [[(p[0], p[1], p[2], p[3]) if (x + y) // 16 % 2 else
             (clamp(p[0] * 0.9), clamp(p[1] * 0.9), clamp(p[2] * 0.9), p[3])
             for x, p in enumerate(row)] for y, row in enumerate(plain)]


def ui_unlock_burst(size=256, rays=12):
    """Gold rays around a bright middle, shown as a level unlocks."""
    def shade(x, y):
        dx, dy = x - size / 2.0, y - size / 2.0
        r = math.hypot(dx, dy) / (size / 2.0)
        ray = max(0.0, math.cos(math.atan2(dy, dx) * rays)) ** 3
        a = (0.8 * ray + 0.5 * max(0.0, 1 - r * 2.5)) * (1 - smoothstep(0.55, 1.0, r))
        return mix((255, 250, 210), (255, 196, 60), min(1.0, r * 1.6)) + (min(1.0, a),)

    return draw(size, size, shade, samples=2)


def ui_bar_back(width=400, height=20):
    """The loading bar's dark groove (pill), with a light rim."""
    def shade(x, y):
        d = rounded_rect(x, y, width, height, height / 2.0)
        c = mix((20, 24, 50), (44, 52, 96), y / height)
        return mix(c, (200, 210, 240), smoothstep(-2.5, -1, d)) + (coverage(d),)

    return draw(width, height, shade, samples=2)


def ui_bar_fill(width=400, height=20):
    """The loading bar's fill: square ends (it is cut by its fill amount), a gold gloss."""
    rows = []
    for y in range(height):
        c = gradient([(0.0, (255, 236, 140)), (0.45, (255, 200, 60)), (1.0, (226, 140, 20))], y / (height - 1))
        rows.append([(clamp(c[0]), clamp(c[1]), clamp(c[2]), 255)] * width)
    return rows


MENU_SPRITES = {
    "ui_menu_background": menu_background,
    "ui_panel": ui_panel,
    "ui_reward_day": ui_reward_day,
    "ui_button": ui_button,
    "ui_coin_bar": ui_coin_bar,
    "ui_glow": ui_glow,
    "destination_dot": destination_dot,
    "ui_tick": ui_tick,
    "ui_lock": ui_lock,
    "ui_level": lambda: ui_button(160, 160, 30, 8),
    "ui_stunt_level": ui_stunt_level,
    "ui_unlock_burst": ui_unlock_burst,
    "ui_stat_segment": lambda: ui_button(24, 32, 5, 3),
    "ui_price_tag": ui_coin_bar,
    "ui_bar_back": ui_bar_back,
    "ui_bar_fill": ui_bar_fill,
}
# The daily rewards' pictures, one more coin each day (MainMenu's DailyRewards "pictures").
for _day in range(1, 6):
    MENU_SPRITES[f"reward_coins_{_day}"] = (lambda n: lambda: coin_stack(n))(_day)


# --- Scene sprites: the parking ring, the waiting traffic car's sign, the opening call ----------

# Capital letters as strokes in a box 0.6 wide and 1 high (y down), for the few words the
# sprites spell: polylines of (x, y) points, curves sampled from ellipse arcs.
def arc(cx, cy, rx, ry, start, end, steps=14):
    """Points along an ellipse from angle start to end (degrees, counter-clockwise, y down)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


LETTERS = {
    "A": [[(0, 1), (0.3, 0), (0.6, 1)], [(0.12, 0.62), (0.48, 0.62)]],
    "C": [arc(0.3, 0.5, 0.3, 0.5, 45, 315)],
    "G": [arc(0.3, 0.5, 0.3, 0.5, 45, 360) + [(0.34, 0.5)]],
    "I": [[(0.3, 0), (0.3, 1)]],
    "K": [[(0, 0), (0, 1)], [(0.58, 0), (0, 0.62)], [(0.2, 0.45), (0.6, 1)]],
    "L": [[(0, 0), (0, 1), (0.56, 1)]],
    "M": [[(0, 1), (0, 0), (0.3, 0.6), (0.6, 0), (0.6, 1)]],
    "N": [[(0, 1), (0, 0), (0.6, 1), (0.6, 0)]],
    "O": [arc(0.3, 0.5, 0.3, 0.5, 0, 360, 24)],
    "P": [[(0, 1), (0, 0), (0.3, 0)] + arc(0.3, 0.27, 0.28, 0.27, 90, -90) + [(0, 0.54)]],
    "S": [arc(0.3, 0.26, 0.28, 0.26, 25, 270) + arc(0.3, 0.75, 0.3, 0.25, 90, -155)[1:]],
}


def text_strokes(text, left, top, height, spacing=0.35):
    """The segments of text set from (left, top) with capitals height pixels tall, and the
    box around each letter (x0, y0, x1, y1, segments) so a pixel only measures its own letter."""
    letters, x = [], left
    for ch in text:
        if ch in LETTERS:
            segs = []
            for line in LETTERS[ch]:
                pts = [(x + px * height, top + py * height) for px, py in line]
                segs.extend((a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:]) if a != b)
            letters.append((x, top, x + 0.6 * height, top + height, segs))
        x += (0.6 + spacing) * height
    return letters


def text_width(text, height, spacing=0.35):
    return ((0.6 + spacing) * len(text) - spacing) * height


def text_distance(x, y, letters, stroke):
    """Signed distance to the letters' strokes (negative inside), or a large value far away."""
    best = 1e9
    for x0, y0, x1, y1, segs in letters:
        if x0 - stroke <= x <= x1 + stroke and y0 - stroke <= y <= y1 + stroke:
            for seg in segs:
                best = min(best, segment(x, y, *seg))
    return best - stroke / 2.0


def centred_text(text, cx, top, height):
    return text_strokes(text, cx - text_width(text, height) / 2.0, top, height)


def convex(x, y, points):
    """Signed distance (roughly: exact on the edges) to a convex polygon given clockwise on
    screen (y down), negative inside."""
    d = -1e9
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        ex, ey = bx - ax, by - ay
        d = max(d, ((x - ax) * ey - (y - ay) * ex) / math.hypot(ex, ey))
    return d


def parking_ring(size=256, inner=0.6, outer=0.92):
    """The parking spot's timer ring, filled round by its fill amount and tinted by the spot's
    colour: grey-scale, a thick band lit along its middle, soft at both edges."""
    half = size / 2.0
    band = (outer - inner) * half

    def shade(x, y):
        r = math.hypot(x - half, y - half)
        d = max(inner * half - r, r - outer * half)  # negative inside the band
        across = (r - inner * half) / band  # 0 at the inner edge, 1 at the outer
        v = 255 - 50 * abs(across - 0.45) ** 1.5
        return (v, v, v, smoothstep(1.5, -1.5, d))

    return draw(size, size, shade, samples=2)


def traffic_waiting(size=128):
    """Over a traffic car that waits for the taxi: a round amber sign, white-rimmed and
    dark-outlined so it reads against sky and road, with three dots for 'waiting'."""
    c = size / 2.0
    outer = c - 3

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        if r > outer - 3:
            return (40, 30, 20, coverage(r - outer))
        if r > outer - 12:
            return (255, 255, 255, 1.0)
        body = mix((255, 206, 60), (238, 140, 20), (y - 12) / (size - 24))
        spot = max(0.0, 1 - math.hypot(x - size * 0.38, y - size * 0.32) / (size * 0.24))
        body = mix(body, (255, 244, 200), 0.6 * spot)
        dots = min(math.hypot(x - (c + dx), y - c) for dx in (-size * 0.2, 0, size * 0.2)) - size * 0.075
        return mix(body, (60, 40, 20), coverage(dots)) + (1.0,)

    return draw(size, size, shade, samples=3)


# The call screen fills the middle third of the screen (2:3); its answer button sits in the
# lower band (from 80% to 95% down, 40% of the width in the middle), left plain for it.
CALL_SCREEN = [(0.0, (46, 58, 120)), (0.55, (28, 34, 78)), (1.0, (14, 16, 40))]


def incoming_call(width=320, height=480, radius=34, bezel=9):
    """A phone ringing: a dark bezel round a night-blue screen, a status bar, 'INCOMING CALL',
    and the caller's portrait with rings pulsing round it."""
    title = centred_text("INCOMING CALL", width / 2.0, 64, 19)
    cx, cy, face = width / 2.0, height * 0.42, 58.0

    def portrait(x, y):
        r = math.hypot(x - cx, y - cy)
        if r > face:
            return None
        c = mix((196, 210, 240), (150, 170, 220), (y - cy + face) / (2 * face))
        head = math.hypot(x - cx, y - cy + 14) - 21
        shoulders = math.hypot((x - cx) / 1.25, y - cy - 52) - 36
        person = min(head, shoulders)
        return mix(c, (70, 86, 150), coverage(person))

    def shade(x, y):
        outer = rounded_rect(x, y, width, height, radius)
        screen = rounded_rect(x - bezel, y - bezel, width - 2 * bezel, height - 2 * bezel, radius - bezel)
        if screen > 0:
            c = mix((34, 36, 44), (14, 14, 18), y / height)
            slot = rounded_rect(x - (cx - 26), y - 3, 52, 3, 1.5)  # the earpiece in the bezel
            c = mix(c, (70, 72, 84), coverage(slot))
            return c + (coverage(outer),)
        c = gradient(CALL_SCREEN, y / height)
        if y < 34:  # status bar: signal bars at the left, the battery at the right
            bars = min(rounded_rect(x - (24 + 7 * i), y - (26 - 4 * i), 4, 4 + 4 * i, 1) for i in range(4))
            battery = rounded_rect(x - (width - 58), y - 16, 30, 13, 3)
            level = rounded_rect(x - (width - 56), y - 18, 20, 9, 1.5)
            tip = rounded_rect(x - (width - 28), y - 19.5, 3, 6, 1)
            frame = max(battery, -(battery + 2))
            c = mix(c, (220, 226, 245), coverage(min(bars, frame, level, tip)))
        c = mix(c, (255, 255, 255), coverage(text_distance(x, y, title, 3.2)))
        for ring in (1.0, 1.35, 1.7):  # the ringing: fainter further out
            pulse = abs(math.hypot(x - cx, y - cy) - face * (ring + 0.12)) - 2
            c = mix(c, (140, 200, 255), coverage(pulse) * 0.5 / ring)
        p = portrait(x, y)
        if p:
            c = mix(c, p, coverage(math.hypot(x - cx, y - cy) - face))
        return c + (1.0,)

    return draw(width, height, shade, samples=2)


def handset(x, y, cx, cy, size):
    """Signed distance to a phone handset icon, tilted as on an answer key: a bowed grip with
    a wider cup at each end."""
    t = math.radians(-35)
    lx = (x - cx) * math.cos(t) - (y - cy) * math.sin(t)
    ly = (x - cx) * math.sin(t) + (y - cy) * math.cos(t)
    bend = size * 1.1
    span = math.radians(34)
    angle = math.atan2(lx, bend - ly)  # 0 at the top of the bow
    if abs(angle) <= span:
        grip = abs(math.hypot(lx, ly - bend) - bend) - size * 0.13
    else:
        grip = 1e9
    cups = 1e9
    for side in (-1, 1):
        ex = side * bend * math.sin(span)
        ey = bend - bend * math.cos(span)
        ax, ay = lx - ex, ly - ey - size * 0.1
        # each cup: a short rounded bar turned along the bow's end
        cups = min(cups, rounded_rect(ax * side + size * 0.26, ay + size * 0.16, size * 0.46, size * 0.34,
                                      size * 0.15))
    return min(grip, cups)


def answer_call(width=256, height=144):
    """The green answer key: a glossy disc with a white handset and a soft halo, centred in
    a rect of the button's proportions so it stays round on screen."""
    cx, cy = width / 2.0, height / 2.0
    disc = height / 2.0 - 12

    def shade(x, y):
        r = math.hypot(x - cx, y - cy)
        if r > disc:
            halo = 0.45 * (1 - smoothstep(disc, disc + 12, r))
            return (90, 230, 120, halo)
        c = mix((96, 226, 116), (28, 150, 60), (y - cy + disc) / (2 * disc))
        gloss = max(0.0, 1 - math.hypot(x - cx + disc * 0.3, y - cy + disc * 0.45) / (disc * 0.55))
        c = mix(c, (210, 255, 220), 0.5 * gloss)
        c = mix(c, (255, 255, 255), coverage(handset(x, y, cx, cy + 4, disc * 0.95)))
        return c + (max(coverage(r - disc), 0.45),)

    return draw(width, height, shade, samples=3)


def skip_button(width=256, height=112):
    """'SKIP' and a fast-forward mark on a dark translucent pill with a light rim, in the top
    right corner over the cutscene."""
    label = text_strokes("SKIP", 34, height / 2.0 - 17, 34)
    arrow_x, arrow_y, h = 172.0, height / 2.0, 17.0

    def shade(x, y):
        d = rounded_rect(x, y, width, height, height / 2.0)
        c = mix((30, 34, 60), (12, 14, 30), y / height)
        c = mix(c, (235, 240, 255), smoothstep(-4.5, -3, d))
        a = 0.72 if d < -4 else 1.0
        arrows = min(convex(x, y, [(arrow_x + i * 24, arrow_y - h), (arrow_x + i * 24 + 24, arrow_y),
                                   (arrow_x + i * 24, arrow_y + h)]) for i in (0, 1))
        mark = min(text_distance(x, y, label, 6.0), arrows)
        ink = coverage(mark)
        return mix(c, (255, 255, 255), ink) + (max(a, ink) * coverage(d),)

    return draw(width, height, shade, samples=3)


def blur(width=320, height=180):
    """A dark veil over the whole screen while the cut ends: light in the middle, deep at the
    corners, smooth enough to stretch (the image draws it at 80%)."""
    def shade(x, y):
        r = math.hypot((x / width - 0.5) * 2, (y / height - 0.5) * 2) / math.sqrt(2)
        return (10, 12, 26, 0.45 + 0.5 * smoothstep(0.2, 1.0, r))

    return draw(width, height, shade)


SCENE_SPRITES = {
    "ui/parking_ring": parking_ring,
    "traffic_waiting": traffic_waiting,
    "incoming_call": incoming_call,
    "answer_call": answer_call,
    "skip": skip_button,
    "blur": blur,
}


# --- Building facades (embedded in the building models by tools/make-models.py) ----------------
# One cell of a facade each: a window and the wall round it, repeated over the walls by the
# models' texture coordinates. Near white walls: the building's paint colour tints them.

def facade_cell(size, wall, frame, glass, window, seed, lit=0.0):
    """window: (x0, y0, x1, y1) as fractions of the cell, y from the top."""
    x0, y0, x1, y1 = (int(round(v * size)) for v in window)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = x0 <= x < x1 and y0 <= y < y1
            edge = inside and (x < x0 + 2 or x >= x1 - 2 or y < y0 + 2 or y >= y1 - 2)
            if edge:
                c = frame
            elif inside:
                # Glass: lighter at the top (sky reflection), now and then a lit room.
                t = (y - y0) / max(1, y1 - y0)
                c = mix(mix(glass, (255, 255, 255), 0.35), glass, t)
                if noise(x // 8, y // 8, seed) < lit:
                    c = mix(c, (250, 220, 150), 0.6)
            else:
                grain = 0.93 + 0.07 * noise(x, y, seed + 1)
                c = tuple(v * grain for v in wall)
            row.append((clamp(c[0]), clamp(c[1]), clamp(c[2]), 255))
        rows.append(row)
    return rows


FACADES = {
    "facade_office": lambda: facade_cell(64, (236, 234, 228), (90, 94, 100), (70, 110, 150), (0.12, 0.18, 0.88, 0.82), 21, 0.08),
    "facade_tower": lambda: facade_cell(64, (225, 228, 232), (120, 126, 134), (60, 96, 140), (0.04, 0.08, 0.96, 0.92), 22, 0.05),
    "facade_brick": lambda: facade_cell(64, (230, 214, 200), (245, 245, 240), (60, 80, 100), (0.28, 0.22, 0.72, 0.78), 23, 0.15),
    "facade_warehouse": lambda: facade_cell(64, (232, 232, 228), (150, 150, 150), (80, 95, 110), (0.2, 0.1, 0.8, 0.3), 24, 0.0),
    "facade_hall": lambda: facade_cell(64, (240, 236, 226), (200, 196, 186), (70, 85, 105), (0.3, 0.12, 0.7, 0.9), 25, 0.1),
}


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
    for name, make in list(MENU_SPRITES.items()) + list(SCENE_SPRITES.items()):
        images[name] = make()
    images["ui_loading_background"] = images["ui_menu_background"]  # the same city while it loads
    total = 0
    for name, pixels in sorted(images.items()):
        data = png(len(pixels[0]), len(pixels), pixels)
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(data)
        total += len(data)
    print(f"{len(images)} textures, {total} bytes in {out}")


if __name__ == "__main__":
    main()
