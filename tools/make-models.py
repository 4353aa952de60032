#!/usr/bin/env python3
"""Writes the game's models into assets/models/ as glTF 2.0 binaries (.glb).

    python3 tools/make-models.py [--check] [asset dir]

Standard library only and deterministic, so the files can be committed and regenerated
without noise; --check only reports whether the committed models are what this writes now.
Shapes are built in the game's axes (+X right, +Y up, +Z forward, metres, the origin on the
ground under the model's middle) and mirrored into glTF's right-handed axes on the way out.

The engine reads two conventions from the files (see ModelLoader): "Paint..." materials take
the renderer's colour, "...Switched" emissive materials glow only with the switched lights
(brake lights). Wheels are movable nodes, Wheel_FL, Wheel_FR, Wheel_RL and Wheel_RR, each
spinning about its own X axis. Building facades come from tools/make-textures.py.
"""
import importlib.util
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def load_textures():
    found = importlib.util.spec_from_file_location("make_textures", os.path.join(HERE, "make-textures.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


TEXTURES = load_textures()


# ----------------------------------------------------------------------------------------------
# Vectors and quaternions (game axes)

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    length = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / length, a[1] / length, a[2] / length)


def quat(axis, degrees):
    axis = norm(axis)
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


# ----------------------------------------------------------------------------------------------
# Meshes: triangles grouped by material, flat shaded

class Shape:
    def __init__(self):
        self.groups = {}  # material -> {"p": [], "n": [], "uv": [], "i": [], "j": [] }

    def group(self, material):
        return self.groups.setdefault(material, {"p": [], "n": [], "uv": [], "i": [], "j": []})

    def face(self, material, points, uvs=None, outward=None, joint=0):
        """A flat convex polygon; wound so its normal points along `outward` (a direction) when given."""
        n = norm(cross(sub(points[1], points[0]), sub(points[2], points[0])))
        if outward is not None and dot(n, outward) < 0:
            points = points[::-1]
            uvs = uvs[::-1] if uvs else None
            n = (-n[0], -n[1], -n[2])
        g = self.group(material)
        base = len(g["p"])
        for k, p in enumerate(points):
            g["p"].append(p)
            g["n"].append(n)
            g["uv"].append(uvs[k] if uvs else (0.0, 0.0))
            g["j"].append(joint)
        for k in range(1, len(points) - 1):
            g["i"].extend((base, base + k, base + k + 1))

    def hexahedron(self, material, corners, joint=0, uv=None):
        """Eight corners: the bottom four then the top four, each (-x,-z) (+x,-z) (+x,+z) (-x,+z)."""
        centre = tuple(sum(c[i] for c in corners) / 8 for i in range(3))
        faces = [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
        for f in faces:
            pts = [corners[k] for k in f]
            mid = tuple(sum(p[i] for p in pts) / 4 for i in range(3))
            uvs = uv(pts) if uv else None
            self.face(material, pts, uvs, sub(mid, centre), joint)

    def box(self, material, centre, size, joint=0, top_scale=(1.0, 1.0), top_shift=0.0, uv=None):
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = hx * top_scale[0], hz * top_scale[1]
        corners = [(cx - hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz + hz), (cx - hx, cy - hy, cz + hz),
                   (cx - tx, cy + hy, cz - tz + top_shift), (cx + tx, cy + hy, cz - tz + top_shift),
                   (cx + tx, cy + hy, cz + tz + top_shift), (cx - tx, cy + hy, cz + tz + top_shift)]
        self.hexahedron(material, corners, joint, uv)

    def cylinder_x(self, material, centre, radius, width, segments=12, joint=0):
        """A cylinder lying along X (wheels)."""
        cx, cy, cz = centre
        ring = [(cy + radius * math.cos(2 * math.pi * k / segments), cz + radius * math.sin(2 * math.pi * k / segments))
                for k in range(segments)]
        x0, x1 = cx - width / 2, cx + width / 2
        for k in range(segments):
            (y0, z0), (y1, z1) = ring[k], ring[(k + 1) % segments]
            mid = ((y0 + y1) / 2 - cy, (z0 + z1) / 2 - cz)
            self.face(material, [(x0, y0, z0), (x1, y0, z0), (x1, y1, z1), (x0, y1, z1)], outward=(0, mid[0], mid[1]), joint=joint)
        self.face(material, [(x0, y, z) for y, z in ring], outward=(-1, 0, 0), joint=joint)
        self.face(material, [(x1, y, z) for y, z in ring], outward=(1, 0, 0), joint=joint)

    def lathe(self, material, centre, profile, segments=10, joint=0):
        """Turns a profile of (radius, height) points about Y. The profile runs round the solid's
        cross-section counter-clockwise (radius to the right, height up), so its outside is on
        the right of each step."""
        cx, cy, cz = centre
        for k in range(len(profile) - 1):
            (r0, y0), (r1, y1) = profile[k], profile[k + 1]
            hint_r, hint_y = (y1 - y0), -(r1 - r0)
            for s in range(segments):
                a0, a1 = 2 * math.pi * s / segments, 2 * math.pi * (s + 1) / segments
                am = (a0 + a1) / 2
                pts = []
                for r, y, a in ((r0, y0, a0), (r0, y0, a1), (r1, y1, a1), (r1, y1, a0)):
                    pts.append((cx + r * math.cos(a), cy + y, cz + r * math.sin(a)))
                if r0 < 1e-6:
                    pts = pts[1:]
                elif r1 < 1e-6:
                    pts = pts[:3]
                outward = (hint_r * math.cos(am), hint_y, hint_r * math.sin(am))
                self.face(material, pts, outward=outward, joint=joint)


# ----------------------------------------------------------------------------------------------
# The glTF writer

class Gltf:
    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "CityCab make-models.py"}, "scene": 0,
                    "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [], "accessors": [],
                    "bufferViews": [], "buffers": []}
        self.material_index = {}
        self.texture_index = {}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin.extend(data)
        self.doc["bufferViews"].append(v)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, components, target=None, bounds=False):
        flat = [round(float(x), 5) for v in values for x in (v if isinstance(v, (tuple, list)) else (v,))]
        data = struct.pack("<%df" % len(flat), *flat)
        a = {"bufferView": self.view(data, target), "componentType": 5126, "count": len(values), "type": kind}
        if bounds:
            a["min"] = [min(flat[i::components]) for i in range(components)]
            a["max"] = [max(flat[i::components]) for i in range(components)]
        self.doc["accessors"].append(a)
        return len(self.doc["accessors"]) - 1

    def indices(self, values):
        data = struct.pack("<%dI" % len(values), *values)
        self.doc["accessors"].append({"bufferView": self.view(data, 34963), "componentType": 5125, "count": len(values),
                                      "type": "SCALAR"})
        return len(self.doc["accessors"]) - 1

    def image(self, name, pixels):
        if name in self.texture_index:
            return self.texture_index[name]
        data = TEXTURES.png(len(pixels[0]), len(pixels), pixels)
        self.doc.setdefault("images", []).append({"name": name, "bufferView": self.view(data), "mimeType": "image/png"})
        self.doc.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}])
        self.doc.setdefault("textures", []).append({"sampler": 0, "source": len(self.doc["images"]) - 1})
        self.texture_index[name] = len(self.doc["textures"]) - 1
        return self.texture_index[name]

    def material(self, name, surface):
        if name in self.material_index:
            return self.material_index[name]
        color = surface.get("color", (1, 1, 1))
        m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": [round(c, 4) for c in color] + [1.0],
                                                    "metallicFactor": 0.0, "roughnessFactor": 0.8}}
        if "glow" in surface:
            m["emissiveFactor"] = [round(c, 4) for c in surface["glow"]]
        if "texture" in surface:
            texture = surface["texture"]
            m["pbrMetallicRoughness"]["baseColorTexture"] = {"index": self.image(texture, TEXTURES.FACADES[texture]())}
        self.doc["materials"].append(m)
        self.material_index[name] = len(self.doc["materials"]) - 1
        return self.material_index[name]

    def mesh(self, name, shape, materials, joints_of=None):
        """joints_of: joint index -> skin joint slot, for a skinned mesh."""
        primitives = []
        for material in sorted(shape.groups):
            g = shape.groups[material]
            # Into glTF's axes: mirror X, wind the other way, v down the image.
            pos = [(-p[0], p[1], p[2]) for p in g["p"]]
            nrm = [(-n[0], n[1], n[2]) for n in g["n"]]
            uvs = [(u, 1 - v) for u, v in g["uv"]]
            tris = []
            for t in range(0, len(g["i"]), 3):
                tris.extend((g["i"][t], g["i"][t + 2], g["i"][t + 1]))
            attributes = {"POSITION": self.accessor(pos, "VEC3", 3, 34962, bounds=True),
                          "NORMAL": self.accessor(nrm, "VEC3", 3, 34962),
                          "TEXCOORD_0": self.accessor(uvs, "VEC2", 2, 34962)}
            if joints_of is not None:
                data = b"".join(struct.pack("<4B", joints_of[j], 0, 0, 0) for j in g["j"])
                self.doc["accessors"].append({"bufferView": self.view(data, 34962), "componentType": 5121,
                                              "count": len(g["j"]), "type": "VEC4"})
                attributes["JOINTS_0"] = len(self.doc["accessors"]) - 1
                attributes["WEIGHTS_0"] = self.accessor([(1.0, 0.0, 0.0, 0.0)] * len(g["j"]), "VEC4", 4, 34962)
            primitives.append({"attributes": attributes, "indices": self.indices(tris),
                               "material": self.material(material, materials[material])})
        self.doc["meshes"].append({"name": name, "primitives": primitives})
        return len(self.doc["meshes"]) - 1

    def node(self, name, parent=None, translation=None, rotation=None, mesh=None, extras=None):
        n = {"name": name}
        if translation:
            n["translation"] = [round(-translation[0], 5), round(translation[1], 5), round(translation[2], 5)]
        if rotation:
            x, y, z, w = rotation
            n["rotation"] = [round(x, 6), round(-y, 6), round(-z, 6), round(w, 6)]
        if mesh is not None:
            n["mesh"] = mesh
        if extras:
            n["extras"] = extras
        self.doc["nodes"].append(n)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, joints, positions):
        """Joints whose rest placement is a pure translation to `positions` (model space)."""
        matrices = []
        for (x, y, z) in positions:
            # The inverse bind of a translation, mirrored like everything else.
            matrices.extend((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, -y, -z, 1))
        data = struct.pack("<%df" % len(matrices), *[round(float(v), 5) for v in matrices])
        self.doc["accessors"].append({"bufferView": self.view(data), "componentType": 5126, "count": len(joints),
                                      "type": "MAT4"})
        self.doc.setdefault("skins", []).append({"joints": joints, "inverseBindMatrices": len(self.doc["accessors"]) - 1})
        return len(self.doc["skins"]) - 1

    def animation(self, name, tracks):
        """tracks: (node, times, rotations in game axes)."""
        samplers, channels = [], []
        for node, times, rotations in tracks:
            mirrored = [(x, -y, -z, w) for x, y, z, w in rotations]
            samplers.append({"input": self.accessor(times, "SCALAR", 1, bounds=True),
                             "output": self.accessor(mirrored, "VEC4", 4), "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": "rotation"}})
        self.doc.setdefault("animations", []).append({"name": name, "samplers": samplers, "channels": channels})

    def bytes(self):
        if not self.doc.get("skins"):
            self.doc.pop("skins", None)
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.doc, sort_keys=True, separators=(",", ":")).encode()
        while len(text) % 4:
            text += b" "
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


