#!/usr/bin/env python3
"""Builds the level templates the game loads from their recipes.

    scripts/levels/build_levels.py                 every recipe under content/levels/recipes/
    scripts/levels/build_levels.py NAME...         only these (a name, or a recipe's path)
    scripts/levels/build_levels.py --check         changes nothing; fails when a template
                                                   differs from what its recipe builds

A recipe `content/levels/recipes/NAME.json` becomes `content/levels/NAME.json` (the format is
in docs/levels.md). The templates are checked in, so the game needs no build step; the
test suite runs --check, so a recipe and its template never drift apart.

A recipe listed in content/levels/release.json that names a colour scheme must sit where
the game shows that scheme (two levels a scheme, four schemes in turn).
"""
import argparse
import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from recipe import (CHOICE_GAP, LEAD_IN, RAIL_PIECE, RAIL_WIDTH, THICK, WALL_CUBE, WALL_PITCH,
                    RecipeError, load)
from track_look import (GROUND_MATERIAL, OBJECTS_MATERIAL, ROAD_MATERIAL, Centreline, coin_look,
                        finish_squares, gate_look, markings, r, renderer)

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                        "content"))
RECIPES = os.path.join(CONTENT, "levels", "recipes")
GROUND_DROP = 2.0   # the ground's top this far below the road: near enough to show the road
                    # standing on it, far enough that a car off the edge is seen to fall
RAMP_MATERIAL = OBJECTS_MATERIAL  # a ramp stands out from the road in the scheme's colour
MOVER_MATERIAL = OBJECTS_MATERIAL
DEACT = {"type": "Deactivatable"}


def obj(name, layer, position, heading=0.0, components=None, children=None, pitch=0.0):
    o = {"name": name}
    if layer != "Default":
        o["layer"] = layer
    o["transform"] = {"position": [r(v) for v in position]}
    if pitch or heading:
        o["transform"]["rotation"] = [r(pitch), r(heading), 0]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(size, trigger=False, material=None):
    c = {"type": "BoxCollider", "size": [r(v) for v in size]}
    if trigger:
        c["isTrigger"] = True
    if material:
        c["material"] = material
    return c


def solid(size, material=OBJECTS_MATERIAL):
    return [box(size), renderer("box", size, material)]


