#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.scene.json: the city and its ten levels.

    python3 tools/make-city.py [--check]

Inputs, both in tools/city/:
  base.json    the scene objects that are not city or level content (hubs, HUD, game manager,
               sun, cameras, cut scene, vehicle manager), in scene order; the entries
               {"generated": "City" | "RoadGraph" | "LevelController"} mark where the generated
               objects go. The start order of the scene depends on this order.
  layout.json  the street grid, the river and its bridges, the kind of every block, the traffic
               loops, the corner props and the levels. Places on a road are written
               [road, metres along it, heading]; see docs/levels.md.

Standard library only and deterministic (seeded per block), so the output can be committed and
regenerated without noise. --check only reports whether the committed scene is up to date.
Every place a level names is checked: on a drivable road, clear of crossings, in its lane.
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "city"))
import scenejson  # noqa: E402

ROOT = os.path.dirname(HERE)
SCENE = os.path.join(ROOT, "assets", "scenes", "GamePlay.scene.json")

HEADINGS = {"N": 0, "E": 90, "S": 180, "W": 270}
SETBACK = 8            # metres of pavement between a road's edge and the buildings
SPOT_CLEARANCE = 25    # a spot or start keeps this far from the centre of a crossing
GRAPH_REACH = 8        # every point a driver must reach lies this close to a road graph link
COIN_SPACING = 10
START_LIFT = 0.5       # the taxi is spawned a little above the road and settles


class LayoutError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Scene object helpers

def put_pose(o, position, rotation, scale):
    """Writes the pose fields that are given, rounded for a readable file."""
    for key, value in (("position", position), ("rotation", rotation), ("scale", scale)):
        if value is not None:
            o[key] = [r(v) for v in value]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    put_pose(o, position, rotation, scale)
    if components:
        o["components"] = components
    if children is not None:
        o["children"] = children
    return o


def r(v):
    return round(v, 3)


def renderer(mesh, color, material=None, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh}
    if material:
        c["material"] = material
    c["color"] = [r(v) for v in color]
    if not shadows:
        c["castShadows"] = False
    return c


# Every solid thing placed above the road surface, as (name, x0, x1, z0, z1); checked against
# the roads once the city is built, so that nothing solid ever stands in a lane.
SOLIDS = []