# ----------------------------------------------------------------------------------------------
# Vehicles

GLASS = {"color": (0.16, 0.22, 0.3)}
TRIM = {"color": (0.12, 0.12, 0.13)}
CHROME = {"color": (0.75, 0.76, 0.78)}
TYRE = {"color": (0.08, 0.08, 0.09)}
RIM = {"color": (0.7, 0.72, 0.75)}
HEADLIGHT = {"color": (1.0, 0.97, 0.85), "glow": (1.0, 0.97, 0.85)}
BRAKE = {"color": (0.55, 0.05, 0.05), "glow": (1.0, 0.12, 0.1)}


def car_materials(paint=(1, 1, 1), extra=None):
    m = {"Paint": {"color": paint}, "Glass": GLASS, "Trim": TRIM, "Chrome": CHROME, "Tyre": TYRE, "Rim": RIM,
         "Headlight": HEADLIGHT, "BrakeLightSwitched": BRAKE}
    m.update(extra or {})
    return m


# Bodies: length, width, sill and shoulder heights, the hood and boot lengths, cabin height and
# taper, wheel radius, track and base. Each kind gets its own silhouette from these.
VEHICLES = {
    "taxi_compact": dict(length=3.9, width=1.75, sill=0.3, shoulder=0.95, hood=0.9, boot=0.35, roof=1.5, taper=0.7, wheel=0.33, base=2.5, sign=True),
    "taxi_saloon": dict(length=4.5, width=1.8, sill=0.3, shoulder=0.95, hood=1.1, boot=0.9, roof=1.45, taper=0.65, wheel=0.34, base=2.7, sign=True),
    "taxi_van": dict(length=4.8, width=1.95, sill=0.35, shoulder=1.2, hood=0.7, boot=0.05, roof=2.1, taper=0.92, wheel=0.36, base=3.0, sign=True),
    "taxi_sports": dict(length=4.4, width=1.9, sill=0.22, shoulder=0.75, hood=1.5, boot=0.8, roof=1.15, taper=0.55, wheel=0.34, base=2.6, sign=True, spoiler=True),
    "taxi_suv": dict(length=4.7, width=1.95, sill=0.45, shoulder=1.25, hood=1.0, boot=0.3, roof=1.85, taper=0.82, wheel=0.42, base=2.8, sign=True),
    "taxi_limo": dict(length=6.2, width=1.9, sill=0.3, shoulder=0.95, hood=1.2, boot=1.0, roof=1.45, taper=0.7, wheel=0.35, base=4.2, sign=True),
    "police_car": dict(length=4.7, width=1.85, sill=0.3, shoulder=0.98, hood=1.15, boot=0.9, roof=1.5, taper=0.66, wheel=0.35, base=2.8, lightbar=True),
    "spy_car": dict(length=4.5, width=1.85, sill=0.22, shoulder=0.78, hood=1.55, boot=0.7, roof=1.2, taper=0.5, wheel=0.34, base=2.7, fins=True),
    "getaway_car": dict(length=4.8, width=1.9, sill=0.3, shoulder=1.0, hood=1.6, boot=0.8, roof=1.42, taper=0.62, wheel=0.37, base=2.9, spoiler=True, scoop=True),
    "traffic_hatch": dict(length=3.8, width=1.7, sill=0.3, shoulder=0.95, hood=0.85, boot=0.3, roof=1.5, taper=0.72, wheel=0.32, base=2.4),
    "traffic_sedan": dict(length=4.6, width=1.8, sill=0.3, shoulder=0.95, hood=1.1, boot=0.95, roof=1.45, taper=0.66, wheel=0.34, base=2.75),
    "traffic_pickup": dict(length=5.2, width=1.95, sill=0.45, shoulder=1.15, hood=1.2, boot=2.0, roof=1.9, taper=0.85, wheel=0.4, base=3.2, bed=True),
    "traffic_truck": dict(length=6.5, width=2.3, sill=0.5, shoulder=1.5, hood=0.9, boot=0.05, roof=3.0, taper=0.98, wheel=0.45, base=4.0, cargo=True),
}


