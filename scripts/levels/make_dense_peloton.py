#!/usr/bin/env python3
"""Writes content/levels/dense_peloton.json, the crowd level.

A 40 m wide straight with six gates, x5, x5, x5, x4, x3 and x2, 15 m apart, so the
peloton grows from one car to about 1,300 at its peak: the level for the frame statistics,
the benchmarks and level designers who want to see the game under load. Rails on both
edges keep the crowd on the road; the finish comes late, once the last gate has had time
to do its work.

A gate spawns its cars behind and above the car that passed it, so in a crowd most of them
land on other cars, and a car that rides on others for 4 s without touching the track is
lost. The gates therefore come quickly (a car needs 1.5 s after it spawns before it may
pass the next one), so that the crowd peaks before the riders of the first gates are gone.

Run it again after changing the layout; the JSON it writes is the level's source of truth.
"""
import json
import os

from make_test_track import box, obj

WIDTH = 40.0        # road width
THICK = 0.5         # road slab thickness
START = 20.0        # the first gate's distance from the start
SPACING = 15.0      # between gates: a new car reaches the next one 1.75 s after it spawns
MULTIPLIERS = [5, 5, 5, 4, 3, 2]
CARS_PER_POOL = 800      # cars each colour's pool holds ready (three colours)
COPIES_PER_EFFECT = 700  # copies each effect holds ready
RUN_OUT = 90.0      # from the last gate to the finish
FINISH_DEPTH = 1.0


def main():
    gates_end = START + SPACING * (len(MULTIPLIERS) - 1)
    finish_at = gates_end + RUN_OUT
    length = finish_at + 20.0  # road on past the finish, so the crowd does not fall off it

    # The road runs along +x from the start at the origin, in 40 m slabs.
    road = []
    slab = 40.0
    count = int(-(-length // slab))
    for i in range(count):
        road.append(obj(f"Road{i:02d}", "Track", (slab * (i + 0.5) - 5.0, -THICK / 2, 0), (0, 90, 0),
                        [box((WIDTH, THICK, slab + 0.2), material="materials/road.json")]))
    track = obj("Track", "Track", (0, 0, 0), (0, 0, 0),
                [{"type": "TrackPath", "points": [[0.0, 0.0, 0.0], [round(length, 3), 0.0, 0.0]]}],
                road)

    deact = {"type": "Deactivatable"}
    managed = []
    for k, multiplier in enumerate(MULTIPLIERS):
        x = START + SPACING * k
        managed.append(obj(f"Gate{k + 1}x{multiplier}", "Default", (x, 1.0, 0), (0, 90, 0),
                           [box((WIDTH, 2.0, 1.0), trigger=True),
                            {"type": "MultiplyTrigger", "multiplier": multiplier}, dict(deact)]))
    for side, name in ((-1, "RailLeft"), (1, "RailRight")):
        managed.append(obj(name, "SafeObstacle", (length / 2 - 5.0, 0.5, side * (WIDTH / 2 + 0.25)),
                           (0, 90, 0), [box((0.5, 1.0, length + 10.0))]))

    finish = obj("Finish", "Pickup", (finish_at, 1.0, 0), (0, 90, 0),
                 [box((WIDTH, 2.0, FINISH_DEPTH), trigger=True), {"type": "FinishPickup"}])
    ground = obj("Ground", "Ground", (length / 2, -10, 0), (0, 0, 0), [box((length + 200, 1, 300))])
    # The pools are filled for the crowd's peak while the level loads (docs/levels.md): each
    # colour's pool has held up to about 450 cars at once, the sparks up to about 460.
    pools = {"type": "Level", "carsPerPool": CARS_PER_POOL, "copiesPerEffect": COPIES_PER_EFFECT}
    level = obj("DensePeloton", "Default", (0, 0, 0), (0, 0, 0), [pools],
                [track, ground] + managed + [finish])

    out = os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels", "dense_peloton.json")
    with open(out, "w") as f:
        json.dump(level, f, indent=1)
        f.write("\n")
    product = 1
    for m in MULTIPLIERS:
        product *= m
    print("wrote", os.path.normpath(out), f"({length:.0f} m, at most {product} cars)")


if __name__ == "__main__":
    main()
