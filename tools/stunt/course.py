"""A stunt course laid out like a turtle: the builder walks the centre line of the deck and
drops boxes, rails, rings, coins, checkpoints and racing-line points as it goes.

Coordinates are the scene's: +x right, +y up, +z forward; a yaw of 90 degrees faces +x. Euler
angles in the scene are applied roll, pitch, yaw, and a negative pitch lifts an object's nose.
Everything here is in world coordinates; the level objects sit at the origin.
"""

import math

G = 9.81
CAR_CENTRE = 0.78        # metres from the road to the middle of the taxi's collider
CAR_HALF_LENGTH = 2.2
DECK_WIDTH = 12.0
LANDING_WIDTH = 16.0     # landing decks forgive a car that left the lip a little crooked
DECK_THICKNESS = 1.0
RAIL_HEIGHT = 1.0
RAIL_WIDTH = 0.6
SEAM = 0.25              # each box reaches this far past its ends, so neighbours never leave a slit
RING_LIFT = 2.2          # a ring on the deck stands on the road: its centre this high
LINE_LIFT = 0.5          # racing-line points ride this far above the road


def r2(v):
    v = round(v, 2)
    return int(v) if v == int(v) else v


def vec(v):
    return [r2(c) for c in v]


def flight(speed_kmh, angle_deg, lip_height):
    """The taxi's flight from a lip `lip_height` above the deck it lands on.

    Returns (height_at(x) of the car's centre above the landing deck, touch-down distance x)."""
    v = speed_kmh / 3.6
    a = math.radians(angle_deg)
    vx, vy = v * math.cos(a), v * math.sin(a)
    y0 = lip_height + CAR_CENTRE

    def height_at(x):
        t = x / vx
        return y0 + vy * t - G * t * t / 2

    # Touch-down: the centre is back at its riding height over the landing deck.
    t = (vy + math.sqrt(vy * vy + 2 * G * (y0 - CAR_CENTRE))) / G
    return height_at, vx * t


def braking_distance(from_kmh, to_kmh, decel=4.0):
    """Metres to slow from one speed to another on the throttle's reverse pull alone."""
    a, b = from_kmh / 3.6, to_kmh / 3.6
    return max(a * a - b * b, 0) / (2 * decel)


def box(name, a, b, width, thickness, prefab, lift=0.0, offset=0.0):
    """A solid box whose top face runs from a to b along its centre line (both [x, y, z]),
    moved `offset` metres sideways (right of the a->b direction) and `lift` metres up."""
    dx, dy, dz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    flat = math.hypot(dx, dz)
    yaw = math.atan2(dx, dz)
    pitch = -math.atan2(dy, flat)
    length = math.hypot(flat, dy) + 2 * SEAM
    # The local up axis after the pitch and yaw: (sin yaw sin p, cos p, cos yaw sin p).
    up = (math.sin(yaw) * math.sin(pitch), math.cos(pitch), math.cos(yaw) * math.sin(pitch))
    right = (math.cos(yaw), 0.0, -math.sin(yaw))
    mid = [(a[i] + b[i]) / 2 + right[i] * offset + up[i] * (lift - thickness / 2) for i in range(3)]
    return {"name": name, "prefab": f"prefabs/stunt/{prefab}.json", "position": vec(mid),
            "rotation": [r2(math.degrees(pitch)), r2(math.degrees(yaw)), 0],
            "scale": [r2(width), r2(thickness), r2(length)]}


# The prefabs under assets/prefabs/stunt: a solid unit box each, told apart by colour.
TRACK, RAMP, LANDING, RAIL, BARRIER = "Deck", "Ramp", "Landing", "Rail", "Barrier"