def solid_box(name, x0, x1, y0, y1, z0, z1, color, material="Concrete", shadows=True, mesh="box"):
    """A box given by its extents, drawn and solid; `mesh` may be a building model, which fills
    the same unit box."""
    if y1 > 0:
        SOLIDS.append((name, x0, x1, z0, z1))
    return obj(name, position=[(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2],
               scale=[x1 - x0, y1 - y0, z1 - z0],
               components=[renderer(mesh, color, material, shadows), {"type": "BoxCollider"}])


def flat(name, x0, x1, z0, z1, y, color, material, on_map=True):
    """A plane lying on the ground: pavement, grass, road paint. Nothing solid."""
    drawn = renderer("plane", color, material, shadows=False)
    if not on_map:
        drawn["onRenderTargets"] = False
    return obj(name, position=[(x0 + x1) / 2, y, (z0 + z1) / 2], scale=[x1 - x0, 1, z1 - z0], components=[drawn])


# Footprint radius of the solid parts of the prefabs placed in the city.
SOLID_PREFABS = {"prefabs/city/Tree.json": 0.5, "prefabs/city/Fountain.json": 5,
                 "prefabs/world/CrateStack.json": 1.2, "prefabs/city/Barrels.json": 1.2}


def prefab(path, name=None, position=None, rotation=None, scale=None, overrides=None, children=None, active=None):
    o = {}
    if name:
        o["name"] = name
    if active is not None:
        o["active"] = active
    o["prefab"] = path
    if path in SOLID_PREFABS:
        x, _, z = position
        radius = SOLID_PREFABS[path]
        SOLIDS.append((name, x - radius, x + radius, z - radius, z + radius))
    put_pose(o, position, rotation, scale)
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


# ----------------------------------------------------------------------------------------------
# The street grid

class Grid:
    def __init__(self, layout):
        self.layout = layout
        self.half = layout["roadWidth"] / 2
        self.lane = layout["laneOffset"]
        self.avenues = layout["avenues"]
        self.streets = layout["streets"]
        self.ground = layout["ground"]
        river = layout["river"]
        self.river_south, self.river_north = river["south"], river["north"]
        self.bridges = river["bridges"]
        # Streets south and north of the river; the bank streets are the last and first.
        self.south_streets = [s for s, z in self.streets.items() if z < self.river_south]
        self.north_streets = [s for s, z in self.streets.items() if z > self.river_north]
        self.west_avenue = min(self.avenues, key=self.avenues.get)
        self.east_avenue = max(self.avenues, key=self.avenues.get)

    def avenue_spans(self, name):
        """(z0, z1) stretches an avenue is drivable along."""
        zs = sorted(self.streets.values())
        south = [z for z in zs if z < self.river_south]
        north = [z for z in zs if z > self.river_north]
        if name in self.bridges:
            return [(zs[0], zs[-1])]
        return [(south[0], south[-1]), (north[0], north[-1])]

    def street_span(self):
        xs = sorted(self.avenues.values())
        return (xs[0], xs[-1])

    def place(self, ref, offset=None):
        """[road, along, heading] -> (x, z, yaw): the right-hand lane of that road."""
        road, along, heading = ref
        offset = self.lane if offset is None else offset
        if heading not in HEADINGS:
            raise LayoutError(f"{ref}: heading must be one of N, E, S, W")
        if road in self.avenues:
            if heading not in "NS":
                raise LayoutError(f"{ref}: an avenue runs north-south")
            x = self.avenues[road] + (offset if heading == "N" else -offset)
            if not any(z0 <= along <= z1 for z0, z1 in self.avenue_spans(road)):
                raise LayoutError(f"{ref}: {road} is not drivable at z = {along}")
            return x, along, HEADINGS[heading]
        if road in self.streets:
            if heading not in "EW":
                raise LayoutError(f"{ref}: a street runs east-west")
            z = self.streets[road] + (-offset if heading == "E" else offset)
            x0, x1 = self.street_span()
            if not x0 <= along <= x1:
                raise LayoutError(f"{ref}: {road} ends at x = {x0} and {x1}")
            return along, z, HEADINGS[heading]
        raise LayoutError(f"{ref}: no road named {road}")

    def crossings(self, road):
        """Positions along a road where it meets another road (or a bridge begins)."""
        if road in self.avenues:
            spans = self.avenue_spans(road)
            return [z for z in self.streets.values() if any(a <= z <= b for a, b in spans)]
        return [x for a, x in self.avenues.items()
                if any(z0 <= self.streets[road] <= z1 for z0, z1 in self.avenue_spans(a))]

    def check_clear_of_crossings(self, ref, what):
        road, along, _ = ref
        near = [c for c in self.crossings(road) if abs(c - along) < SPOT_CLEARANCE]
        if near:
            raise LayoutError(f"{what} {ref}: {abs(near[0] - along)} m from a crossing, keep {SPOT_CLEARANCE}")

    def block(self, cell):
        """'A0-A1/S0-S1' -> (x0, x1, z0, z1) between the road centre lines."""
        cols, rows = cell.split("/")
        a0, a1 = cols.split("-")
        s0, s1 = rows.split("-")
        return self.avenues[a0], self.avenues[a1], self.streets[s0], self.streets[s1]

    def corner(self, avenue, street, quadrant, inset=3):
        """A pavement corner of a crossing, `inset` metres in from both road edges."""
        d = self.half + inset
        x = self.avenues[avenue] + (d if "E" in quadrant else -d)
        z = self.streets[street] + (d if "N" in quadrant else -d)
        return x, z


# ----------------------------------------------------------------------------------------------
# Blocks: pavement and buildings

PALETTES = {
    "offices": [(0.62, 0.64, 0.68), (0.55, 0.6, 0.66), (0.7, 0.68, 0.62), (0.5, 0.55, 0.62)],
    "towers": [(0.45, 0.55, 0.68), (0.6, 0.65, 0.72), (0.38, 0.44, 0.52), (0.72, 0.74, 0.78)],
    "low": [(0.82, 0.62, 0.48), (0.78, 0.72, 0.55), (0.7, 0.5, 0.42), (0.85, 0.8, 0.7), (0.62, 0.7, 0.6)],
    "warehouses": [(0.55, 0.42, 0.35), (0.5, 0.52, 0.5), (0.45, 0.5, 0.6), (0.62, 0.5, 0.38)],
}
PAVEMENT = (0.6, 0.6, 0.58)
GRASS = (0.33, 0.55, 0.28)


def lots(x0, x1, z0, z1, nx, nz, gap):
    """Splits the built area of a block into nx * nz lots, as (x0, x1, z0, z1)."""
    w = (x1 - x0 - gap * (nx - 1)) / nx
    d = (z1 - z0 - gap * (nz - 1)) / nz
    for i in range(nx):
        for j in range(nz):
            lx = x0 + i * (w + gap)
            lz = z0 + j * (d + gap)
            yield lx, lx + w, lz, lz + d


def building_in(name, lot, rng, size, height, palette, fill=None):
    """One box inside a lot, touching the lot's side towards the nearest road."""
    lx0, lx1, lz0, lz1 = lot
    w = min(rng.uniform(*size), lx1 - lx0) if fill is None else (lx1 - lx0) * fill
    d = min(rng.uniform(*size), lz1 - lz0) if fill is None else (lz1 - lz0) * fill
    h = rng.uniform(*height)
    cx = rng.uniform(lx0 + w / 2, lx1 - w / 2)
    cz = rng.uniform(lz0 + d / 2, lz1 - d / 2)
    color = rng.choice(PALETTES[palette])
    return solid_box(name, cx - w / 2, cx + w / 2, 0, h, cz - d / 2, cz + d / 2, color, mesh=BUILDING_MODELS[palette])


# The building model each palette's buildings are drawn with (tools/make-models.py).
BUILDING_MODELS = {"offices": "building_office", "towers": "building_tower", "low": "building_shop",
                   "warehouses": "building_warehouse"}


def hall(name, x0, x1, z0, z1, h, color, mesh="building_hall"):
    return solid_box(name, x0, x1, 0, h, z0, z1, color, mesh=mesh)


def park(prefix, area, rng, trees, fountain=False, clear=()):
    x0, x1, z0, z1 = area
    out = [flat(prefix + "_Grass", x0, x1, z0, z1, 0.05, GRASS, "Grass")]
    if fountain:
        out.append(prefab("prefabs/city/Fountain.json", name=prefix + "_Fountain",
                          position=[(x0 + x1) / 2, 0, (z0 + z1) / 2]))
    placed = 0
    for i, (lx0, lx1, lz0, lz1) in enumerate(lots(x0 + 6, x1 - 6, z0 + 6, z1 - 6, 3, 3, 4)):
        if placed >= trees:
            break
        if fountain and i == 4:
            continue  # the middle lot holds the fountain
        x, z = rng.uniform(lx0 + 3, lx1 - 3), rng.uniform(lz0 + 3, lz1 - 3)
        if inside_any(x, z, clear):
            continue
        out.append(prefab("prefabs/city/Tree.json", name=f"{prefix}_Tree_{placed}", position=[x, 0, z]))
        placed += 1
    return out


def inside_any(x, z, rects, margin=0):
    return any(a - margin <= x <= c + margin and b - margin <= z <= d + margin for a, b, c, d in rects)


def block_objects(grid, cell, kind, clear):
    """The pavement and buildings (or park) of one block."""
    ax0, ax1, sz0, sz1 = grid.block(cell)
    h = grid.half
    inner = (ax0 + h, ax1 - h, sz0 + h, sz1 - h)
    built = (inner[0] + SETBACK, inner[1] - SETBACK, inner[2] + SETBACK, inner[3] - SETBACK)
    rng = random.Random(cell)
    prefix = "Block_" + cell.replace("/", "_").replace("-", "")
    if kind in "PF":
        return park(prefix, inner, rng, trees=4 if kind == "F" else 5, fountain=kind == "F", clear=clear)
    out = [flat(prefix + "_Pavement", *inner, 0.05, PAVEMENT, "Pavement")]
    bx0, bx1, bz0, bz1 = built
    mx, mz = (bx0 + bx1) / 2, (bz0 + bz1) / 2
    name = lambda k: f"{prefix}_{k}"  # noqa: E731
    if kind == "B":
        for k, lot in enumerate(lots(*built, 2, 2, 8)):
            out.append(building_in(name(k), lot, rng, (26, 38), (16, 34), "offices"))
    elif kind == "T":
        for k, lot in enumerate(lots(*built, 2, 2, 10)):
            out.append(building_in(name(k), lot, rng, (20, 30), (40, 75), "towers"))
    elif kind == "L":
        for k, lot in enumerate(lots(*built, 3, 2, 6)):
            out.append(building_in(name(k), lot, rng, (14, 22), (6, 12), "low"))
    elif kind == "W":
        for k, lot in enumerate(lots(*built, 1, 2, 10)):
            out.append(building_in(name(k), lot, rng, (0, 0), (8, 12), "warehouses", fill=0.92))
    elif kind == "H":  # hotel: a tall slab along the north street and a low wing
        out.append(hall(name("Hotel"), bx0 + 10, bx1 - 10, bz1 - 24, bz1, 58, (0.85, 0.78, 0.62), "building_tower"))
        out.append(hall(name("HotelWing"), bx0, bx1, bz0, bz0 + 30, 9, (0.75, 0.68, 0.55), "building_shop"))
    elif kind == "G":  # film studio: three sound stages
        for k, lot in enumerate(lots(*built, 3, 1, 8)):
            out.append(building_in(name(f"Stage_{k}"), lot, rng, (0, 0), (14, 18), "warehouses", fill=0.9))
    elif kind == "Y":  # city hall: a wide hall with a clock tower
        out.append(hall(name("CityHall"), bx0 + 5, bx1 - 5, bz0, bz0 + 40, 18, (0.88, 0.85, 0.78)))
        out.append(hall(name("ClockTower"), mx - 6, mx + 6, bz0 + 14, bz0 + 26, 42, (0.8, 0.76, 0.68)))
        out.append(hall(name("Annex"), bx0 + 10, bx1 - 10, bz1 - 25, bz1, 12, (0.7, 0.68, 0.64)))
    elif kind == "C":  # campus: buildings round a green
        out.append(flat(name("Green"), bx0 + 20, bx1 - 20, bz0 + 20, bz1 - 20, 0.07, GRASS, "Grass"))
        out.append(hall(name("Hall_W"), bx0, bx0 + 16, bz0, bz1, 14, (0.72, 0.45, 0.35)))
        out.append(hall(name("Hall_E"), bx1 - 16, bx1, bz0, bz1, 14, (0.72, 0.45, 0.35)))
        out.append(hall(name("Library"), bx0 + 22, bx1 - 22, bz1 - 16, bz1, 20, (0.78, 0.55, 0.42)))
    elif kind == "S":  # railway station: a long hall with a clock tower
        out.append(hall(name("Station"), bx0, bx1, bz0 + 25, bz1 - 25, 15, (0.8, 0.7, 0.55)))
        out.append(hall(name("StationTower"), bx0, bx0 + 12, mz - 6, mz + 6, 34, (0.75, 0.62, 0.48)))
    elif kind == "M":  # market: two long low halls with bright roofs
        out.append(hall(name("Market_0"), bx0, mx - 5, bz0 + 10, bz1 - 10, 7, (0.85, 0.35, 0.3), "building_warehouse"))
        out.append(hall(name("Market_1"), mx + 5, bx1, bz0 + 10, bz1 - 10, 7, (0.3, 0.55, 0.8), "building_warehouse"))
    elif kind == "K":  # bank: a dark tower and two offices
        out.append(hall(name("Bank"), bx0, bx0 + 34, bz0 + 20, bz1 - 20, 48, (0.3, 0.32, 0.36), "building_tower"))
        for k, lot in enumerate(lots(bx0 + 42, bx1, bz0, bz1, 1, 2, 8)):
            out.append(building_in(name(k), lot, rng, (26, 36), (14, 26), "offices"))
    else:
        raise LayoutError(f"block {cell}: unknown kind {kind!r}")
    return out


def blocks(grid, layout):
    avenues = sorted(grid.avenues, key=grid.avenues.get)
    out = []
    for rows, kinds in layout["blocks"].items():
        kinds = kinds.split()
        if len(kinds) != len(avenues) - 1:
            raise LayoutError(f"blocks {rows}: {len(kinds)} kinds for {len(avenues) - 1} columns")
        for col, kind in enumerate(kinds):
            cell = f"{avenues[col]}-{avenues[col + 1]}/{rows}"
            out += block_objects(grid, cell, kind, layout["clear"])
    return out


def outskirts(grid, layout):
    """Building rows beyond the edge roads, the river promenades with their trees."""
    g, h = grid.ground, grid.half
    west = grid.avenues[grid.west_avenue] - h
    north = grid.streets[max(grid.streets, key=grid.streets.get)] + h
    out = []
    rng = random.Random("outskirts")
    # West edge: a row of apartment blocks.
    out.append(flat("West_Pavement", g["west"], west, g["south"], g["north"], 0.05, PAVEMENT, "Pavement"))
    z = g["south"] + 20
    k = 0
    while z < g["north"] - 40:
        d = rng.uniform(40, 70)
        out.append(building_in(f"West_{k}", (g["west"] + 4, west - SETBACK, z, z + d), rng, (30, 40), (14, 40),
                               "offices"))
        z += d + 12
        k += 1
    # North edge: tall towers against the sky.
    out.append(flat("North_Pavement", west, g["east"], north, g["north"], 0.05, PAVEMENT, "Pavement"))
    x = west + 10
    k = 0
    while x < g["east"] - 50:
        w = rng.uniform(50, 80)
        out.append(building_in(f"North_{k}", (x, x + w, north + SETBACK, g["north"] - 4), rng, (36, 60), (30, 90),
                               "towers"))
        x += w + 14
        k += 1
    # Promenades on both banks, cut where the bridges' roads cross them.
    bridge_x = sorted(grid.avenues[a] for a in grid.bridges)
    south_bank = grid.streets[grid.south_streets[-1]] + h
    north_bank = grid.streets[grid.north_streets[0]] - h
    for bank, (z0, z1) in (("South", (south_bank, grid.river_south)), ("North", (grid.river_north, north_bank))):
        x0 = west
        cuts = [(bx - h, bx + h) for bx in bridge_x] + [(g["east"], g["east"])]
        for i, (c0, c1) in enumerate(cuts):
            if c0 > x0:
                out.append(flat(f"Promenade_{bank}_{i}", x0, min(c0, g["east"]), z0, z1, 0.05, GRASS, "Grass"))
            x0 = c1
        tz = (z0 + z1) / 2
        tx = west + 20
        k = 0
        while tx < g["east"] - 20:
            near_road = any(abs(tx - ax) < h + 8 for ax in grid.avenues.values())
            if not near_road and not inside_any(tx, tz, layout["clear"], margin=4):
                out.append(prefab("prefabs/city/Tree.json", name=f"Promenade_{bank}_Tree_{k}", position=[tx, 0, tz]))
                k += 1
            tx += 100
    return out


# ----------------------------------------------------------------------------------------------
# Ground, water, bridges, rails

def landforms(grid, layout):
    g = grid.ground
    harbour_south = layout["harbour"]["south"]
    floor = layout["cliff"]["floor"]
    rs, rn = grid.river_south, grid.river_north
    earth = (0.25, 0.25, 0.27)
    out = [
        solid_box("Ground_South", g["west"], g["east"], -6, 0, g["south"], rs, earth, "Asphalt", shadows=False),
        solid_box("Ground_North", g["west"], g["east"], -6, 0, rn, g["north"], earth, "Asphalt", shadows=False),
        solid_box("RiverBed", g["west"], g["east"], -8, -4, rs, rn, (0.35, 0.3, 0.22), "Sand", shadows=False),
        solid_box("HarbourBed", g["west"], g["east"], -10, -6, harbour_south, g["south"], (0.35, 0.3, 0.22), "Sand",
                  shadows=False),
        solid_box("ValleyFloor", g["east"], g["east"] + 100, floor - 4, floor, harbour_south, g["north"],
                  (0.4, 0.45, 0.3), "Grass", shadows=False),
    ]
    # Water volumes: the surface half a metre below the banks, the volume reaching just under it.
    water = {"BoxCollider": {"center": [0, -1.0, 0], "size": [1, 2.4, 1]}}
    width = g["east"] - g["west"]
    mid = (g["west"] + g["east"]) / 2
    out.append(prefab("prefabs/world/Water.json", name="Harbour", position=[mid, -0.5, (harbour_south + g["south"]) / 2],
                      scale=[width, 1, g["south"] - harbour_south], overrides=water))
    out.append(prefab("prefabs/world/Water.json", name="River", position=[mid, -0.5, (rs + rn) / 2],
                      scale=[width, 1, rn - rs], overrides=water))
    # The cliff: everything that goes over the east edge falls through this volume.
    top, bottom = -4, floor + 2
    length = g["north"] - harbour_south
    out.append(prefab("prefabs/world/FallVolume.json", name="CliffEdge",
                      position=[g["east"] + 50, (top + bottom) / 2, (g["north"] + harbour_south) / 2],
                      scale=[100 / 40, (top - bottom) / 6, length / 40]))
    return out


RAIL = (0.85, 0.85, 0.82)


def rails(grid):
    g, h = grid.ground, grid.half
    out = []
    # Along the cliff road: the whole east edge, bridge included.
    cliff_x = grid.avenues[grid.east_avenue] + h + 0.8
    out.append(solid_box("CliffRail", cliff_x - 0.3, cliff_x + 0.3, 0, 1.1, g["south"], g["north"], RAIL, "Rail"))
    # Along the harbour quay road.
    quay_z = grid.streets[min(grid.streets, key=grid.streets.get)] - h - 0.8
    out.append(solid_box("QuayRail", g["west"], g["east"], 0, 1.1, quay_z - 0.3, quay_z + 0.3, RAIL, "Rail"))
    # The map's outer edges.
    out.append(solid_box("WestWall", g["west"] - 1, g["west"], 0, 3, g["south"], g["north"], (0.5, 0.48, 0.45)))
    out.append(solid_box("NorthWall", g["west"], g["east"], 0, 3, g["north"], g["north"] + 1, (0.5, 0.48, 0.45)))
    # River walls between the bridges.
    bridge_x = sorted(grid.avenues[a] for a in grid.bridges)
    for bank, z in (("South", grid.river_south - 0.3), ("North", grid.river_north + 0.3)):
        x0 = g["west"]
        for i, bx in enumerate(bridge_x + [None]):
            x1 = g["east"] if bx is None else bx - h - 1
            if x1 > x0:
                out.append(solid_box(f"RiverWall_{bank}_{i}", x0, x1, 0, 0.9, z - 0.3, z + 0.3, RAIL, "Rail"))
            if bx is not None:
                x0 = bx + h + 1
    return out


def bridges(grid):
    h = grid.half
    out = []
    rs, rn = grid.river_south, grid.river_north
    for a in grid.bridges:
        x = grid.avenues[a]
        deck = solid_box("Deck", x - h - 1, x + h + 1, -1.2, 0, rs, rn, (0.45, 0.45, 0.47), "Concrete", shadows=False)
        parts = [deck]
        sides = [("Rail_W", x - h - 0.7)]
        if a != grid.east_avenue:  # the cliff rail guards the east side of the cliff road's bridge
            sides.append(("Rail_E", x + h + 0.7))
        for name, rx in sides:
            parts.append(solid_box(name, rx - 0.3, rx + 0.3, 0, 1.1, rs - 3, rn + 3, RAIL, "Rail"))
        out.append(obj(f"Bridge_{a}", children=parts))
    return out


def road_paint(grid):
    """One centre line per drivable stretch of road; too thin to show on the map."""
    out = []
    x0, x1 = grid.street_span()
    for s, z in grid.streets.items():
        out.append(flat(f"Line_{s}", x0, x1, z - 0.15, z + 0.15, 0.03, (0.95, 0.85, 0.3), "RoadPaint",
                        on_map=False))
    for a, x in grid.avenues.items():
        for i, (z0, z1) in enumerate(grid.avenue_spans(a)):
            out.append(flat(f"Line_{a}_{i}", x - 0.15, x + 0.15, z0, z1, 0.03, (0.95, 0.85, 0.3), "RoadPaint",
                        on_map=False))
    return out


# ----------------------------------------------------------------------------------------------
# Traffic and props

def loop_waypoints(grid, cell, turn, per_side=5):
    """Twenty waypoints round a block in the right-hand lane, clockwise (block on the right) or
    anticlockwise (block on the left)."""
    x0, x1, z0, z1 = grid.block(cell)
    o = grid.lane
    if turn == "clockwise":
        corners = [(x0 + o, z0 + o), (x0 + o, z1 - o), (x1 - o, z1 - o), (x1 - o, z0 + o)]
    elif turn == "anticlockwise":
        corners = [(x1 + o, z0 - o), (x1 + o, z1 + o), (x0 - o, z1 + o), (x0 - o, z0 - o)]
    else:
        raise LayoutError(f"traffic {cell}: turn must be clockwise or anticlockwise")
    points = []
    for i in range(4):
        (ax, az), (bx, bz) = corners[i], corners[(i + 1) % 4]
        for k in range(per_side):
            t = k / per_side
            points.append((ax + (bx - ax) * t, az + (bz - az) * t))
    return points


# The traffic's models and paints, taken in turn (tools/make-models.py).
TRAFFIC_LOOKS = [("traffic_sedan", (0.75, 0.12, 0.12)), ("traffic_hatch", (0.2, 0.45, 0.85)),
                 ("traffic_pickup", (0.85, 0.85, 0.82)), ("traffic_truck", (0.95, 0.95, 0.95)),
                 ("traffic_hatch", (0.95, 0.75, 0.2)), ("traffic_sedan", (0.25, 0.27, 0.3)),
                 ("traffic_pickup", (0.3, 0.55, 0.35))]


def traffic(grid, layout):
    out = []
    n = 0
    for loop in layout["traffic"]:
        points = loop_waypoints(grid, loop["block"], loop["turn"])
        for car in range(loop["cars"]):
            shift = car * len(points) // loop["cars"]  # cars of one loop start spread round it
            ordered = points[shift:] + points[:shift]
            path = f"Loop_{n}"
            out.append(obj(path, children=[obj(f"WP_{i}", position=[x, 0, z]) for i, (x, z) in enumerate(ordered)]))
            model, color = TRAFFIC_LOOKS[n % len(TRAFFIC_LOOKS)]
            out.append(prefab("prefabs/traffic/TrafficCar.json", name=f"TrafficCar_{n}",
                              position=[ordered[0][0], 0, ordered[0][1]],
                              overrides={"PathMover": {"path": f"/City/Traffic/{path}"},
                                         "Body:MeshRenderer": {"mesh": model, "color": list(color)}}))
            n += 1
    return out


PROP_PREFABS = {"CrateStack": "prefabs/world/CrateStack.json", "Barrels": "prefabs/city/Barrels.json"}


def corner_props(grid, props, prefix):
    out = []
    for i, (avenue, street, quadrant, kind) in enumerate(props):
        x, z = grid.corner(avenue, street, quadrant)
        out.append(prefab(PROP_PREFABS[kind], name=f"{prefix}_{i}", position=[x, 0, z]))
    return out


# ----------------------------------------------------------------------------------------------
# Street furniture: lamps, benches, signs and waterfront barriers. Never solid (no colliders), so
# no route of the built-in driver or the traffic can meet one; each block's pieces (and each
# waterfront's) are one StaticBatch, drawn in one call, casting no shadow (they are thin), left
# off the minimap (too small to read there) and not drawn from afar.

KERB = 0.8                 # a lamp stands this far in from the road's edge, its arm over the road
BENCH_BACK = 4.5           # a bench sits this far in, facing the road
FURNITURE_CLEARANCE = 14   # metres from a level's spot (its parking box, the waiting customer)
BENCH_KINDS = "LBTHYCSMK"  # blocks with people about; parks have benches of their own
FURNITURE_DISTANCE = 220   # metres: farther off a lamp is a few pixels, soon lost in the fog


def level_spots(grid, layout):
    """Every place a level uses on a road: starts, pick-ups, drop-offs, chase starts."""
    spots = []
    for level in layout["levels"]:
        refs = [level["start"]] + [p["at"] for p in level["pickups"]] + list(level["dropoffs"])
        if "chase" in level:
            refs.append(level["chase"])
        spots += [grid.place(ref)[:2] for ref in refs]
    return spots


def piece(name, mesh, x, z, yaw):
    return obj(name, position=[x, 0, z], rotation=[0, yaw, 0], components=[{"type": "MeshRenderer", "mesh": mesh}])


class Furniture:
    """Collects the pieces of one batch, dropping those too near what must stay clear."""

    def __init__(self, name, keep_clear, clear_rects, corners):
        self.name, self.keep_clear, self.clear_rects, self.corners = name, keep_clear, clear_rects, corners
        self.pieces = []

    def add(self, mesh, x, z, yaw):
        if any(math.hypot(x - sx, z - sz) < FURNITURE_CLEARANCE for sx, sz in self.keep_clear):
            return
        if inside_any(x, z, self.clear_rects, margin=4) or any(math.hypot(x - cx, z - cz) < 3 for cx, cz in self.corners):
            return
        kind = mesh.split("_")[1].capitalize()
        self.pieces.append((f"{self.name}_{kind}_{len(self.pieces)}", mesh, x, z, yaw))

    def batch(self):
        """One object at the middle of its pieces (so culling sees them together), or None."""
        if not self.pieces:
            return None
        cx = sum(p[2] for p in self.pieces) / len(self.pieces)
        cz = sum(p[3] for p in self.pieces) / len(self.pieces)
        return obj(self.name, position=[cx, 0, cz], components=[{"type": "StaticBatch", "castShadows": False, "onRenderTargets": False,
                                                             "drawDistance": FURNITURE_DISTANCE}],
                   children=[piece(n, mesh, x - cx, z - cz, yaw) for n, mesh, x, z, yaw in self.pieces])


def block_furniture(grid, cell, kind, f):
    """Lamps on every side of a block, a sign at its south-west corner, benches or park seats."""
    ax0, ax1, sz0, sz1 = grid.block(cell)
    h = grid.half
    x0, x1, z0, z1 = ax0 + h, ax1 - h, sz0 + h, sz1 - h  # the road edges round the block
    for t in (0.3, 0.7):
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        # Yaw turns the piece's front (+z) to face the road it stands by.
        f.add("prop_lamp", x, z0 + KERB, 180)
        f.add("prop_lamp", x, z1 - KERB, 0)
        f.add("prop_lamp", x0 + KERB, z, 270)
        f.add("prop_lamp", x1 - KERB, z, 90)
    f.add("prop_sign", x0 + 1.2, z0 + 1.2, 225)
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
    if kind in BENCH_KINDS:
        f.add("prop_bench", mx, z0 + BENCH_BACK, 180)
        f.add("prop_bench", mx, z1 - BENCH_BACK, 0)
    elif kind in "PF":
        # Round the park's edge, facing in, between the trees' lots and the pavement.
        f.add("prop_bench", mx, z0 + 3, 0)
        f.add("prop_bench", mx, z1 - 3, 180)
        f.add("prop_bench", x0 + 3, mz, 90)
        f.add("prop_bench", x1 - 3, mz, 270)


def waterfront_furniture(grid, layout, keep_clear, corners):
    """Barriers where the avenues meet the water (the harbour, the river banks off the bridges)
    and benches along the promenades, facing the river."""
    g, h = grid.ground, grid.half
    harbour = Furniture("Waterfront_Harbour", keep_clear, layout["clear"], corners)
    south = Furniture("Waterfront_South", keep_clear, layout["clear"], corners)
    north = Furniture("Waterfront_North", keep_clear, layout["clear"], corners)
    harbour_z = grid.streets[min(grid.streets, key=grid.streets.get)] - h - 1.5
    south_z = grid.streets[grid.south_streets[-1]] + h + 1.5
    north_z = grid.streets[grid.north_streets[0]] - h - 1.5
    for a in sorted(grid.avenues, key=grid.avenues.get):
        x = grid.avenues[a]
        for dx in (-2.2, 0, 2.2):
            harbour.add("prop_barrier", x + dx, harbour_z, 0)
            if a not in grid.bridges:
                south.add("prop_barrier", x + dx, south_z, 180)
                north.add("prop_barrier", x + dx, north_z, 0)
    # Half way between the promenade trees (every 100 m from 20 m in), clear of the avenues.
    west = grid.avenues[grid.west_avenue] - h
    for bank, z, yaw in ((south, (south_z + grid.river_south) / 2, 0), (north, (north_z + grid.river_north) / 2, 180)):
        bx = west + 70
        while bx < g["east"] - 20:
            if not any(abs(bx - ax) < h + 8 for ax in grid.avenues.values()):
                bank.add("prop_bench", bx, z, yaw)
            bx += 100
    return [f.batch() for f in (harbour, south, north)]


def street_furniture(grid, layout):
    keep_clear = level_spots(grid, layout)
    corners = [grid.corner(a, st, q) for a, st, q, _ in layout["props"]]
    for level in layout["levels"]:
        corners += [grid.corner(a, st, q) for a, st, q, _ in level.get("props", [])]
    avenues = sorted(grid.avenues, key=grid.avenues.get)
    out = []
    for rows, kinds in layout["blocks"].items():
        for col, kind in enumerate(kinds.split()):
            cell = f"{avenues[col]}-{avenues[col + 1]}/{rows}"
            f = Furniture("Furniture_" + cell.replace("/", "_").replace("-", ""), keep_clear, layout["clear"], corners)
            block_furniture(grid, cell, kind, f)
            out.append(f.batch())
    out += waterfront_furniture(grid, layout, keep_clear, corners)
    return [b for b in out if b]


def road_areas(grid):
    """The surface of every drivable road, as (name, x0, x1, z0, z1)."""
    h = grid.half
    x0, x1 = grid.street_span()
    areas = [(s, x0 - h, x1 + h, z - h, z + h) for s, z in grid.streets.items()]
    for a, x in grid.avenues.items():
        areas += [(a, x - h, x + h, z0 - h, z1 + h) for z0, z1 in grid.avenue_spans(a)]
    return areas


def check_roads_clear(grid):
    for road, rx0, rx1, rz0, rz1 in road_areas(grid):
        for name, x0, x1, z0, z1 in SOLIDS:
            if x0 < rx1 and x1 > rx0 and z0 < rz1 and z1 > rz0:
                raise LayoutError(f"{name} stands on the road {road}")


def city(grid, layout):
    children = landforms(grid, layout)
    children.append(obj("Roads", children=road_paint(grid)))
    children.append(obj("Bridges", children=bridges(grid)))
    children.append(obj("Rails", children=rails(grid)))
    children.append(obj("Blocks", children=blocks(grid, layout)))
    children.append(obj("Outskirts", children=outskirts(grid, layout)))
    children.append(obj("Props", children=corner_props(grid, layout["props"], "Prop")))
    children.append(obj("Furniture", children=street_furniture(grid, layout)))
    children.append(obj("Traffic", children=traffic(grid, layout)))
    return obj("City", children=children)


# ----------------------------------------------------------------------------------------------
# The road graph the built-in driver plans with

def road_graph(grid):
    nodes, index, links = [], {}, []

    def node(x, z):
        key = (x, z)
        if key not in index:
            index[key] = len(nodes)
            nodes.append([x, 0, z])
        return index[key]

    for a in sorted(grid.avenues, key=grid.avenues.get):
        x = grid.avenues[a]
        for z0, z1 in grid.avenue_spans(a):
            stops = sorted({z for z in grid.streets.values() if z0 <= z <= z1}
                           | ({grid.river_south, grid.river_north} if a in grid.bridges else set()))
            for p, q in zip(stops, stops[1:]):
                links.append([node(x, p), node(x, q)])
    x0, x1 = grid.street_span()
    for s in sorted(grid.streets, key=grid.streets.get):
        z = grid.streets[s]
        stops = sorted(x for a, x in grid.avenues.items() if any(p <= z <= q for p, q in grid.avenue_spans(a)))
        for p, q in zip(stops, stops[1:]):
            links.append([node(p, z), node(q, z)])
    links.sort()
    return nodes, links


def distance_to_links(x, z, nodes, links):
    best = math.inf
    for a, b in links:
        ax, _, az = nodes[a]
        bx, _, bz = nodes[b]
        dx, dz = bx - ax, bz - az
        t = max(0, min(1, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
        best = min(best, math.hypot(x - (ax + t * dx), z - (az + t * dz)))
    return best


# ----------------------------------------------------------------------------------------------
# Levels

MARKER = {"prefab": "prefabs/scenery/DestinationMarker.json"}
HUD_COIN = {"CoinPickup": {"hud": "/HUD"}}


def look_at(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


def cut_scene_camera(name, spot):
    """A camera a little ahead of a spot, over the road's middle, looking back at it."""
    x, z, yaw = spot
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    rx, rz = fz, -fx  # right of the heading
    at = [x + 14 * fx - 5 * rx, 6, z + 14 * fz - 5 * rz]
    return obj(name, active=False, position=at, rotation=look_at(at, [x, 1, z]),
               components=[{"type": "Camera", "fieldOfView": 45, "depth": 3}])


def coins(grid, lines):
    out = []
    for road, a, b, heading in lines:
        step = COIN_SPACING if b >= a else -COIN_SPACING
        t = a
        while (t <= b) if step > 0 else (t >= b):
            x, z, _ = grid.place([road, t, heading])
            out.append(prefab("prefabs/collectibles/Coin.json", name=f"Coin_{len(out)}", position=[x, 0, z],
                              overrides=HUD_COIN))
            t += step
    return out


def level_model(n, level):
    flags = dict(level["flags"])
    model = {"type": "LevelModel"}
    model.update(flags)
    model.setdefault("customerCount", 1)
    model["levelText"] = level["text"]
    if level.get("startCutScene"):
        model["startCutScene"] = "StartCutScene"
    if level.get("endCutScene"):
        model["endCutScene"] = "EndCutScene"
    return model


def level_object(grid, n, level, graph):
    nodes, links = graph
    where = f"Level_{n}"

    def spot(ref, what):
        grid.check_clear_of_crossings(ref, f"{where} {what}")
        x, z, yaw = grid.place(ref)
        if distance_to_links(x, z, nodes, links) > GRAPH_REACH:
            raise LayoutError(f"{where} {what} {ref}: farther than {GRAPH_REACH} m from the road graph")
        return x, z, yaw

    sx, sz, syaw = spot(level["start"], "start")
    children = [obj("Start", position=[sx, START_LIFT, sz], rotation=[0, syaw, 0])]

    pickups = []
    for k, p in enumerate(level["pickups"]):
        x, z, yaw = spot(p["at"], f"pick-up {k}")
        if p.get("goal"):
            pickups.append(prefab("prefabs/city/ParkingGoal.json", name=f"Goal_{k}", position=[x, 0, z],
                                  rotation=[0, yaw, 0], overrides={"PointModel": {"numSec": p["numSec"]}},
                                  children=[MARKER]))
        else:
            pickups.append(prefab("prefabs/world/PickupPoint.json", name=f"Pickup_{k}", position=[x, 0, z],
                                  rotation=[0, yaw, 0],
                                  overrides={"PointModel": {"numSec": p["numSec"]},
                                             "Customer:Passenger": {"passengerNumber": p["passenger"]}},
                                  children=[MARKER]))
    children.append(obj("Pickups", children=pickups))

    dropoffs = []
    for k, ref in enumerate(level["dropoffs"]):
        x, z, yaw = spot(ref, f"drop-off {k}")
        dropoffs.append(prefab("prefabs/world/DropoffPoint.json", name=f"Dropoff_{k}", position=[x, 0, z],
                               rotation=[0, yaw, 0], children=[MARKER]))
    children.append(obj("Dropoffs", children=dropoffs))

    flags = level["flags"]
    if flags.get("isCriminal") or flags.get("isSpy") or flags.get("isCop"):
        if "chase" not in level:
            raise LayoutError(f"{where}: a chase level needs a chase start")
        x, z, yaw = spot(level["chase"], "chase start")
        if level["pickups"]:
            px, pz, _ = grid.place(level["pickups"][0]["at"])
            if math.hypot(px - x, pz - z) < 20:
                raise LayoutError(f"{where}: the chase start is less than 20 m from the pick-up")
        children.append(obj("ChaseStart", position=[x, 0, z], rotation=[0, yaw, 0]))
        # 7.5 m behind the chase car, facing it: a run-up for ramming it.
        fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        children.append(obj("RamSpot", position=[x - 7.5 * fx, 0, z - 7.5 * fz], rotation=[0, yaw, 0]))
        if "chaseRoute" in level:
            children.append(chase_route(grid, level, graph))
    if level.get("coins"):
        children.append(obj("Coins", children=coins(grid, level["coins"])))
    if level.get("props"):
        children.append(obj("Props", children=corner_props(grid, level["props"], "Prop")))
    if level.get("startCutScene"):
        children.append(cut_scene_camera("StartCutScene", grid.place(level["pickups"][0]["at"])))
    if level.get("endCutScene"):
        children.append(cut_scene_camera("EndCutScene", grid.place(level["dropoffs"][0])))

    return obj(where, active=False, components=[level_model(n, level)], children=children)


# ----------------------------------------------------------------------------------------------
# Chase routes: the waypoints a chase vehicle drives, in the right-hand lane

TAIL_STOP_SHORT = 25   # a tailing route ends this far before the drop-off, so it never parks on the taxi


def right_of(d):
    """The right-hand side of a unit direction (dx, dz) on the ground (+z is north)."""
    return d[1], -d[0]


def unit(ax, az, bx, bz):
    length = math.hypot(bx - ax, bz - az)
    return (bx - ax) / length, (bz - az) / length


def lane_polyline(centre, lane):
    """Centre-line points -> the right-hand lane through them. The grid only turns at right
    angles, so a corner's lane point is offset to the right of both the way in and the way out."""
    out = []
    for i, (x, z) in enumerate(centre):
        ways = []
        if i > 0:
            ways.append(unit(*centre[i - 1], x, z))
        if i + 1 < len(centre):
            ways.append(unit(x, z, *centre[i + 1]))
        if len(ways) == 2 and abs(ways[0][0] * ways[1][0] + ways[0][1] * ways[1][1]) > 0.5:
            ways = ways[:1]  # straight on (or nearly)
        ox = sum(right_of(w)[0] for w in ways) * lane
        oz = sum(right_of(w)[1] for w in ways) * lane
        out.append((x + ox, z + oz))
    return out


def nearest_link_end(x, z, heading, nodes, links, ahead):
    """The node of the link nearest (x, z) that lies ahead of (or behind) the heading."""
    fx, fz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    best, best_d = None, math.inf
    for a, b in links:
        d = distance_to_links(x, z, nodes, [[a, b]])
        if d < best_d:
            best, best_d = (a, b), d
    for n in best:
        nx, _, nz = nodes[n]
        if ((nx - x) * fx + (nz - z) * fz > 0) == ahead:
            return n
    raise LayoutError(f"no road graph node {'ahead of' if ahead else 'behind'} ({x}, {z})")


def shortest_path(nodes, links, start, goal):
    """Dijkstra on the road graph: the node indices from start to goal."""
    edges = {}
    for a, b in links:
        length = math.dist(nodes[a], nodes[b])
        edges.setdefault(a, []).append((b, length))
        edges.setdefault(b, []).append((a, length))
    cost, came, done = {start: 0}, {}, set()
    while True:
        open_nodes = [n for n in cost if n not in done]
        if not open_nodes:
            raise LayoutError(f"no road from node {start} to node {goal}")
        n = min(open_nodes, key=lambda k: (cost[k], k))
        if n == goal:
            break
        done.add(n)
        for m, length in edges.get(n, []):
            if m not in done and cost[n] + length < cost.get(m, math.inf):
                cost[m], came[m] = cost[n] + length, n
    path = [goal]
    while path[-1] != start:
        path.append(came[path[-1]])
    return path[::-1]


def cut_short(points, metres):
    """The polyline without its last `metres`."""
    points = list(points)
    while len(points) > 1:
        (ax, az), (bx, bz) = points[-2], points[-1]
        last = math.hypot(bx - ax, bz - az)
        if last > metres:
            t = (last - metres) / last
            points[-1] = (ax + (bx - ax) * t, az + (bz - az) * t)
            return points
        metres -= last
        points.pop()
    raise LayoutError("a tailing route is shorter than its stop before the drop-off")


def centre_of(grid, ref):
    x, z, _ = grid.place(ref, offset=0)
    return x, z


def crossing_path(grid, via, graph):
    """[[avenue, street], ...] -> the road graph nodes of those crossings, each reachable from the
    one before along a single road."""
    nodes, _ = graph
    points = []
    for avenue, street in via:
        point = (grid.avenues[avenue], grid.streets[street])
        if [point[0], 0, point[1]] not in nodes:
            raise LayoutError(f"chase route: {avenue} and {street} do not cross")
        if points and points[-1][0] != point[0] and points[-1][1] != point[1]:
            raise LayoutError(f"chase route: no single road from {points[-1]} to {avenue}/{street}")
        points.append(point)
    return points


def tail_route(grid, level, graph, via=None):
    """The taxi's way: from the chase start past the first pick-up to the first drop-off, ending a
    little before it. It takes the shortest road, or the crossings `via` names when the built-in
    driver goes another way (it may approach a drop-off in the other lane)."""
    nodes, links = graph
    pickup, dropoff = level["pickups"][0]["at"], level["dropoffs"][0]
    if via:
        middle = crossing_path(grid, via, graph)
    else:
        px, pz, pyaw = grid.place(pickup)
        dx, dz, dyaw = grid.place(dropoff)
        leave = nearest_link_end(px, pz, pyaw, nodes, links, ahead=True)
        enter = nearest_link_end(dx, dz, dyaw, nodes, links, ahead=False)
        middle = [(nodes[n][0], nodes[n][2]) for n in shortest_path(nodes, links, leave, enter)]
    centre = [centre_of(grid, level["chase"])] + middle + [centre_of(grid, dropoff)]
    return cut_short(lane_polyline(centre, grid.lane), TAIL_STOP_SHORT)


def loop_route(grid, level, cell):
    """Round a stretch of blocks, clockwise (the blocks on the right), from the chase start."""
    x0, x1, z0, z1 = grid.block(cell)
    o = grid.lane
    corners = [(x0 + o, z0 + o), (x0 + o, z1 - o), (x1 - o, z1 - o), (x1 - o, z0 + o)]
    x, z, yaw = grid.place(level["chase"])
    for i in range(4):
        (ax, az), (bx, bz) = corners[i], corners[(i + 1) % 4]
        on_edge = distance_to_links(x, z, [[ax, 0, az], [bx, 0, bz]], [[0, 1]]) < 0.1
        if on_edge and abs((math.degrees(math.atan2(bx - ax, bz - az)) - yaw + 180) % 360 - 180) < 1:
            return [(x, z)] + [corners[(i + k) % 4] for k in range(1, 5)]
    raise LayoutError(f"the chase start {level['chase']} is not on the clockwise loop round {cell}")


def chase_route(grid, level, graph):
    wanted = level["chaseRoute"]
    if wanted["kind"] == "tail":
        points, loop = tail_route(grid, level, graph, wanted.get("via")), False
    elif wanted["kind"] == "loop":
        points, loop = loop_route(grid, level, wanted["block"]), True
    else:
        raise LayoutError(f"chaseRoute kind must be tail or loop, not {wanted['kind']}")
    route = {"type": "ChaseRoute", "speedKmh": wanted["speedKmh"], "loop": loop,
             "keepGap": wanted.get("keepGap", 0), "stunSeconds": wanted.get("stunSeconds", 0)}
    return obj("ChaseRoute", components=[route],
               children=[obj(f"WP_{i}", position=[x, 0, z]) for i, (x, z) in enumerate(points)])


def phone_call_pose(grid, layout):
    """Where the phone-call cut scene stands: its own taxi (7.5 m right and 10 m ahead of its
    origin, turned 90 degrees) on the start point of the level that plays it."""
    chosen = [lv for lv in layout["levels"] if lv.get("phoneCall")]
    if len(chosen) != 1:
        raise LayoutError("exactly one level plays the phone-call cut scene")
    x, z, yaw = grid.place(chosen[0]["start"])
    turn = math.radians(yaw - 90)
    lx, lz = 7.5, 10
    ox = x - (lx * math.cos(turn) + lz * math.sin(turn))
    oz = z - (-lx * math.sin(turn) + lz * math.cos(turn))
    return [ox, 0, oz], [0, (yaw - 90) % 360, 0]


def level_controller(grid, layout, graph):
    levels = [level_object(grid, n + 1, lv, graph) for n, lv in enumerate(layout["levels"])]
    return obj("LevelController", components=[
        {"type": "LevelController", "isTesting": False, "testLevel": 1, "fadeImage": "/FadeCanvas/FadeImage"}
    ], children=levels)


# ----------------------------------------------------------------------------------------------

def build():
    with open(os.path.join(HERE, "city", "layout.json")) as f:
        layout = json.load(f)
    with open(os.path.join(HERE, "city", "base.json")) as f:
        base = json.load(f)
    grid = Grid(layout)
    nodes, links = road_graph(grid)
    generated = {
        "City": city(grid, layout),
        "RoadGraph": obj("RoadGraph", components=[
            {"type": "RoadGraph", "nodes": nodes, "links": links, "laneOffset": grid.lane}]),
        "LevelController": level_controller(grid, layout, (nodes, links)),
    }
    check_roads_clear(grid)
    position, rotation = phone_call_pose(grid, layout)
    objects = []
    for o in base["objects"]:
        if "generated" in o:
            objects.append(generated[o["generated"]])
            continue
        if o.get("prefab") == "prefabs/cutscenes/StartingCutScene.json":
            o = dict(o)
            o["position"] = [r(v) for v in position]
            o["rotation"] = [r(v) for v in rotation]
        objects.append(o)
    return scenejson.dumps({"name": base["name"], "objects": objects})


def main(argv):
    try:
        text = build()
    except LayoutError as e:
        print(f"make-city: {e}", file=sys.stderr)
        return 1
    if "--check" in argv:
        with open(SCENE) as f:
            same = f.read() == text
        print("make-city: GamePlay.scene.json is " + ("up to date" if same else "out of date"))
        return 0 if same else 1
    with open(SCENE, "w") as f:
        f.write(text)
    print(f"make-city: wrote {os.path.relpath(SCENE, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