def vehicle(name, v):
    s = Shape()
    L, W = v["length"], v["width"]
    front, rear = L / 2, -L / 2
    sill, shoulder = v["sill"], v["shoulder"]
    # Lower body: the nose and tail slope in.
    s.box("Paint", (0, (sill + shoulder) / 2, 0), (W, shoulder - sill, L), top_scale=(0.97, 0.97))
    cabin_front, cabin_rear = front - v["hood"], rear + v["boot"]
    cabin_len = cabin_front - cabin_rear
    roof_h = v["roof"] - shoulder
    if v.get("cargo"):
        # A box truck: the cab in front, the cargo box behind.
        cab = 1.9
        s.box("Glass", (0, shoulder + 0.45, cabin_front - cab / 2), (W * 0.96, 0.9, cab), top_scale=(0.95, 0.9))
        s.box("Paint", (0, shoulder + 0.95, cabin_front - cab / 2), (W * 0.94, 0.1, cab * 0.9))
        s.box("Trim", (0, (shoulder + v["roof"]) / 2 + 0.1, (cabin_rear + cabin_front - cab) / 2),
              (W * 1.0, v["roof"] - shoulder + 0.2, cabin_len - cab - 0.1))
    else:
        glass_h = roof_h * 0.78
        # The glasshouse: tapered in plan and towards the roof, windscreen raked forward.
        s.box("Glass", (0, shoulder + glass_h / 2, (cabin_front + cabin_rear) / 2), (W * 0.92, glass_h, cabin_len),
              top_scale=(v["taper"] + 0.15, v["taper"]), top_shift=-cabin_len * 0.06)
        top_len = cabin_len * v["taper"]
        s.box("Paint", (0, shoulder + glass_h + (roof_h - glass_h) / 2, (cabin_front + cabin_rear) / 2 - cabin_len * 0.06),
              (W * 0.92 * (v["taper"] + 0.15), roof_h - glass_h, top_len), top_scale=(0.96, 0.96))
    if v.get("bed"):
        s.box("Trim", (0, shoulder + 0.02, rear + v["boot"] / 2), (W * 0.9, 0.06, v["boot"] * 0.92))
    # Bumpers, lights, grille.
    s.box("Trim", (0, sill + 0.12, front + 0.04), (W * 1.01, 0.22, 0.14))
    s.box("Trim", (0, sill + 0.12, rear - 0.04), (W * 1.01, 0.22, 0.14))
    s.box("Chrome", (0, shoulder - 0.22, front + 0.005), (W * 0.4, 0.16, 0.04))
    for side in (-1, 1):
        s.box("Headlight", (side * W * 0.36, shoulder - 0.18, front + 0.01), (W * 0.2, 0.13, 0.04))
        s.box("BrakeLightSwitched", (side * W * 0.38, shoulder - 0.16, rear - 0.01), (W * 0.18, 0.13, 0.04))
        s.box("Trim", (side * (W / 2 + 0.08), shoulder + 0.12, cabin_front - 0.25), (0.12, 0.1, 0.18))  # mirrors
    if v.get("sign"):
        s.box("Sign", (0, v["roof"] + 0.11, (cabin_front + cabin_rear) / 2), (0.6, 0.2, 0.28), top_scale=(0.85, 0.7))
    if v.get("lightbar"):
        s.box("Trim", (0, v["roof"] + 0.04, (cabin_front + cabin_rear) / 2), (1.2, 0.08, 0.3))
        s.box("LightBlue", (-0.3, v["roof"] + 0.13, (cabin_front + cabin_rear) / 2), (0.55, 0.12, 0.26))
        s.box("LightRed", (0.3, v["roof"] + 0.13, (cabin_front + cabin_rear) / 2), (0.55, 0.12, 0.26))
        for side in (-1, 1):
            s.box("Trim", (side * (W / 2 + 0.005), (sill + shoulder) / 2, 0.1), (0.02, (shoulder - sill) * 0.7, 1.7))
    if v.get("spoiler"):
        s.box("Trim", (0, shoulder + 0.28, rear + 0.2), (W * 0.9, 0.05, 0.3))
        for side in (-1, 1):
            s.box("Trim", (side * W * 0.35, shoulder + 0.13, rear + 0.2), (0.06, 0.26, 0.12))
    if v.get("scoop"):
        s.box("Trim", (0, shoulder + 0.07, front - v["hood"] / 2), (0.6, 0.14, 0.7), top_scale=(0.8, 0.6))
    if v.get("fins"):
        for side in (-1, 1):
            s.box("Paint", (side * W * 0.42, shoulder + 0.08, rear + 0.45), (0.08, 0.16, 0.9), top_scale=(1, 0.4), top_shift=-0.25)
    materials = car_materials(extra={"Sign": {"color": (1.0, 0.85, 0.2), "glow": (1.0, 0.85, 0.25)},
                                     "LightBlue": {"color": (0.2, 0.35, 1.0), "glow": (0.2, 0.35, 1.0)},
                                     "LightRed": {"color": (1.0, 0.15, 0.1), "glow": (1.0, 0.15, 0.1)}})
    g = Gltf()
    root = g.node(name)
    g.node("Body", root, mesh=g.mesh("Body", s, materials))
    r = v["wheel"]
    track = W / 2 - 0.12
    half_base = v["base"] / 2
    for label, x, z in (("FL", -track, half_base), ("FR", track, half_base), ("RL", -track, -half_base), ("RR", track, -half_base)):
        w = Shape()
        w.cylinder_x("Tyre", (0, 0, 0), r, 0.24, segments=14)
        w.cylinder_x("Rim", (0.03 if x > 0 else -0.03, 0, 0), r * 0.6, 0.2, segments=8)
        g.node("Wheel_" + label, root, translation=(x, r, z), mesh=g.mesh("Wheel_" + label, w, materials), extras={"movable": True})
    return g