class Builder:
    def __init__(self, recipe):
        self.rc = recipe
        self.line = recipe.line
        self.names = set()

    def name(self, o, default):
        """The object's name: the recipe's own, or its kind and number."""
        base = o["name"] or default
        name, k = base, 2
        while name in self.names:
            name, k = f"{base}_{k}", k + 1
        self.names.add(name)
        return name

    def pose(self, s, lateral):
        x, z = self.line.offset_point(s, lateral)
        _, _, h = self.line.at(s)
        return x, z, math.degrees(h)

    def road(self):
        out = []
        for i, (cx, cy, cz, h, pitch, length, width, thick) in enumerate(self.rc.pieces):
            ramp = pitch != 0
            size = (width, thick, length)
            out.append(obj(f"Road{i:03d}", "Track", (cx, cy, cz), math.degrees(h),
                           [box(size, material="materials/road.json"),
                            renderer("box", size, RAMP_MATERIAL if ramp else ROAD_MATERIAL)],
                           pitch=-math.degrees(pitch)))
        return out

    def track_path(self):
        rc = self.rc
        dists = list(self.line.dist)
        if rc.racing_line:
            # a point at every bend of the racing line, so the line is exact between points
            for s, _ in rc.racing_line:
                if all(abs(s - d) > 0.05 for d in dists) and 0 < s < self.line.length:
                    dists.append(s)
            dists.sort()
        points, offsets = [], []
        for s in dists:
            x, z, _ = self.line.at(s)
            points.append([r(x), 0, r(z)])
            if rc.racing_line:
                offsets.append(r(rc.line_offset(s)))
        c = {"type": "TrackPath", "points": points}
        if offsets:
            c["offsets"] = offsets
        return c

    def gate(self, o, name, s, lateral, width, multiplier):
        x, z, h = self.pose(s, lateral)
        return obj(name, "Default", (x, 1.0, z), h,
                   [box((width, 2.0, 1.0), trigger=True),
                    {"type": "MultiplyTrigger", "multiplier": multiplier}, dict(DEACT)] +
                   gate_look(multiplier, width))

    def objects(self):
        out = []
        for o in self.rc.objects:
            kind = o["kind"]
            if kind == "gate":
                m = o["multipliers"][0]
                out.append(self.gate(o, self.name(o, f"Gate{o['index']}x{m}"), o["at"], 0,
                                     o["half"] * 2, m))
            elif kind == "gates":
                ms = o["multipliers"]
                lane = (o["half"] * 2) / len(ms)
                for k, m in enumerate(ms):
                    lateral = -o["half"] + lane * (k + 0.5)
                    out.append(self.gate(o, self.name(o, f"Choice{o['index']}_{k}x{m}"), o["at"],
                                         lateral, lane - CHOICE_GAP, m))
            elif kind == "money":
                prefix = self.name(o, f"Money{o['index']}_")
                for k, (s, lateral) in enumerate(o["coins"]):
                    x, z, _ = self.pose(s, lateral)
                    out.append(obj(f"{prefix}{k}", "Pickup", (x, 0.7, z), 0,
                                   [{"type": "SphereCollider", "radius": r(o["radius"]),
                                     "isTrigger": True},
                                    {"type": "MoneyPickup", "amount": o["amount"]}, dict(DEACT),
                                    coin_look(o["radius"])]))
            elif kind == "obstacle":
                x, z, h = self.pose(o["at"], o["offset"])
                size = o["size"]
                out.append(obj(self.name(o, f"Obstacle{o['index']}"), "Obstacle",
                               (x, size[1] / 2, z), h, solid(size) + [dict(DEACT)]))
            elif kind == "wall":
                x, z, h = self.pose(o["at"], o["offset"])
                pieces = []
                for row in range(o["rows"]):
                    for col in range(o["cols"]):
                        px = (col - (o["cols"] - 1) / 2) * WALL_PITCH
                        pieces.append(obj(f"Piece{row}{col:02d}", "Obstacle",
                                          (px, WALL_CUBE / 2 + 0.05 + row * WALL_PITCH, 0), 0,
                                          [{"type": "Rigidbody", "mass": 0.3}] +
                                          solid((WALL_CUBE,) * 3) +
                                          [{"type": "BreakablePiece"}]))
                out.append(obj(self.name(o, f"Wall{o['index']}"), "Obstacle", (x, 0, z), h,
                               [{"type": "Deactivatable", "forceSleepAfterActivate": True}],
                               pieces))
            elif kind == "rails":
                out += self.rails(o)
            elif kind == "slider":
                x, z, h = self.pose(o["at"], o["offset"])
                size = o["size"]
                out.append(obj(self.name(o, f"Slider{o['index']}"), "Obstacle",
                               (x, size[1] / 2 + 0.02, z), h,
                               [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}] +
                               solid(size, MOVER_MATERIAL) +
                               [{"type": "MovingObstacle", "travel": [r(o["travel"]), 0, 0],
                                 "period": r(o["period"]), "phase": r(o["phase"])},
                                dict(DEACT)]))
            elif kind == "spinner":
                x, z, h = self.pose(o["at"], o["offset"])
                size = (o["length"], 0.7, 0.7)
                out.append(obj(self.name(o, f"Spinner{o['index']}"), "Obstacle",
                               (x, o["height"], z), h,
                               [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}] +
                               solid(size, MOVER_MATERIAL) +
                               [{"type": "MovingObstacle", "turnSpeed": r(o["speed"])},
                                dict(DEACT)]))
        return out

    def rails(self, o):
        """Safe rails beside the road from one distance to another, in pieces, so each is
        switched off on its own once the camera has passed it."""
        out = []
        sides = {"both": (-1, 1), "left": (-1,), "right": (1,)}[o["sides"]]
        count = max(1, int(math.ceil((o["s1"] - o["s0"]) / RAIL_PIECE)))
        step = (o["s1"] - o["s0"]) / count
        base = self.name(o, f"Rails{o['index']}")
        for side in sides:
            label = "Left" if side < 0 else "Right"
            for k in range(count):
                s0, s1 = o["s0"] + k * step, o["s0"] + (k + 1) * step
                half = self.rc.stretch_at((s0 + s1) / 2).width / 2
                lateral = side * (half + RAIL_WIDTH / 2)
                ax, az = self.line.offset_point(s0, lateral)
                bx, bz = self.line.offset_point(s1, lateral)
                length = math.hypot(bx - ax, bz - az) + 0.3
                heading = math.degrees(math.atan2(bx - ax, bz - az))
                out.append(obj(f"{base}{label}{k:02d}", "SafeObstacle",
                               ((ax + bx) / 2, 0.5, (az + bz) / 2), heading,
                               solid((RAIL_WIDTH, 1.0, length)) + [dict(DEACT)]))
        return out

    def finish(self):
        o = self.rc.finish
        x, z, h = self.pose(o["at"], 0)
        width = o["half"] * 2
        return obj("Finish", "Pickup", (x, 1.0, z), h,
                   [box((width, 2.0, 1.0), trigger=True), {"type": "FinishPickup"}],
                   finish_squares(width))

    def level(self):
        rc = self.rc
        track = obj("Track", "Track", (0, 0, 0), 0, [self.track_path()], self.road())
        # the markings run along the road including the lead-in behind the start
        look_line = Centreline([(-LEAD_IN, 0.0)] + rc.points)
        spans = [(0.0, LEAD_IN, rc.stretches[0].width, False, True)]
        spans += [(st.s0 + LEAD_IN, st.s1 + LEAD_IN, st.width, st.kind in ("left", "right"),
                   st.kind != "bridge") for st in rc.stretches if st.flat]
        lead = obj("LeadIn", "Track", (-LEAD_IN / 2, -THICK / 2, 0), 90,
                   [box((rc.stretches[0].width, THICK, LEAD_IN + 0.2),
                        material="materials/road.json"),
                    renderer("box", (rc.stretches[0].width, THICK, LEAD_IN + 0.2), ROAD_MATERIAL)])
        track["children"].insert(0, lead)
        xs = [x for x, _ in rc.points] + [-LEAD_IN]
        zs = [z for _, z in rc.points]
        span = max(max(xs) - min(xs), max(zs) - min(zs)) + 200
        ground = obj("Ground", "Ground",
                     ((min(xs) + max(xs)) / 2, -GROUND_DROP - 0.5, (min(zs) + max(zs)) / 2), 0,
                     [box((span, 1, span)), renderer("box", (span, 1, span), GROUND_MATERIAL)])
        level = {"type": "Level"}
        if rc.cars_per_pool:
            level["carsPerPool"] = rc.cars_per_pool
        if rc.copies_per_effect:
            level["copiesPerEffect"] = rc.copies_per_effect
        return obj(rc.name, "Default", (0, 0, 0), 0, [level],
                   [track, markings(look_line, spans), ground] + self.objects() + [self.finish()])


