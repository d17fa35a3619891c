#!/usr/bin/env python3
"""Writes content/levels/test_track.json, the race test level.

The track is laid out along a centre line of straights and arcs; every piece of road is a
static box on the layer "Track" whose top is at the Track object's height. The same centre
line goes into the level as a TrackPath, which the autopilot steers by.

Run it again after changing the layout; the JSON it writes is the level's source of truth
for the game.
"""
import json
import math
import os

WIDTH = 14.0        # road width
THICK = 0.5         # road slab thickness
PIECE = 2.5         # length of one arc piece

def heading_vec(h):
    return (math.sin(h), math.cos(h))

class Path:
    def __init__(self):
        self.x, self.z, self.h = 0.0, 0.0, math.pi / 2  # start facing +x
        self.points = [(0.0, 0.0)]
        self.pieces = []   # (cx, cz, heading, length)
        self.marks = {}

    def straight(self, length, mark=None):
        dx, dz = heading_vec(self.h)
        if mark:
            self.marks[mark] = (self.x, self.z, self.h)
        self.pieces.append((self.x + dx * length / 2, self.z + dz * length / 2, self.h, length + 0.2))
        self.x += dx * length
        self.z += dz * length
        self.points.append((self.x, self.z))

    def at(self, along_from_last_mark, mark):
        x, z, h = self.marks[mark]
        dx, dz = heading_vec(h)
        return x + dx * along_from_last_mark, z + dz * along_from_last_mark, h

    def arc(self, radius, degrees):
        """Positive degrees turn right (heading grows), negative turn left."""
        total = math.radians(abs(degrees))
        steps = max(2, int(math.ceil(radius * total / PIECE)))
        dh = math.copysign(total / steps, degrees)
        chord = 2 * radius * math.sin(total / steps / 2)
        for _ in range(steps):
            mid = self.h + dh / 2
            dx, dz = heading_vec(mid)
            self.pieces.append((self.x + dx * chord / 2, self.z + dz * chord / 2, mid, chord + 0.6))
            self.x += dx * chord
            self.z += dz * chord
            self.h += dh
            self.points.append((self.x, self.z))

def deg(h):
    return math.degrees(h)

def obj(name, layer="Default", position=(0, 0, 0), rotation=(0, 0, 0), components=None, children=None, active=True):
    o = {"name": name, "layer": layer}
    if not active:
        o["active"] = False
    o["transform"] = {"position": [round(v, 4) for v in position], "rotation": [round(v, 4) for v in rotation]}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o

def box(size, center=(0, 0, 0), trigger=False, material=None):
    c = {"type": "BoxCollider", "size": [round(v, 4) for v in size], "center": list(center)}
    if trigger:
        c["isTrigger"] = True
    if material:
        c["material"] = material
    return c

GROUND_MATERIAL = "materials/colors/ground.json"
OBJECTS_MATERIAL = "materials/colors/objects.json"


def renderer(mesh, size, material, center=(0, 0, 0)):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material,
            "localBounds": {"center": [round(v, 4) for v in center], "size": [round(v, 4) for v in size]}}


def look_of(o):
    """The MeshRenderer an object of the level is drawn with, from what it is: the ground and
    the track in the colour scheme's materials, gates as see-through panels, coins, the
    finish line; None for what is not seen."""
    types = {c["type"]: c for c in o.get("components", [])}
    collider = types.get("BoxCollider")
    if "MultiplyTrigger" in types:
        return renderer("box", (collider["size"][0], collider["size"][1], 0.15), "materials/gate.json")
    if "MoneyPickup" in types:
        r = types["SphereCollider"]["radius"]
        return renderer("wheel", (0.25, r * 1.4, r * 1.4), "materials/money.json")
    if "FinishPickup" in types:
        w, h, _ = collider["size"]
        return renderer("box", (w, 0.04, 2.0), "materials/finish.json", center=(0, -h / 2 + 0.02, 0))
    if not collider or collider.get("isTrigger"):
        return None
    material = GROUND_MATERIAL if o["layer"] == "Ground" else OBJECTS_MATERIAL
    return renderer("box", collider["size"], material, center=collider.get("center", (0, 0, 0)))


def add_looks(o):
    """Gives every visible object of a level tree its MeshRenderer (once)."""
    components = o.get("components", [])
    if not any(c["type"] == "MeshRenderer" for c in components):
        look = look_of(o)
        if look:
            components.append(look)
            o["components"] = components
    for child in o.get("children", []):
        add_looks(child)
    return o