# ----------------------------------------------------------------------------------------------
# Buildings: a unit box (the city scales it to each building's size) whose walls repeat one
# facade cell per floor and bay, with a parapet, a darker roof and a roof plant.

BUILDINGS = {
    "building_office": dict(facade="facade_office", bays=6, floors=8),
    "building_tower": dict(facade="facade_tower", bays=6, floors=18),
    "building_shop": dict(facade="facade_brick", bays=5, floors=3),
    "building_warehouse": dict(facade="facade_warehouse", bays=8, floors=2),
    "building_hall": dict(facade="facade_hall", bays=8, floors=3),
}


def building(name, b):
    s = Shape()
    bays, floors = b["bays"], b["floors"]
    top = 0.5 - 0.004
    wall_uv = (0.02, 0.02)  # a corner of the cell that is plain wall

    def walls(pts):
        # u across the face in bays, v up in floors.
        (x0, y0, z0), (x1, _, z1) = pts[0], pts[1]
        horizontal = abs(x1 - x0) + abs(z1 - z0)
        if all(abs(p[1] - pts[0][1]) < 1e-9 for p in pts):
            return [wall_uv] * 4
        out = []
        for p in pts:
            along = math.hypot(p[0] - x0, p[2] - z0) / max(horizontal, 1e-9)
            out.append((along * bays, (p[1] + 0.5) * floors))
        return out

    # The walls up to the roof; the parapet, roof and roof plant stand on them.
    s.box("PaintFacade", (0, (top - 0.5) / 2, 0), (1, top + 0.5, 1), uv=walls)
    plain = lambda pts: [wall_uv] * 4  # noqa: E731
    for sx, sz, w, d in ((0, 0.49, 1.0, 0.02), (0, -0.49, 1.0, 0.02), (0.49, 0, 0.02, 0.96), (-0.49, 0, 0.02, 0.96)):
        s.box("PaintFacade", (sx, top + 0.012, sz), (w, 0.024, d), uv=plain)
    s.box("Roof", (0, top + 0.002, 0), (0.96, 0.004, 0.96), uv=plain)
    # A stair house and a water tank on the roof, plant boxes beside them.
    s.box("Roof", (0.2, top + 0.04, -0.15), (0.24, 0.08, 0.2), uv=plain)
    s.box("Roof", (-0.22, top + 0.05, 0.18), (0.14, 0.1, 0.14), uv=plain, top_scale=(0.8, 0.8))
    s.box("Roof", (-0.15, top + 0.015, -0.25), (0.16, 0.03, 0.1), uv=plain)
    materials = {"PaintFacade": {"texture": b["facade"]}, "Roof": {"color": (0.42, 0.42, 0.44), "texture": b["facade"]}}
    g = Gltf()
    g.node(name, mesh=g.mesh(name, s, materials))
    return g