def dump(level):
    """Compact JSON: one line for each object below the level's root and each road piece,
    so a template stays small and a change to a recipe shows as a readable diff."""
    def line(o):
        return json.dumps(o, separators=(",", ":"))

    parts = []
    head = {k: v for k, v in level.items() if k != "children"}
    parts.append(line(head)[:-1] + ',"children":[')
    kids = []
    for child in level["children"]:
        if child["name"] in ("Track", "Markings"):
            inner = {k: v for k, v in child.items() if k != "children"}
            rows = ",\n".join(line(c) for c in child["children"])
            kids.append(line(inner)[:-1] + ',"children":[\n' + rows + "]}")
        else:
            kids.append(line(child))
    parts.append(",\n".join(kids))
    return parts[0] + "\n" + parts[1] + "]}\n"


def schemes_in_collection():
    """The colour scheme the game shows at each recipe-built level of the collection."""
    path = os.path.join(CONTENT, "levels", "release.json")
    with open(path) as f:
        levels = json.load(f)["levels"]
    return {os.path.splitext(os.path.basename(p))[0]: (i, (i // 2) % 4)
            for i, p in enumerate(levels)}


def build(path, schemes):
    rc = load(path)
    stem = os.path.splitext(os.path.basename(path))[0]
    if rc.scheme is not None and stem in schemes:
        index, shown = schemes[stem]
        if shown != rc.scheme:
            raise RecipeError(path, "scheme", f"expects colour scheme {rc.scheme}, but level "
                                              f"{index + 1} of release.json shows scheme {shown}")
    return os.path.join(CONTENT, "levels", stem + ".json"), dump(Builder(rc).level()), rc


def main(argv):
    parser = argparse.ArgumentParser(description="Builds level templates from their recipes.")
    parser.add_argument("recipes", nargs="*", help="recipe names or paths (default: all)")
    parser.add_argument("--check", action="store_true",
                        help="fail when a template differs from its recipe's build")
    args = parser.parse_args(argv)
    paths = []
    for name in args.recipes:
        paths.append(name if name.endswith(".json") else os.path.join(RECIPES, name + ".json"))
    if not paths:
        paths = sorted(glob.glob(os.path.join(RECIPES, "*.json")))
    schemes = schemes_in_collection()
    stale = []
    for path in paths:
        try:
            out, text, rc = build(path, schemes)
        except (RecipeError, OSError) as e:
            print(e, file=sys.stderr)
            return 1
        rel = os.path.relpath(out, os.path.dirname(CONTENT))
        if args.check:
            try:
                with open(out) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(rel)
            continue
        with open(out, "w") as f:
            f.write(text)
        print(f"wrote {rel}: {rc.s:.0f} m of road, {len(rc.pieces)} pieces, "
              f"{len(rc.objects)} objects")
    if stale:
        print("out of date (run scripts/levels/build_levels.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