def lateral(x, z, h, offset):
    # right of heading h is heading h + 90 degrees
    rx, rz = heading_vec(h + math.pi / 2)
    return x + rx * offset, z + rz * offset

def main():
    p = Path()
    p.straight(40, mark="start")
    p.arc(20, -90)                 # left curve: now heading +z
    p.straight(44, mark="money")
    p.arc(20, 90)                  # right curve: back to +x
    p.straight(70, mark="home")
    p.straight(12, mark="finish")

    track_children = []
    for i, (cx, cz, h, length) in enumerate(p.pieces):
        track_children.append(obj(f"Road{i:02d}", "Track", (cx, -THICK / 2, cz), (0, deg(h), 0),
                                  [box((WIDTH, THICK, length), material="materials/road.json")]))

    managed = []   # level objects the objects controller switches on and off
    deact = {"type": "Deactivatable"}

    def gate(name, along, mark, multiplier):
        x, z, h = p.at(along, mark)
        managed.append(obj(name, "Default", (x, 1.0, z), (0, deg(h), 0),
                           [box((WIDTH, 2.0, 1.0), trigger=True),
                            {"type": "MultiplyTrigger", "multiplier": multiplier}, dict(deact)]))

    gate("Gate2", 22, "start", 2)
    gate("Gate3", 14, "money", 3)
    gate("Gate5", 12, "home", 5)

    # a line of money on the straight after the first curve, and one big coin
    for k in range(8):
        x, z, h = p.at(20 + k * 3, "money")
        managed.append(obj(f"Money{k}", "Pickup", (x, 0.7, z), (0, 0, 0),
                           [{"type": "SphereCollider", "radius": 0.8, "isTrigger": True},
                            {"type": "MoneyPickup", "amount": 1}, dict(deact)]))
    x, z, h = p.at(30, "home")
    managed.append(obj("MoneyBig", "Pickup", (x, 0.7, z), (0, 0, 0),
                       [{"type": "SphereCollider", "radius": 1.0, "isTrigger": True},
                        {"type": "MoneyPickup", "amount": 5}, dict(deact)]))

    # a solid obstacle on the right third of the home straight
    x, z, h = p.at(40, "home")
    ox, oz = lateral(x, z, h, 4.5)
    managed.append(obj("Obstacle", "Obstacle", (ox, 1.0, oz), (0, deg(h), 0),
                       [box((2.5, 2.0, 2.0)), dict(deact)]))

    # a breakable wall on the left third: its pieces sleep until a car hits them
    x, z, h = p.at(52, "home")
    bx, bz = lateral(x, z, h, -4.5)
    pieces = []
    for row in range(2):
        for col in range(3):
            pieces.append(obj(f"Piece{row}{col}", "Obstacle", ((col - 1) * 0.85, 0.45 + row * 0.85, 0), (0, 0, 0),
                              [{"type": "Rigidbody", "mass": 0.3}, box((0.8, 0.8, 0.8)), {"type": "BreakablePiece"}]))
    managed.append(obj("BreakableWall", "Obstacle", (bx, 0.0, bz), (0, deg(h), 0),
                       [{"type": "Deactivatable", "forceSleepAfterActivate": True}], pieces))

    # safe rails along both edges of the home straight
    for side, name in ((-1, "RailLeft"), (1, "RailRight")):
        x, z, h = p.at(35, "home")
        rx, rz = lateral(x, z, h, side * (WIDTH / 2 + 0.25))
        managed.append(obj(name, "SafeObstacle", (rx, 0.5, rz), (0, deg(h), 0),
                           [box((0.5, 1.0, 70.0)), dict(deact)]))

    fx, fz, fh = p.at(6, "finish")
    finish = obj("Finish", "Pickup", (fx, 1.0, fz), (0, deg(fh), 0),
                 [box((WIDTH, 2.0, 1.0), trigger=True), {"type": "FinishPickup"}])

    path_points = [[round(x, 3), 0.0, round(z, 3)] for (x, z) in p.points]
    track = obj("Track", "Track", (0, 0, 0), (0, 0, 0),
                [{"type": "TrackPath", "points": path_points}], track_children)
    ground = obj("Ground", "Ground", (60, -10, 40), (0, 0, 0), [box((400, 1, 400))])
    level = obj("TestTrack", "Default", (0, 0, 0), (0, 0, 0), [{"type": "Level"}],
                [track, ground] + managed + [finish])

    add_looks(level)
    out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels", "test_track.json")
    with open(out, "w") as f:
        json.dump(level, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(out), "with", len(p.pieces), "road pieces")

if __name__ == "__main__":
    main()