# ----------------------------------------------------------------------------------------------
# Props

def prop_tree():
    s = Shape()
    s.lathe("Bark", (0, 0, 0), [(0.0, 0.0), (0.22, 0.0), (0.16, 2.2), (0.0, 2.2)], segments=7)
    s.lathe("Leaves", (0, 0, 0), [(0.0, 1.4), (1.6, 1.9), (1.9, 2.8), (1.4, 3.8), (0.7, 4.5), (0.0, 4.8)], segments=9)
    return {"Bark": {"color": (0.4, 0.28, 0.18)}, "Leaves": {"color": (0.25, 0.55, 0.22)}}, s


def prop_lamp():
    s = Shape()
    s.lathe("Metal", (0, 0, 0), [(0.0, 0.0), (0.18, 0.0), (0.12, 0.3), (0.07, 0.35), (0.06, 4.6), (0.0, 4.6)], segments=8)
    s.box("Metal", (0, 4.6, 0.5), (0.1, 0.1, 1.1))
    s.box("Lamp", (0, 4.5, 1.0), (0.3, 0.12, 0.5))
    return {"Metal": {"color": (0.22, 0.24, 0.26)}, "Lamp": {"color": (1.0, 0.95, 0.75), "glow": (1.0, 0.95, 0.75)}}, s


