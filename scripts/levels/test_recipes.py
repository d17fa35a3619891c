#!/usr/bin/env python3
"""The recipe reader's faults: each names the recipe file and the segment or object."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from build_levels import Builder  # noqa: E402
from recipe import RecipeError, load  # noqa: E402

ROAD = [{"straight": 60}, {"left": 90, "radius": 20}, {"straight": 40}]
FINISH = {"finish": 30, "on": 2}


def recipe(road=None, objects=None, **top):
    data = {"name": "Test", "road": ROAD if road is None else road,
            "objects": [FINISH] if objects is None else objects}
    data.update(top)
    return json.dumps(data)


# (case, recipe text, the text the error must hold)
FAULTS = [
    ("unknown segment", recipe(road=[{"straight": 50}, {"loop": 30}]),
     "road[1]: unknown segment (loop)"),
    ("gate off the road", recipe(objects=[{"gate": 2, "at": 10, "offset": 40}, FINISH]),
     "objects[0] (gate): is off the road"),
    ("coin past the road's end", recipe(objects=[FINISH, {"money": "row", "at": 200}]),
     "objects[1] (money): at 200 m is past the road's end"),
    ("gap too long", recipe(road=[{"straight": 30}, {"ramp": 8, "rise": 1}, {"gap": 9},
                                  {"straight": 40}], objects=[{"finish": 80}]),
     "road[2] (gap): gap of 9 m is longer than a car can jump"),
    ("gap without a ramp", recipe(road=[{"straight": 30}, {"gap": 3}, {"straight": 40}],
                                  objects=[{"finish": 60}]),
     "road[1] (gap): a gap must follow a ramp"),
    ("two finishes", recipe(objects=[FINISH, {"finish": 50, "name": "Late"}]),
     "objects[1] (Late): a second finish (the first is objects[0] (finish))"),
    ("no finish", recipe(objects=[{"gate": 2, "at": 10}]), "objects: no finish"),
    ("overlapping objects", recipe(objects=[{"obstacle": "block", "at": 20, "offset": 2},
                                            {"wall": [3, 2], "at": 20.5, "offset": 3}, FINISH]),
     "objects[1] (wall): overlaps objects[0] (obstacle)"),
    ("object on a ramp", recipe(road=[{"straight": 30}, {"ramp": 8, "rise": 1}, {"gap": 3},
                                      {"straight": 40}],
                                objects=[{"gate": 2, "at": 33}, {"finish": 70}]),
     "objects[0] (gate): at 33 m is on road[1] (ramp)"),
    ("unknown object", recipe(objects=[{"tree": 1, "at": 3}, FINISH]),
     "objects[0]: unknown object (tree, at)"),
    ("multiplier out of range", recipe(objects=[{"gates": [2, 12], "at": 10}, FINISH]),
     "objects[0] (gates): a gate's multiplier is a whole number from 1 to 10, not 12"),
    ("racing line off the road", recipe(line=[[0, 0], [50, 9]]),
     "line[1]: offset 9 leaves the road"),
    ("curve too tight", recipe(road=[{"straight": 20}, {"right": 90, "radius": 6}]),
     "road[1] (right): radius 6 is too tight"),
    ("unknown key", recipe(colour=2), "unknown key \"colour\""),
    ("not JSON", "{\"name\": ", "bad.json: line 1: not JSON"),
]


class RecipeFaults(unittest.TestCase):
    def test_each_fault_names_the_file_and_the_part(self):
        for case, text, expected in FAULTS:
            with self.subTest(case):
                with self.assertRaises(RecipeError) as caught:
                    load("recipes/bad.json", text)
                message = str(caught.exception)
                self.assertTrue(message.startswith("recipes/bad.json: "), message)
                self.assertIn(expected, message)


class RecipeBuild(unittest.TestCase):
    def test_a_choice_splits_the_road_and_the_line_reaches_the_track_path(self):
        rc = load("recipes/good.json", recipe(
            objects=[{"gates": [2, 5, 1], "at": 20}, FINISH], line=[[0, 0], [15, 4], [40, 4]]))
        level = Builder(rc).level()
        by_name = {c["name"]: c for c in level["children"]}
        gates = [c for name, c in by_name.items() if name.startswith("Choice")
                 and "Post" not in name]
        self.assertEqual([g["components"][1]["multiplier"] for g in gates], [2, 5, 1])
        # three lanes of a 14 m road, left to right (left is +z facing +x)
        for gate, z in zip(gates, [14 / 3, 0, -14 / 3]):
            self.assertAlmostEqual(gate["transform"]["position"][2], z, places=2)
        tints = {g["components"][3]["material"] for g in gates}
        self.assertEqual(len(tints), 3)  # x1, x2 and x5 are tinted apart
        path = level["children"][0]["components"][0]
        self.assertEqual(len(path["offsets"]), len(path["points"]))
        at15 = path["points"].index([15, 0, 0])
        self.assertEqual(path["offsets"][at15], 4)
        self.assertEqual(path["offsets"][0], 0)


if __name__ == "__main__":
    unittest.main()
