#!/usr/bin/env python3
"""Draws CityCab's HUD icons as SVG and renders them with Debian's rsvg-convert (librsvg2-bin)
into assets/textures/ui/NAME.png, 128 x 128 pixels each.

One look for the whole set: a light face with a soft rim and top light, and a dark glyph on it.
The HUD tints each sprite with its button colour, so the face takes the colour and the glyph
stays dark. The same SVG text gives the same PNG, so running the tool again changes nothing.

    python3 tools/make-icons.py [--out DIR] [--list]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SIZE = 128
INK = "#1b1e29"

# The faces: a disc for round buttons, a rounded square for the rest, a pill for counters.
DEFS = """<defs>
  <linearGradient id="light" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d9d9d9"/>
  </linearGradient>
</defs>"""


def face(shape):
    rim = 'stroke="#9a9a9a" stroke-width="5"'
    if shape == "disc":
        return f'<circle cx="64" cy="64" r="59" fill="url(#light)" {rim}/>'
    if shape == "pill":
        return f'<rect x="3" y="24" width="122" height="80" rx="40" fill="url(#light)" {rim}/>'
    if shape == "none":
        return ""
    return f'<rect x="4" y="4" width="120" height="120" rx="24" fill="url(#light)" {rim}/>'


def svg(shape, glyph):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 128 128">'
            f'{DEFS}{face(shape)}<g fill="{INK}" stroke="{INK}" stroke-linecap="round" stroke-linejoin="round">'
            f'{glyph}</g></svg>')


COIN = ('<circle cx="64" cy="64" r="30" fill="#f2b630" stroke="#8a5a00" stroke-width="5"/>'
        '<circle cx="64" cy="64" r="19" fill="none" stroke="#8a5a00" stroke-width="4"/>')
STAR = ('<path d="M64 18 L77 49 L110 51 L84 72 L93 105 L64 86 L35 105 L44 72 L18 51 L51 49 Z" '
        'fill="#f2b630" stroke="#8a5a00" stroke-width="5"/>')
CLOCK = ('<circle cx="64" cy="66" r="38" fill="none" stroke-width="9"/>'
         '<path d="M64 66 L64 42 M64 66 L80 76" fill="none" stroke-width="8"/>'
         '<path d="M54 16 L74 16" stroke-width="9"/>')
PUMP = ('<rect x="30" y="28" width="44" height="74" rx="6" stroke="none"/>'
        '<rect x="38" y="38" width="28" height="20" rx="3" fill="#ffffff" stroke="none"/>'
        '<path d="M74 44 L90 56 L90 92 Q90 100 82 100" fill="none" stroke-width="7"/>'
        '<rect x="24" y="100" width="56" height="8" rx="3" stroke="none"/>')
WRENCH = ('<path d="M38 94 L76 56" stroke-width="16"/>'
          '<circle cx="84" cy="46" r="20" stroke="none"/><circle cx="92" cy="38" r="9" fill="#ffffff" stroke="none"/>')
LOCK = ('<rect x="32" y="58" width="64" height="48" rx="8" stroke="none"/>'
        '<path d="M44 58 L44 44 Q44 24 64 24 Q84 24 84 44 L84 58" fill="none" stroke-width="10"/>'
        '<circle cx="64" cy="80" r="7" fill="#ffffff" stroke="none"/>')
WARNING = ('<path d="M64 20 L110 102 L18 102 Z" fill="#f2b630" stroke="#8a5a00" stroke-width="9"/>'
           '<path d="M64 50 L64 74" stroke-width="10"/><circle cx="64" cy="89" r="6" stroke="none"/>')

# The wheel is light, so the HUD's tint colours it, with a dark edge to stand out on the road.
WHEEL_PARTS = ('<circle cx="64" cy="64" r="52" fill="none" stroke-width="{w}"/>'
               '<circle cx="64" cy="64" r="{hub}" stroke-width="{edge}"/>'
               '<path d="M17 66 L50 62 M111 66 L78 62 M64 79 L64 111" fill="none" stroke-width="{spoke}"/>')
WHEEL = (f'<g stroke="{INK}" fill="{INK}">' + WHEEL_PARTS.format(w=20, hub=17, edge=6, spoke=18) + '</g>'
         '<g stroke="#f4f4f4" fill="#f4f4f4">' + WHEEL_PARTS.format(w=12, hub=14, edge=0, spoke=10) + '</g>'
         '<path d="M55 12 L73 12" stroke="#c8322a" stroke-width="10"/>')

ICONS = {
    # The HUD's buttons.
    "pause": ("disc", '<rect x="42" y="36" width="15" height="56" rx="4" stroke="none"/>'
                      '<rect x="71" y="36" width="15" height="56" rx="4" stroke="none"/>'),
    "camera": ("disc", '<rect x="26" y="44" width="76" height="50" rx="9" stroke="none"/>'
                       '<path d="M48 44 L54 34 L74 34 L80 44 Z" stroke="none"/>'
                       '<circle cx="64" cy="69" r="16" fill="#ffffff" stroke="none"/>'
                       '<circle cx="64" cy="69" r="9" stroke="none"/>'),
    "reset": ("rounded", '<path d="M92 64 A28 28 0 1 1 80 41" fill="none" stroke-width="10"/>'
                         '<path d="M70 26 L94 34 L80 54 Z" stroke="none"/>'),
    "horn": ("rounded", '<path d="M26 54 L44 54 L76 34 L76 94 L44 74 L26 74 Z" stroke="none"/>'
                        '<path d="M88 50 Q96 64 88 78" fill="none" stroke-width="7"/>'
                        '<path d="M98 40 Q112 64 98 88" fill="none" stroke-width="7"/>'),
    "steer_left": ("rounded", '<path d="M76 28 L40 64 L76 100" fill="none" stroke-width="16"/>'),
    "steer_right": ("rounded", '<path d="M52 28 L88 64 L52 100" fill="none" stroke-width="16"/>'),
    "gas_pedal": ("rounded", '<rect x="40" y="18" width="48" height="92" rx="10" stroke="none"/>'
                             '<path d="M52 36 L76 36 M52 52 L76 52 M52 68 L76 68 M52 84 L76 84" '
                             'stroke="#ffffff" stroke-width="5"/>'),
    "brake_pedal": ("rounded", '<rect x="22" y="40" width="84" height="52" rx="10" stroke="none"/>'
                               '<path d="M38 56 L90 56 M38 76 L90 76" stroke="#ffffff" stroke-width="5"/>'),
    # The on-screen steering wheel, turned as a whole by the HUD; the bar on top shows how far.
    "steering_wheel": ("none", WHEEL),
    # A level's end: the reasons a run fails, and its stars.
    "fail_icon": ("none", WARNING),
    "icon_time_over": ("disc", CLOCK + '<path d="M34 104 L94 28" stroke="#c8322a" stroke-width="9"/>'),
    "icon_fuel_ended": ("disc", PUMP + '<path d="M30 104 L98 30" stroke="#c8322a" stroke-width="9"/>'),
    "icon_wrecked": ("disc", WRENCH + '<path d="M26 100 L102 28" stroke="#c8322a" stroke-width="9"/>'),
    "icon_busted": ("disc", '<circle cx="46" cy="64" r="20" fill="none" stroke-width="9"/>'
                            '<circle cx="82" cy="64" r="20" fill="none" stroke-width="9"/>'
                            '<path d="M60 58 L68 58" stroke-width="9"/>'),
    "icon_fell": ("disc", '<path d="M24 40 L58 40 L58 100 M104 40 L70 40 L70 100" fill="none" stroke-width="9"/>'
                          '<path d="M64 44 L64 84 M52 72 L64 86 L76 72" fill="none" stroke-width="8"/>'),
    "icon_water": ("disc", '<path d="M40 52 L48 34 L80 34 L88 52 Z" stroke="none"/>'
                           '<rect x="34" y="50" width="60" height="18" rx="5" stroke="none"/>'
                           '<path d="M20 78 Q32 68 44 78 Q56 88 68 78 Q80 68 92 78 Q104 88 108 82" '
                           'fill="none" stroke="#2a74c8" stroke-width="8"/>'
                           '<path d="M24 98 Q36 88 48 98 Q60 108 72 98 Q84 88 96 98 Q104 104 106 100" '
                           'fill="none" stroke="#2a74c8" stroke-width="8"/>'),
    "icon_star": ("none", STAR),
    # Counters and gauges: they stand on the HUD's dark panels, so the dark glyphs get a light face.
    "icon_coin": ("none", COIN),
    "icon_timer": ("disc", CLOCK),
    "icon_fuel": ("disc", PUMP),
    "icon_damage": ("disc", WRENCH),
    "icon_lock": ("disc", LOCK),
}


def render(svg_text, png_path, rsvg):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        source = f.name
    try:
        subprocess.run([rsvg, "-w", str(SIZE), "-h", str(SIZE), "-o", png_path, source], check=True)
    finally:
        os.remove(source)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "textures", "ui"))
    parser.add_argument("--list", action="store_true", help="print the icon names and exit")
    args = parser.parse_args()
    if args.list:
        print("\n".join(ICONS))
        return 0
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("make-icons: rsvg-convert not found (Debian package librsvg2-bin)")
    os.makedirs(args.out, exist_ok=True)
    for name, (shape, glyph) in ICONS.items():
        render(svg(shape, glyph), os.path.join(args.out, name + ".png"), rsvg)
    print(f"{len(ICONS)} icons in {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