def prop_bench():
    s = Shape()
    for k in range(3):
        s.box("Wood", (0, 0.45, -0.18 + k * 0.15), (1.8, 0.05, 0.12))
    for k in range(2):
        s.box("Wood", (0, 0.7 + k * 0.15, -0.3), (1.8, 0.1, 0.04), top_shift=-0.02)
    for x in (-0.75, 0.75):
        s.box("Metal", (x, 0.22, 0), (0.06, 0.44, 0.45))
        s.box("Metal", (x, 0.65, -0.3), (0.06, 0.45, 0.06))
    return {"Wood": {"color": (0.55, 0.36, 0.2)}, "Metal": {"color": (0.2, 0.2, 0.22)}}, s


def prop_fountain():
    s = Shape()
    # The basin: its rim's cross-section, counter-clockwise; then the water, the column and bowl.
    s.lathe("Stone", (0, 0, 0), [(4.2, 0.0), (4.6, 0.0), (4.6, 0.7), (4.2, 0.7), (4.2, 0.0)], segments=16)
    s.lathe("Water", (0, 0, 0), [(0.0, 0.5), (4.2, 0.5)][::-1], segments=16)
    s.lathe("Stone", (0, 0, 0), [(0.0, 0.0), (0.6, 0.0), (0.4, 1.6), (1.4, 1.9), (1.5, 2.1), (0.3, 2.1), (0.25, 2.8), (0.0, 3.0)], segments=12)
    return {"Stone": {"color": (0.78, 0.76, 0.72)}, "Water": {"color": (0.35, 0.6, 0.85)}}, s


def prop_sign():
    s = Shape()
    s.lathe("Metal", (0, 0, 0), [(0.0, 0.0), (0.05, 0.0), (0.05, 2.4), (0.0, 2.4)], segments=6)
    s.box("Board", (0, 2.3, 0.04), (0.7, 0.7, 0.03))
    s.box("Face", (0, 2.3, 0.06), (0.55, 0.55, 0.01))
    return {"Metal": {"color": (0.6, 0.62, 0.64)}, "Board": {"color": (0.95, 0.95, 0.95)}, "Face": {"color": (0.15, 0.35, 0.8)}}, s


def prop_barrier():
    s = Shape()
    s.box("Stripe", (0, 0.75, 0), (2.0, 0.25, 0.08))
    for x in (-0.8, 0.8):
        s.box("Metal", (x, 0.4, 0), (0.08, 0.8, 0.08))
        s.box("Metal", (x, 0.03, 0), (0.1, 0.06, 0.6))
    for k in range(4):
        s.box("White", (-0.75 + k * 0.5, 0.75, 0.045), (0.22, 0.24, 0.01), top_shift=0.0)
    return {"Stripe": {"color": (0.9, 0.15, 0.1)}, "White": {"color": (0.96, 0.96, 0.96)}, "Metal": {"color": (0.3, 0.3, 0.32)}}, s


def prop_barrel():
    s = Shape()
    s.lathe("Paint", (0, 0, 0), [(0.0, 0.0), (0.3, 0.0), (0.33, 0.45), (0.3, 0.9), (0.0, 0.9)], segments=10)
    s.lathe("Trim", (0, 0, 0), [(0.3, 0.28), (0.34, 0.3), (0.34, 0.36), (0.3, 0.38)], segments=10)
    return {"Paint": {"color": (1, 1, 1)}, "Trim": {"color": (0.2, 0.2, 0.2)}}, s


