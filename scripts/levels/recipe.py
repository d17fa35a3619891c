"""A level recipe, read and checked: the road laid out along a centre line, and the objects
placed along it by distance and lateral offset. `build_levels.py` turns it into a template.

Every fault is a RecipeError naming the recipe file and the segment or object it is about.
"""
import json
import math

from track_look import Centreline

THICK = 0.5          # road slab thickness
PIECE = 2.5          # length of one arc piece
LEAD_IN = 20.0       # road behind the start, for the title screen's camera
CAR_SPEED = 8.5      # a little under the cars' cruising speed (about 9.3), so a jump that
                     # fits at this speed fits the slower cars of a crowd too
JUMP_MARGIN = 0.75   # a gap may be at most this share of how far a car flies
GRAVITY = 9.81
MAX_AIR_TIME = 2.0   # a car off the ground for 4 s is lost; keep every jump well under
COIN_RADIUS = 0.8
RAIL_WIDTH = 0.5
RAIL_PIECE = 10.0    # rails are cut in pieces this long, each switched off on its own
WALL_CUBE = 0.8      # a breakable wall's pieces, and their spacing
WALL_PITCH = 0.85
CHOICE_GAP = 0.4     # between two gates of a choice: a car on the seam meets one of them
                     # (a post there would stop a car that drives into it for good)

SEGMENTS = ("straight", "left", "right", "ramp", "gap", "bridge")
OBJECTS = ("gate", "gates", "money", "obstacle", "wall", "rails", "slider", "spinner", "finish")
TOP_KEYS = {"name", "scheme", "width", "carsPerPool", "copiesPerEffect", "road", "objects",
            "line", "about"}


class RecipeError(Exception):
    def __init__(self, path, where, message):
        super().__init__(f"{path}: {where}: {message}" if where else f"{path}: {message}")


def heading_vec(h):
    return math.sin(h), math.cos(h)


class Stretch:
    """One road segment once laid out: where it lies along the centre line and how it is."""

    def __init__(self, index, kind, s0, s1, width, rise=0.0):
        self.index, self.kind, self.s0, self.s1 = index, kind, s0, s1
        self.width, self.rise = width, rise

    @property
    def flat(self):
        return self.kind not in ("ramp", "gap")