class Course:
    def __init__(self, start, yaw=0.0):
        self.p = list(start)
        self.yaw = yaw            # degrees
        self.grade = 0.0          # degrees, positive climbs
        self.jumps = []
        self.width = DECK_WIDTH
        self.track, self.falls = [], []
        self.rings, self.coins, self.checkpoints = [], [], []
        self.line, self.speeds = [], []
        self.finish = None
        self.start = (list(start), yaw)
        self.low = start[1]
        self.counts = {}
        self.points = [list(start)]   # every centre-line point, for the fly-over and the fall net
        # The taxi is longer than nothing: give its rear wheels road behind the start point.
        self._deck(self.ahead(-15), list(start), kind="StartPad")

    # -- helpers ---------------------------------------------------------------------------
    def _name(self, kind):
        n = self.counts.get(kind, 0)
        self.counts[kind] = n + 1
        return f"{kind}_{n}"

    def forward(self, yaw=None):
        y = math.radians(self.yaw if yaw is None else yaw)
        return (math.sin(y), 0.0, math.cos(y))

    def ahead(self, distance, rise=0.0, side=0.0):
        f = self.forward()
        right = (f[2], 0.0, -f[0])
        return [self.p[0] + f[0] * distance + right[0] * side, self.p[1] + rise,
                self.p[2] + f[2] * distance + right[2] * side]

    def _deck(self, a, b, style=TRACK, width=None, kind="Deck"):
        self.track.append(box(self._name(kind), a, b, width or self.width, DECK_THICKNESS, style))

    def _rails(self, a, b, width=None):
        half = (width or self.width) / 2 - RAIL_WIDTH / 2
        for side in (-half, half):
            self.track.append(box(self._name("Rail"), a, b, RAIL_WIDTH, RAIL_HEIGHT, RAIL, lift=RAIL_HEIGHT,
                                  offset=side))

    def _point(self, p, speed):
        self.line.append([r2(p[0]), r2(p[1] + LINE_LIFT), r2(p[2])])
        self.speeds.append(speed)

    def _move(self, to):
        self.p = list(to)
        self.points.append(list(to))
        self.low = min(self.low, to[1])

    # -- pieces ----------------------------------------------------------------------------
    def straight(self, length, speed, rails=False, style=TRACK, width=None, points=1):
        a = list(self.p)
        b = self.ahead(length)
        self._deck(a, b, style, width)
        if rails:
            self._rails(a, b, width)
        for k in range(1, points + 1):
            self._point(self.ahead(length * k / points), speed)
        self._move(b)

    def bend(self, angle, radius, speed, step=10.0):
        """Turns `angle` degrees (positive right) on a circle of `radius`, with rails both sides."""
        pieces = max(1, math.ceil(abs(angle) / step))
        turn = angle / pieces
        chord = 2 * radius * math.sin(math.radians(abs(turn)) / 2)
        widen = self.width / 2 * math.tan(math.radians(abs(turn)) / 2)
        for _ in range(pieces):
            self.yaw += turn / 2
            a = list(self.p)
            b = self.ahead(chord)
            ea, eb = self._extend(a, b, widen)
            self._deck(ea, eb)
            self._rails(ea, eb)
            self._point(b, speed)
            self._move(b)
            self.yaw += turn / 2

    def _extend(self, a, b, by):
        f = self.forward()
        return ([a[0] - f[0] * by, a[1], a[2] - f[2] * by], [b[0] + f[0] * by, b[1], b[2] + f[2] * by])

    def _grade_to(self, grade, radius, style, speed, rails=True, step=1.0):
        """Bends the deck from the current grade to `grade` (degrees, positive climbs) on a
        vertical curve of `radius` metres, in pieces of at most `step` degrees. The taxi's floor
        rides three centimetres over the road: a sharper kink catches its bumper or its belly."""
        pieces = max(1, math.ceil(abs(grade - self.grade) / step))
        turn = (grade - self.grade) / pieces
        for _ in range(pieces):
            mid = math.radians(self.grade + turn / 2)
            run = radius * math.radians(abs(turn))
            b = self.ahead(run * math.cos(mid), run * math.sin(mid))
            self._deck(list(self.p), b, style, kind="Ramp" if style == RAMP else "Deck")
            if rails:
                self._rails(list(self.p), b)
            self._move(b)
            self.grade += turn
        self._point(self.p, speed)

    def _run(self, length, style, speed, rails=True):
        """Straight on at the current grade for `length` metres of ground."""
        if length <= 0:
            # No piece at all: a flat box here would stand as a lip across the grade.
            self._point(self.p, speed)
            return
        b = self.ahead(length, length * math.tan(math.radians(self.grade)))
        self._deck(list(self.p), b, style)
        if rails:
            self._rails(list(self.p), b)
        self._point(b, speed)
        self._move(b)

    def slope(self, length, rise, speed, radius=220.0):
        """Climbs (or drops, with a negative rise) by `rise` metres over about `length` metres of
        ground: a vertical curve into the grade, a straight run, a vertical curve out of it."""
        # Each curve of angle a covers radius*sin(a) of ground and radius*(1-cos(a)) of height.
        lo, hi = 0.0, 0.6
        for _ in range(60):
            a = (lo + hi) / 2
            curves = 2 * radius * math.sin(a)
            height = 2 * radius * (1 - math.cos(a)) + max(length - curves, 0) * math.tan(a)
            lo, hi = (a, hi) if height < abs(rise) else (lo, a)
        a = math.degrees((lo + hi) / 2) * (1 if rise > 0 else -1)
        run = max(length - 2 * radius * math.sin(math.radians(abs(a))), 0)
        style = RAMP if rise > 0 else TRACK
        self._grade_to(a, radius, style, speed)
        self._run(run, style, speed)
        self._grade_to(0, radius, style, speed)
        self.p[1] = round(self.p[1], 3)
        return a

    def jump(self, angle, speed, drop=0.0, ring=True, landing=60.0, after=None, gap=None):
        """A kicker curving up to `angle` degrees at its lip, a gap, and a wide landing deck `drop`
        metres below the take-off deck. The kicker's curve is gentle enough at `speed` km/h that the
        springs keep the floor off the ramp. The gap is cut to what a car a quarter slower than
        `speed` still clears; the landing deck runs on well past where a car a fifth faster comes
        down. Returns (gap, lip height, flight)."""
        deck = self.p[1]
        v = speed / 3.6
        radius = max(60.0, v * v / (0.3 * G))  # at most 0.3 g of extra load on the springs
        if not self.line or math.dist(self.line[-1], [self.p[0], self.p[1] + LINE_LIFT, self.p[2]]) > 1:
            self._point(self.p, speed)
        self._grade_to(angle, radius, RAMP, speed, rails=False)
        self.grade = 0.0
        lip = list(self.p)
        lip_rise = lip[1] - deck

        height_over_landing = lip_rise + drop
        height_at, reach = flight(speed, angle, height_over_landing)
        _, short = flight(speed * 0.75, angle, height_over_landing)
        if gap is None:
            gap = max(4.0, math.floor(short - 2 * CAR_HALF_LENGTH - 2))
        _, long_reach = flight(speed * 1.2, angle, height_over_landing)
        landing = max(landing, long_reach - gap + 40)

        # The gap: nothing to drive on, a fall volume below.
        gap_mid = self.ahead(gap / 2)
        self.falls.append({"centre": [gap_mid[0], deck - drop - 9, gap_mid[2]], "size": [LANDING_WIDTH + 16, gap],
                           "yaw": self.yaw})
        if ring:
            # Close to the lip the flight hardly depends on the speed: the ring is there.
            x = min(8.0, gap / 2)
            r = self.ahead(x)
            self.rings.append([r[0], deck - drop + height_at(x), r[2]])
        land_start = self.ahead(gap, -height_over_landing)
        self._move(land_start)
        # Past the touch-down the car still holds its take-off speed (a driver braking for what
        # comes after the jump must not brake on the kicker); it slows down by the deck's end.
        settle = max(reach - gap, 0) + 12
        _, quick = flight(speed * 1.2, angle, height_over_landing)
        landing = max(landing, quick - gap + 12 + braking_distance(speed, after or speed) + 15)
        land_end = self.ahead(landing)
        self._deck(land_start, land_end, LANDING, width=LANDING_WIDTH, kind="Landing")
        self._point(self.ahead(settle), speed)
        self._point(land_end, after or speed)
        self._move(land_end)
        self.jumps.append({"lip": lip, "angle": angle, "speed": speed, "gap": gap, "reach": reach,
                           "lip_height": lip_rise, "drop": drop})
        return gap, lip_rise, reach

    # -- things on the track ---------------------------------------------------------------
    def ring(self, ahead=0.0, side=0.0):
        p = self.ahead(ahead, side=side)
        self.rings.append([p[0], p[1] + RING_LIFT, p[2]])

    def coin_line(self, count=5, spacing=6.0, ahead=4.0):
        for k in range(count):
            self.coins.append(self.ahead(ahead + k * spacing))

    def checkpoint(self, ahead=0.0):
        self.checkpoints.append((self.ahead(ahead), self.yaw))

    def finish_line(self, speed, run_off=320.0):
        """The finish on a straight heading +z (the finish's push is along +z), with the last
        ring just before it and a railed run-off long enough for the finish flight."""
        assert abs(self.yaw % 360) < 1e-6, "the finish must face +z"
        self.straight(30, speed, rails=True)
        self.ring(-10)
        self.finish = list(self.p)
        self._point(self.ahead(20), speed)
        a = list(self.p)
        b = self.ahead(run_off)
        self._deck(a, b, TRACK, kind="RunOff")
        self._rails(a, b)
        self._point(self.ahead(60), speed)
        self._move(b)
        self.track.append(box("EndBarrier", self.ahead(-1), self.ahead(0), self.width, 3, BARRIER, lift=3))