PROPS = {"prop_tree": prop_tree, "prop_lamp": prop_lamp, "prop_bench": prop_bench, "prop_fountain": prop_fountain,
         "prop_sign": prop_sign, "prop_barrier": prop_barrier, "prop_barrel": prop_barrel}


def prop(name, make):
    materials, s = make()
    g = Gltf()
    g.node(name, mesh=g.mesh(name, s, materials))
    return g


# ----------------------------------------------------------------------------------------------
# The person: a low-poly figure on a skin of 15 joints, each body part weighted to one joint,
# and the clips the game plays: Idle, Walk, Wave, Sit, CellPhone (a phone call), EnteringCar.

JOINTS = [  # name, parent, rest position in model space
    ("Hips", None, (0, 0.95, 0)), ("Spine", "Hips", (0, 1.1, 0)), ("Head", "Spine", (0, 1.5, 0)),
    ("UpperArm_L", "Spine", (-0.22, 1.42, 0)), ("Forearm_L", "UpperArm_L", (-0.24, 1.14, 0)), ("Hand_L", "Forearm_L", (-0.25, 0.88, 0)),
    ("UpperArm_R", "Spine", (0.22, 1.42, 0)), ("Forearm_R", "UpperArm_R", (0.24, 1.14, 0)), ("Hand_R", "Forearm_R", (0.25, 0.88, 0)),
    ("Thigh_L", "Hips", (-0.1, 0.92, 0)), ("Shin_L", "Thigh_L", (-0.1, 0.5, 0)), ("Foot_L", "Shin_L", (-0.1, 0.08, 0)),
    ("Thigh_R", "Hips", (0.1, 0.92, 0)), ("Shin_R", "Thigh_R", (0.1, 0.5, 0)), ("Foot_R", "Shin_R", (0.1, 0.08, 0)),
]
JOINT_INDEX = {name: k for k, (name, _, _) in enumerate(JOINTS)}


def person_shape():
    s = Shape()
    j = JOINT_INDEX
    s.box("Trousers", (0, 0.98, 0), (0.36, 0.2, 0.22), joint=j["Hips"])
    s.box("PaintShirt", (0, 1.26, 0), (0.42, 0.34, 0.24), joint=j["Spine"], top_scale=(1.05, 1.0))
    s.box("Skin", (0, 1.46, 0), (0.1, 0.06, 0.1), joint=j["Head"])
    s.box("Skin", (0, 1.6, 0.01), (0.2, 0.24, 0.22), joint=j["Head"], top_scale=(0.9, 0.9))
    s.box("Hair", (0, 1.73, -0.01), (0.22, 0.06, 0.24), joint=j["Head"])
    for side, suffix in ((-1, "L"), (1, "R")):
        x = side * 0.24
        s.box("PaintShirt", (x, 1.28, 0), (0.1, 0.28, 0.1), joint=j["UpperArm_" + suffix])
        s.box("Skin", (x, 1.01, 0), (0.08, 0.26, 0.08), joint=j["Forearm_" + suffix])
        s.box("Skin", (x, 0.83, 0.01), (0.07, 0.1, 0.09), joint=j["Hand_" + suffix])
        x = side * 0.1
        s.box("Trousers", (x, 0.71, 0), (0.14, 0.42, 0.15), joint=j["Thigh_" + suffix])
        s.box("Trousers", (x, 0.3, 0), (0.12, 0.42, 0.13), joint=j["Shin_" + suffix])
        s.box("Shoes", (x, 0.04, 0.05), (0.12, 0.08, 0.26), joint=j["Foot_" + suffix])
    return s


X = (1, 0, 0)
Z = (0, 0, 1)


def swing(degrees, axis=X):
    return quat(axis, degrees)


def clip_tracks(keys, period):
    """keys: joint -> list of rotations spread evenly over the period (the first repeated at the end)."""
    tracks = []
    for joint, rotations in sorted(keys.items(), key=lambda kv: JOINT_INDEX[kv[0]]):
        rotations = list(rotations) + [rotations[0]]
        times = [period * k / (len(rotations) - 1) for k in range(len(rotations))]
        tracks.append((joint, times, rotations))
    return tracks