class Recipe:
    def __init__(self, path, data):
        self.path = path
        if not isinstance(data, dict):
            self.fail("", "a recipe is a JSON object")
        for key in data:
            if key not in TOP_KEYS:
                self.fail("", f"unknown key \"{key}\" (known: {', '.join(sorted(TOP_KEYS))})")
        self.name = self.need(data, "name", str, "")
        self.scheme = data.get("scheme")
        if self.scheme is not None and self.scheme not in (0, 1, 2, 3):
            self.fail("scheme", "a colour scheme is 0, 1, 2 or 3")
        self.width = self.number(data, "width", "", 14.0, 4.0, 60.0)
        self.cars_per_pool = int(self.number(data, "carsPerPool", "", 0, 0, 5000))
        self.copies_per_effect = int(self.number(data, "copiesPerEffect", "", 0, 0, 5000))
        self.x, self.z, self.h = 0.0, 0.0, math.pi / 2  # the start, facing +x
        self.y = 0.0
        self.points = [(0.0, 0.0)]
        self.heights = [0.0]
        self.pieces = []     # road boxes: (cx, cy, cz, heading, pitch, length, width, kind)
        self.stretches = []
        self.s = 0.0
        road = self.need(data, "road", list, "")
        if not road:
            self.fail("road", "a road needs at least one segment")
        width = self.width
        for i, seg in enumerate(road):
            width = self.segment(i, seg, width)
        if self.stretches[-1].kind in ("ramp", "gap"):
            self.fail(f"road[{len(road) - 1}]", "the road cannot end in a jump")
        self.line = Centreline(self.points)
        self.objects = []
        self.finish = None
        for i, o in enumerate(self.need(data, "objects", list, "")):
            self.place(i, o)
        if self.finish is None:
            self.fail("objects", "no finish (add {\"finish\": <distance>})")
        self.check_overlaps()
        self.racing_line = self.read_line(data.get("line"))

    # ------------------------------------------------------------ reading helpers
    def fail(self, where, message):
        raise RecipeError(self.path, where, message)

    def need(self, d, key, kind, where):
        if key not in d:
            self.fail(where, f"needs \"{key}\"")
        if not isinstance(d[key], kind) or isinstance(d[key], bool):
            self.fail(where, f"\"{key}\" must be {kind.__name__}")
        return d[key]

    def number(self, d, key, where, default, lo, hi):
        if key not in d:
            if default is None:
                self.fail(where, f"needs \"{key}\"")
            return default
        v = d[key]
        if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
            self.fail(where, f"\"{key}\" must be a number")
        if not lo <= v <= hi:
            self.fail(where, f"\"{key}\" is {v}, outside {lo} to {hi}")
        return float(v)

    def keys(self, d, where, allowed):
        for key in d:
            if key not in allowed:
                self.fail(where, f"unknown key \"{key}\" (known: {', '.join(sorted(allowed))})")

    # ------------------------------------------------------------ the road
    def segment(self, i, seg, width):
        where = f"road[{i}]"
        if not isinstance(seg, dict):
            self.fail(where, "a segment is a JSON object")
        kinds = [k for k in seg if k in SEGMENTS]
        if len(kinds) != 1:
            names = ", ".join(k for k in seg) or "nothing"
            self.fail(where, f"unknown segment ({names}); a segment is one of {', '.join(SEGMENTS)}")
        kind = kinds[0]
        where = f"road[{i}] ({kind})"
        self.keys(seg, where, {kind, "radius", "width", "rise"})
        if "width" in seg:
            width = self.number(seg, "width", where, None, 4.0, 60.0)
        s0 = self.s
        if kind in ("left", "right"):
            angle = self.number(seg, kind, where, None, 1, 360)
            radius = self.number(seg, "radius", where, None, 4, 1000)
            if radius < width / 2 + 2:
                self.fail(where, f"radius {radius:g} is too tight for a road {width:g} m wide")
            self.arc(radius, angle if kind == "right" else -angle, width)
        elif kind == "ramp":
            length = self.number(seg, "ramp", where, None, 2, 40)
            rise = self.number(seg, "rise", where, None, 0.2, 3)
            self.ramp(length, rise, width)
        elif kind == "gap":
            length = self.number(seg, "gap", where, None, 0.5, 20)
            before = self.stretches[-1] if self.stretches else None
            if not before or before.kind != "ramp":
                self.fail(where, "a gap must follow a ramp (cars fall into it otherwise)")
            reach, air = self.jump(before)
            if length > reach * JUMP_MARGIN:
                self.fail(where, f"gap of {length:g} m is longer than a car can jump: it flies about "
                                 f"{reach:.1f} m off the ramp before it, so at most "
                                 f"{reach * JUMP_MARGIN:.1f} m")
            if air > MAX_AIR_TIME:
                self.fail(where, f"a jump of {air:.1f} s in the air; keep it under {MAX_AIR_TIME} s")
            self.advance(length, None, width, draw=False)
            self.y = 0.0
        else:
            length = self.number(seg, kind, where, None, 1, 2000)
            self.advance(length, kind, width)
        rise = seg.get("rise", 0.0) if kind == "ramp" else 0.0
        self.stretches.append(Stretch(i, kind, s0, self.s, width, rise))
        return width

    def advance(self, length, kind, width, draw=True):
        dx, dz = heading_vec(self.h)
        if draw:
            thick = THICK if kind != "bridge" else THICK * 0.6
            self.pieces.append((self.x + dx * length / 2, -thick / 2, self.z + dz * length / 2,
                                self.h, 0.0, length + 0.2, width, thick))
        self.x += dx * length
        self.z += dz * length
        self.s += length
        self.points.append((self.x, self.z))
        self.heights.append(self.y)

    def arc(self, radius, degrees, width):
        total = math.radians(abs(degrees))
        steps = max(2, int(math.ceil(radius * total / PIECE)))
        dh = math.copysign(total / steps, degrees)
        chord = 2 * radius * math.sin(total / steps / 2)
        for _ in range(steps):
            mid = self.h + dh / 2
            dx, dz = heading_vec(mid)
            self.pieces.append((self.x + dx * chord / 2, -THICK / 2, self.z + dz * chord / 2, mid,
                                0.0, chord + 0.6, width, THICK))
            self.x += dx * chord
            self.z += dz * chord
            self.h += dh
            self.s += chord
            self.points.append((self.x, self.z))
            self.heights.append(0.0)

    def ramp(self, length, rise, width):
        """A slab tilted up by `rise` over `length`; its top starts at the road's height."""
        dx, dz = heading_vec(self.h)
        pitch = math.atan2(rise, length)
        slope = math.hypot(length, rise)
        # the box's centre lies half a thickness below the middle of its top face
        cy = rise / 2 - math.cos(pitch) * THICK / 2
        back = math.sin(pitch) * THICK / 2
        self.pieces.append((self.x + dx * (length / 2 + back), cy, self.z + dz * (length / 2 + back),
                            self.h, pitch, slope + 0.1, width, THICK))
        self.y = rise
        self.x += dx * length
        self.z += dz * length
        self.s += length
        self.points.append((self.x, self.z))
        self.heights.append(rise)

    def jump(self, ramp):
        """How far a car flies off a ramp before it is back at the road's height, and how
        long it is in the air."""
        length = ramp.s1 - ramp.s0
        pitch = math.atan2(ramp.rise, length)
        vx, vy = CAR_SPEED * math.cos(pitch), CAR_SPEED * math.sin(pitch)
        air = (vy + math.sqrt(vy * vy + 2 * GRAVITY * ramp.rise)) / GRAVITY
        return vx * air, air

    def stretch_at(self, s):
        for st in self.stretches:
            if st.s0 - 1e-6 <= s <= st.s1 + 1e-6:
                return st
        return None

    # ------------------------------------------------------------ objects
    def place(self, i, o):
        if not isinstance(o, dict):
            self.fail(f"objects[{i}]", "an object is a JSON object")
        kinds = [k for k in o if k in OBJECTS]
        if len(kinds) != 1:
            names = ", ".join(k for k in o) or "nothing"
            self.fail(f"objects[{i}]", f"unknown object ({names}); an object is one of "
                                       f"{', '.join(OBJECTS)}")
        kind = kinds[0]
        label = o.get("name", kind)
        where = f"objects[{i}] ({label})"
        common = {kind, "name", "at", "offset", "on"}
        extra = {
            "gate": set(), "gates": set(), "finish": set(),
            "money": {"count", "spacing", "amount", "swing", "radius"},
            "obstacle": {"size"}, "wall": set(), "rails": {"sides"},
            "slider": {"size", "travel", "period", "phase"},
            "spinner": {"height", "speed"},
        }[kind]
        self.keys(o, where, common | extra)
        placed = {"kind": kind, "index": i, "where": where, "name": o.get("name")}
        base = 0.0  # distances count from the start, or from the start of segment "on"
        if "on" in o:
            on = o["on"]
            if isinstance(on, bool) or not isinstance(on, int) or not 0 <= on < len(self.stretches):
                self.fail(where, f"\"on\" names a segment, 0 to {len(self.stretches) - 1}")
            base = self.stretches[on].s0
        if kind == "rails":
            span = o["rails"]
            if (not isinstance(span, list) or len(span) != 2 or
                    not all(isinstance(v, (int, float)) for v in span) or span[0] >= span[1]):
                self.fail(where, "\"rails\" is [from, to], two distances along the road")
            sides = o.get("sides", "both")
            if sides not in ("both", "left", "right"):
                self.fail(where, "\"sides\" is both, left or right")
            s0, s1 = base + span[0], base + span[1]
            self.on_road(where, s0, 0, 0)
            self.on_road(where, s1, 0, 0)
            placed.update(s0=s0, s1=s1, sides=sides)
            self.objects.append(placed)
            return
        if kind == "finish":
            at = base + self.number(o, "finish", where, None, 0, 1e5)
            if self.finish is not None:
                self.fail(where, f"a second finish (the first is {self.finish['where']})")
        else:
            at = base + self.number(o, "at", where, None, 0, 1e5)
        offset = self.number(o, "offset", where, 0.0, -1000, 1000)
        placed.update(at=at, offset=offset)
        st = self.stretch_at(at)
        width = st.width if st else self.width
        if kind == "gate":
            m = self.multiplier(o["gate"], where)
            placed.update(multipliers=[m], half=width / 2, depth=0.5, offset=0.0)
        elif kind == "gates":
            ms = o["gates"]
            if not isinstance(ms, list) or not 2 <= len(ms) <= 3:
                self.fail(where, "\"gates\" lists 2 or 3 multipliers, left to right")
            placed.update(multipliers=[self.multiplier(m, where) for m in ms], half=width / 2,
                          depth=0.5, offset=0.0)
        elif kind == "finish":
            placed.update(half=width / 2, depth=0.5, offset=0.0)
            self.finish = placed
        elif kind == "money":
            pattern = o["money"]
            if pattern not in ("row", "zigzag", "arc"):
                self.fail(where, "\"money\" is row, zigzag or arc")
            count = int(self.number(o, "count", where, 5, 1, 100))
            spacing = self.number(o, "spacing", where, 3.0, 1.8, 50)
            swing = self.number(o, "swing", where, 3.0, -30, 30)
            radius = self.number(o, "radius", where, COIN_RADIUS, 0.3, 2)
            amount = int(self.number(o, "amount", where, 1, 1, 1000))
            coins = []
            for k in range(count):
                lateral = offset
                if pattern == "zigzag":
                    lateral += swing if k % 2 else -swing
                elif pattern == "arc" and count > 1:
                    lateral += swing * math.sin(math.pi * k / (count - 1))
                coins.append((at + k * spacing, lateral))
            for s, lateral in coins:
                self.on_road(where, s, lateral, radius)
            placed.update(coins=coins, radius=radius, amount=amount, depth=radius,
                          half=radius, span=(coins[0][0], coins[-1][0]))
            self.objects.append(placed)
            return
        elif kind == "obstacle":
            size = self.vector(o, "size", where, [2.5, 2.0, 2.0])
            placed.update(size=size, half=size[0] / 2, depth=size[2] / 2)
        elif kind == "wall":
            cr = o["wall"]
            if (not isinstance(cr, list) or len(cr) != 2 or
                    not all(isinstance(v, int) and 1 <= v <= 12 for v in cr)):
                self.fail(where, "\"wall\" is [columns, rows] of pieces, 1 to 12 each")
            placed.update(cols=cr[0], rows=cr[1], half=cr[0] * WALL_PITCH / 2, depth=WALL_CUBE / 2)
        elif kind == "slider":
            size = self.vector(o, "size", where, [2.0, 1.5, 1.5])
            if not isinstance(o["slider"], (int, float)) or isinstance(o["slider"], bool):
                self.fail(where, "\"slider\" is the distance it slides to each side of its offset")
            travel = float(o["slider"])
            period = self.number(o, "period", where, 3.0, 0.5, 30)
            phase = self.number(o, "phase", where, 0.0, 0, 1)
            placed.update(size=size, travel=travel, period=period, phase=phase,
                          half=size[0] / 2 + abs(travel), depth=size[2] / 2)
        elif kind == "spinner":
            length = self.number(o, "spinner", where, None, 1, 40)
            speed = self.number(o, "speed", where, 60.0, -720, 720)
            height = self.number(o, "height", where, 0.6, 0.3, 3)
            placed.update(length=length, speed=speed, height=height, half=length / 2,
                          depth=length / 2)
        self.on_road(where, at, offset, placed["half"])
        self.objects.append(placed)

    def multiplier(self, m, where):
        if isinstance(m, bool) or not isinstance(m, int) or not 1 <= m <= 10:
            self.fail(where, f"a gate's multiplier is a whole number from 1 to 10, not {m!r}")
        return m

    def vector(self, o, key, where, default):
        v = o.get(key, default)
        if (not isinstance(v, list) or len(v) != 3 or
                not all(isinstance(a, (int, float)) and 0.1 <= a <= 60 for a in v)):
            self.fail(where, f"\"{key}\" is [width, height, depth], each 0.1 to 60")
        return [float(a) for a in v]

    def on_road(self, where, s, lateral, half):
        st = self.stretch_at(s)
        if st is None:
            self.fail(where, f"at {s:g} m is past the road's end ({self.s:g} m)")
        if not st.flat:
            self.fail(where, f"at {s:g} m is on road[{st.index}] ({st.kind}); objects stand on "
                             "flat road")
        if abs(lateral) + half > st.width / 2 + 1e-6:
            self.fail(where, f"is off the road: {abs(lateral) + half:g} m from the centre line "
                             f"where the road is {st.width:g} m wide")

    def check_overlaps(self):
        """Objects that stand on the road may not overlap each other (coins of one line are
        one object; rails stand beside the road)."""
        boxes = []
        for o in self.objects:
            if o["kind"] == "rails":
                continue
            if o["kind"] == "money":
                for s, lateral in o["coins"]:
                    boxes.append((s - o["radius"], s + o["radius"], lateral - o["radius"],
                                  lateral + o["radius"], o))
            else:
                boxes.append((o["at"] - o["depth"], o["at"] + o["depth"],
                              o["offset"] - o["half"], o["offset"] + o["half"], o))
        boxes.sort(key=lambda b: b[0])
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                if b[0] >= a[1]:
                    break
                if a[4] is b[4] or b[2] >= a[3] or a[2] >= b[3]:
                    continue
                self.fail(b[4]["where"], f"overlaps {a[4]['where']} at about {b[0]:g} m")

    def read_line(self, line):
        """The racing line: [distance, lateral offset] pairs, offsets to the right of the
        centre line, linear between them; None for the centre line."""
        if line is None:
            return None
        if not isinstance(line, list) or not line:
            self.fail("line", "a racing line is a list of [distance, offset] pairs")
        last = -1.0
        out = []
        for k, p in enumerate(line):
            if (not isinstance(p, list) or len(p) != 2 or
                    not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in p)):
                self.fail(f"line[{k}]", "a point of the racing line is [distance, offset]")
            s, lateral = float(p[0]), float(p[1])
            if s <= last:
                self.fail(f"line[{k}]", "distances along the racing line must grow")
            st = self.stretch_at(min(s, self.s))
            if s > self.s + 1e-6:
                self.fail(f"line[{k}]", f"at {s:g} m is past the road's end ({self.s:g} m)")
            if abs(lateral) > st.width / 2 - 1:
                self.fail(f"line[{k}]", f"offset {lateral:g} leaves the road ({st.width:g} m wide)")
            out.append((s, lateral))
            last = s
        return out

    def line_offset(self, s):
        pts = self.racing_line
        if s <= pts[0][0]:
            return pts[0][1]
        for (s0, o0), (s1, o1) in zip(pts, pts[1:]):
            if s <= s1:
                return o0 + (o1 - o0) * (s - s0) / (s1 - s0)
        return pts[-1][1]


def load(path, text=None):
    if text is None:
        with open(path) as f:
            text = f.read()
    try:
        data = json.loads(text)
    except json.JSONDecodeError as e:
        raise RecipeError(path, f"line {e.lineno}", f"not JSON: {e.msg}") from None
    return Recipe(path, data)
