#!/usr/bin/env python3
"""Writes the release levels that follow the test track: content/levels/s_bends.json and
content/levels/long_haul.json.

They are built from the same pieces as the test track (make_test_track.py): a centre line
of straights and arcs, road boxes on the layer "Track", a TrackPath the autopilot steers
by, gates, money, obstacles and one "Finish". Every track starts at the origin facing +x,
because the first car is put there.

Run it again after changing a layout; the JSON it writes is the levels' source of truth.
"""
import json
import os

from make_test_track import WIDTH, THICK, Path, add_looks, box, deg, lateral, obj

DEACT = {"type": "Deactivatable"}


class LevelBuilder:
    def __init__(self, name):
        self.name = name
        self.path = Path()
        self.managed = []

    def gate(self, name, along, mark, multiplier):
        x, z, h = self.path.at(along, mark)
        self.managed.append(obj(name, "Default", (x, 1.0, z), (0, deg(h), 0),
                                [box((WIDTH, 2.0, 1.0), trigger=True),
                                 {"type": "MultiplyTrigger", "multiplier": multiplier}, dict(DEACT)]))

    def money_line(self, prefix, along, mark, count, spacing=3.0, offset=0.0, amount=1):
        for k in range(count):
            x, z, h = self.path.at(along + k * spacing, mark)
            mx, mz = lateral(x, z, h, offset)
            self.managed.append(obj(f"{prefix}{k}", "Pickup", (mx, 0.7, mz), (0, 0, 0),
                                    [{"type": "SphereCollider", "radius": 0.8, "isTrigger": True},
                                     {"type": "MoneyPickup", "amount": amount}, dict(DEACT)]))

    def obstacle(self, name, along, mark, offset, size=(2.5, 2.0, 2.0)):
        x, z, h = self.path.at(along, mark)
        ox, oz = lateral(x, z, h, offset)
        self.managed.append(obj(name, "Obstacle", (ox, 1.0, oz), (0, deg(h), 0),
                                [box(size), dict(DEACT)]))

    def rails(self, along, mark, length):
        for side, name in ((-1, f"RailLeft_{mark}"), (1, f"RailRight_{mark}")):
            x, z, h = self.path.at(along, mark)
            rx, rz = lateral(x, z, h, side * (WIDTH / 2 + 0.25))
            self.managed.append(obj(name, "SafeObstacle", (rx, 0.5, rz), (0, deg(h), 0),
                                    [box((0.5, 1.0, length)), dict(DEACT)]))

    def write(self, file_name, finish_along, finish_mark):
        p = self.path
        road = [obj(f"Road{i:02d}", "Track", (cx, -THICK / 2, cz), (0, deg(h), 0),
                    [box((WIDTH, THICK, length), material="materials/road.json")])
                for i, (cx, cz, h, length) in enumerate(p.pieces)]
        points = [[round(x, 3), 0.0, round(z, 3)] for (x, z) in p.points]
        track = obj("Track", "Track", (0, 0, 0), (0, 0, 0),
                    [{"type": "TrackPath", "points": points}], road)
        xs = [x for x, _ in p.points]
        zs = [z for _, z in p.points]
        centre = ((min(xs) + max(xs)) / 2, -10, (min(zs) + max(zs)) / 2)
        span = max(max(xs) - min(xs), max(zs) - min(zs)) + 200
        ground = obj("Ground", "Ground", centre, (0, 0, 0), [box((span, 1, span))])
        fx, fz, fh = p.at(finish_along, finish_mark)
        finish = obj("Finish", "Pickup", (fx, 1.0, fz), (0, deg(fh), 0),
                     [box((WIDTH, 2.0, 1.0), trigger=True), {"type": "FinishPickup"}])
        level = obj(self.name, "Default", (0, 0, 0), (0, 0, 0), [{"type": "Level"}],
                    [track, ground] + self.managed + [finish])
        add_looks(level)
        out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels", file_name)
        with open(out, "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(out), "with", len(p.pieces), "road pieces")


def s_bends():
    """Right, then left: the peloton has to swing both ways before the second gate."""
    b = LevelBuilder("SBends")
    p = b.path
    p.straight(36, mark="start")
    p.arc(22, 60)                  # right
    p.straight(20, mark="middle")
    p.arc(22, -60)                 # left, back to +x
    p.straight(50, mark="home")
    p.straight(12, mark="finish")
    b.gate("Gate2", 18, "start", 2)
    b.money_line("Money", 26, "start", 3)
    b.gate("Gate3", 10, "middle", 3)
    b.money_line("MoneyHome", 8, "home", 6, offset=-3.0)
    b.obstacle("Obstacle", 28, "home", 4.5)
    b.rails(25, "home", 50)
    b.write("s_bends.json", 6, "finish")


def long_haul():
    """Four wide curves, left, right, right, left, with a gate after each pair and an obstacle on the home straight."""
    b = LevelBuilder("LongHaul")
    p = b.path
    p.straight(40, mark="start")
    p.arc(20, -90)                 # left: now heading +z
    p.straight(40, mark="north")
    p.arc(20, 90)                  # right: +x again
    p.straight(30, mark="east")
    p.arc(22, 90)                  # right: now heading -z
    p.straight(20, mark="south")
    p.arc(22, -90)                 # left: +x again
    p.straight(60, mark="home")
    p.straight(12, mark="finish")
    b.gate("Gate2", 20, "start", 2)
    b.money_line("MoneyNorth", 10, "north", 6)
    b.gate("Gate3", 14, "east", 3)
    b.money_line("MoneyHome", 10, "home", 5, offset=3.0, amount=2)
    b.obstacle("ObstacleHome", 40, "home", -4.5)
    b.rails(30, "home", 60)
    b.write("long_haul.json", 6, "finish")


if __name__ == "__main__":
    s_bends()
    long_haul()