def person_clips():
    still = swing(0)
    clips = {}
    # Walk: legs and arms swing in opposition, knees bend on the way forward.
    clips["Walk"] = clip_tracks({
        "Thigh_L": [swing(-25), swing(0), swing(25), swing(0)],
        "Thigh_R": [swing(25), swing(0), swing(-25), swing(0)],
        "Shin_L": [swing(5), swing(30), swing(10), swing(5)],
        "Shin_R": [swing(10), swing(5), swing(5), swing(30)],
        "UpperArm_L": [swing(20), swing(0), swing(-20), swing(0)],
        "UpperArm_R": [swing(-20), swing(0), swing(20), swing(0)],
        "Forearm_L": [swing(-15), swing(-10), swing(-15), swing(-10)],
        "Forearm_R": [swing(-15), swing(-10), swing(-15), swing(-10)],
    }, 1.0)
    clips["Idle"] = clip_tracks({
        "Spine": [still, swing(2), still, swing(-1)],
        "Head": [still, swing(3, (0, 1, 0)), still, swing(-3, (0, 1, 0))],
        "UpperArm_L": [swing(-4, Z), swing(-6, Z)], "UpperArm_R": [swing(4, Z), swing(6, Z)],
    }, 3.0)
    # Wave: the right arm up, the forearm waving about the elbow.
    up = qmul(swing(-160, Z), still)
    clips["Wave"] = clip_tracks({
        "UpperArm_R": [up, up, up, up],
        "Forearm_R": [swing(-25, Z), swing(25, Z), swing(-25, Z), swing(25, Z)],
        "Head": [swing(-5), swing(-5)],
    }, 1.2)
    sit_thigh, sit_shin = swing(-90), swing(90)
    clips["Sit"] = clip_tracks({
        "Thigh_L": [sit_thigh, sit_thigh], "Thigh_R": [sit_thigh, sit_thigh],
        "Shin_L": [sit_shin, sit_shin], "Shin_R": [sit_shin, sit_shin],
        "UpperArm_L": [swing(-40), swing(-40)], "UpperArm_R": [swing(-40), swing(-40)],
        "Forearm_L": [swing(-30), swing(-30)], "Forearm_R": [swing(-30), swing(-30)],
        "Spine": [swing(4), swing(5)],
    }, 2.0)
    # Phone call: the right hand at the ear, the head tilted towards it.
    ear = qmul(swing(-30, Z), swing(-40))
    clips["CellPhone"] = clip_tracks({
        "UpperArm_R": [ear, ear], "Forearm_R": [qmul(swing(-120), swing(10, Z))] * 2,
        "Head": [swing(8, Z), swing(10, Z), swing(8, Z)],
        "UpperArm_L": [swing(-5, Z), swing(-5, Z)],
    }, 1.6)
    # Getting in: a step forward, a duck of the head and back, a reach for the door.
    clips["EnteringCar"] = clip_tracks({
        "Spine": [swing(5), swing(35), swing(40), swing(10)],
        "Head": [still, swing(15), swing(20), still],
        "Thigh_R": [still, swing(-45), swing(-70), swing(-20)],
        "Shin_R": [still, swing(40), swing(60), swing(20)],
        "UpperArm_R": [still, swing(-50), swing(-60), swing(-20)],
    }, 1.5)
    return clips


def person(name):
    g = Gltf()
    root = g.node(name)
    nodes = {}
    for joint, parent, pos in JOINTS:
        ppos = JOINTS[JOINT_INDEX[parent]][2] if parent else (0, 0, 0)
        local = (pos[0] - ppos[0], pos[1] - ppos[1], pos[2] - ppos[2])
        nodes[joint] = g.node(joint, nodes[parent] if parent else root, translation=local)
    joints = [nodes[joint] for joint, _, _ in JOINTS]
    skin = g.skin(joints, [pos for _, _, pos in JOINTS])
    materials = {"PaintShirt": {"color": (1, 1, 1)}, "Skin": {"color": (0.85, 0.65, 0.5)}, "Hair": {"color": (0.18, 0.12, 0.08)},
                 "Trousers": {"color": (0.2, 0.22, 0.3)}, "Shoes": {"color": (0.1, 0.08, 0.07)}}
    mesh = g.mesh("Figure", person_shape(), materials, joints_of=list(range(len(JOINTS))))
    figure = g.node("Figure", root, mesh=mesh)
    g.doc["nodes"][figure]["skin"] = skin
    for clip, tracks in sorted(person_clips().items()):
        g.animation(clip, [(nodes[joint], times, rotations) for joint, times, rotations in tracks])
    return g


# ----------------------------------------------------------------------------------------------

def models():
    out = {name: vehicle(name, v) for name, v in VEHICLES.items()}
    out.update({name: building(name, b) for name, b in BUILDINGS.items()})
    out.update({name: prop(name, make) for name, make in PROPS.items()})
    out["person"] = person("person")
    return {name: g.bytes() for name, g in out.items()}


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(os.path.dirname(HERE), "assets")
    folder = os.path.join(assets, "models")
    written = models()
    if check:
        stale = []
        for name, data in sorted(written.items()):
            path = os.path.join(folder, name + ".glb")
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(name)
        extra = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".glb") and f[:-4] not in written) if os.path.isdir(folder) else []
        if stale or extra:
            print("models out of date (run tools/make-models.py):", " ".join(stale + extra))
            return 1
        print(f"{len(written)} models up to date")
        return 0
    os.makedirs(folder, exist_ok=True)
    for name, data in sorted(written.items()):
        with open(os.path.join(folder, name + ".glb"), "wb") as f:
            f.write(data)
    print(f"{len(written)} models, {sum(len(d) for d in written.values())} bytes in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
