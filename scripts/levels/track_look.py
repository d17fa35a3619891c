"""What makes a level read at a glance: the road markings, the kerbs, the gates' tints and
labels, the finish line.

None of it takes part in the race. The markings and kerbs are renderers without colliders,
grouped under "Markings" beside "Track" (the road itself never switches off, so neither do
they); a gate's multiplier is a world label on the gate, so it goes with the gate.

The road is drawn in its own dark material and the markings in white, both left alone by
the colour schemes: in some schemes the ground and the objects share nearly one colour, so
the road has to stand out by itself. The kerbs alternate the objects' colour with white, so
they still carry the level's scheme.
"""
import math

ROAD_MATERIAL = "materials/asphalt.json"
MARKINGS_MATERIAL = "materials/markings.json"
OBJECTS_MATERIAL = "materials/colors/objects.json"
GROUND_MATERIAL = "materials/colors/ground.json"

LIFT = 0.015          # markings sit this far above the road top, clear of its depth
LINE_HEIGHT = 0.02
EDGE_LINE_WIDTH = 0.3
EDGE_LINE_INSET = 1.1  # from the road's edge to the middle of the edge line
CENTRE_WIDTH = 0.3
DASH = 2.0             # dashed centre line: dash and gap lengths along the centre line
GAP = 3.0
KERB_WIDTH = 0.7
KERB_HEIGHT = 0.1
KERB_PIECE = 1.5       # one colour's length; the kerb alternates colours
STRIP_PIECE = 2.5      # a continuous line is drawn in pieces about this long on curves,
STRAIGHT_PIECE = 20.0  # and this long on straights
OVERLAP = 0.06         # pieces of a continuous line overlap a little, so curves show no seams


def r(v, digits=3):
    """A number as the templates store it: a few decimals, an integer when it is one."""
    v = round(float(v), digits)
    return int(v) if v == int(v) else v


class Centreline:
    """A polyline (x, z) with distance along it, and a heading that turns smoothly through
    the corners, so lines offset to the road's sides stay continuous on curves."""

    def __init__(self, points):
        self.points = points
        self.dist = [0.0]
        self.seg_heading = []
        for (x0, z0), (x1, z1) in zip(points, points[1:]):
            self.dist.append(self.dist[-1] + math.hypot(x1 - x0, z1 - z0))
            self.seg_heading.append(math.atan2(x1 - x0, z1 - z0))
        # heading at each vertex: the mean of the segments meeting there
        self.vertex_heading = [self.seg_heading[0]]
        for a, b in zip(self.seg_heading, self.seg_heading[1:]):
            self.vertex_heading.append(a + _angle_diff(b, a) / 2)
        self.vertex_heading.append(self.seg_heading[-1])

    @property
    def length(self):
        return self.dist[-1]

    def at(self, s):
        """(x, z, heading) at distance s along the line (clamped to its ends)."""
        s = min(max(s, 0.0), self.length)
        lo, hi = 0, len(self.dist) - 2
        while lo < hi:  # the last segment starting at or before s
            mid = (lo + hi + 1) // 2
            if self.dist[mid] < s:
                lo = mid
            else:
                hi = mid - 1
        i = lo
        span = self.dist[i + 1] - self.dist[i]
        t = (s - self.dist[i]) / span if span > 0 else 0.0
        (x0, z0), (x1, z1) = self.points[i], self.points[i + 1]
        h0, h1 = self.vertex_heading[i], self.vertex_heading[i + 1]
        return x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, h0 + _angle_diff(h1, h0) * t

    def offset_point(self, s, lateral):
        """The point `lateral` to the right of the line at distance s."""
        x, z, h = self.at(s)
        return x + math.cos(h) * lateral, z - math.sin(h) * lateral


def _angle_diff(a, b):
    return (a - b + math.pi) % (2 * math.pi) - math.pi


def renderer(mesh, size, material):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material,
            "localBounds": {"size": [r(v) for v in size]}}


def strip(name, line, s0, s1, lateral, width, height, y, material, overlap=0.0):
    """A flat box along the line from s0 to s1, `lateral` to the right of the centre."""
    ax, az = line.offset_point(s0, lateral)
    bx, bz = line.offset_point(s1, lateral)
    length = math.hypot(bx - ax, bz - az) + overlap
    heading = math.degrees(math.atan2(bx - ax, bz - az))
    return {"name": name,
            "transform": {"position": [r((ax + bx) / 2), r(y), r((az + bz) / 2)],
                          "rotation": [0, r(heading), 0]},
            "components": [renderer("box", (width, height, length), material)]}


def _pieces(s0, s1, piece):
    count = max(1, int(math.ceil((s1 - s0) / piece - 1e-9)))
    step = (s1 - s0) / count
    return [(s0 + k * step, s0 + (k + 1) * step) for k in range(count)]


def markings(line, spans):
    """The "Markings" object of a road along `line` (a Centreline in the Track's space, top
    at height 0). `spans` are the flat stretches to mark, (s0, s1, width, curve, edges): white
    edge lines at each stretch's width (where it has edges: a bridge has none), a dashed centre line that keeps its rhythm across the
    stretches, and kerbs on the curves (as on a race track: they show where a curve begins
    and ends, and they keep a long level's template small)."""
    children = []
    line_y = LIFT + LINE_HEIGHT / 2
    kerb_y = KERB_HEIGHT / 2
    counts = {}

    def add(prefix, piece):
        k = counts.get(prefix, 0)
        counts[prefix] = k + 1
        piece["name"] = f"{prefix}{k}"
        children.append(piece)

    for s0, s1, width, curve, edges in spans:
        half = width / 2
        for side, name in ((-1, "EL"), (1, "ER")) if edges else ():
            for a, b in _pieces(s0, s1, STRIP_PIECE if curve else STRAIGHT_PIECE):
                add(name, strip("", line, a, b, side * (half - EDGE_LINE_INSET), EDGE_LINE_WIDTH,
                                LINE_HEIGHT, line_y, MARKINGS_MATERIAL, OVERLAP))
        # dashes on the whole line's rhythm, only those wholly inside this stretch
        k = max(0, math.ceil((s0 - GAP / 2) / (DASH + GAP)))
        while GAP / 2 + k * (DASH + GAP) + DASH <= s1:
            a = GAP / 2 + k * (DASH + GAP)
            add("D", strip("", line, a, a + DASH, 0.0, CENTRE_WIDTH, LINE_HEIGHT, line_y,
                              MARKINGS_MATERIAL))
            k += 1
        if not curve:
            continue
        count = max(1, int(round((s1 - s0) / KERB_PIECE)))
        step = (s1 - s0) / count
        for side, name in ((-1, "KL"), (1, "KR")):
            lateral = side * (half - KERB_WIDTH / 2)
            for k in range(count):
                material = OBJECTS_MATERIAL if k % 2 == 0 else MARKINGS_MATERIAL
                add(name, strip("", line, s0 + k * step, s0 + (k + 1) * step, lateral, KERB_WIDTH,
                                KERB_HEIGHT, kerb_y, material, OVERLAP))
    return {"name": "Markings", "children": children}


# A gate's panel is tinted by what it is worth, so a choice reads before its labels do: a
# gate that adds nothing is grey, then cool to warm as the multiplier grows.
GATE_TINTS = [(1, "materials/gates/x1.json"), (2, "materials/gates/x2.json"),
              (4, "materials/gates/x3.json"), (10, "materials/gates/x5.json")]


def gate_material(multiplier):
    for top, material in GATE_TINTS:
        if multiplier <= top:
            return material
    return GATE_TINTS[-1][1]


def gate_label(multiplier):
    """The world label that shows a gate's multiplier above its middle: big enough to read
    from the approach, and as big on a narrow gate of a choice as on a whole road's."""
    return {"type": "WorldLabel", "text": f"x{multiplier}", "fontSize": 300, "bold": True,
            "color": [1, 1, 1, 1], "offset": [0, 2.4, 0], "referenceDistance": 22}


def gate_look(multiplier, width):
    return [renderer("box", (width, 2.0, 0.15), gate_material(multiplier)),
            gate_label(multiplier)]


def coin_look(radius):
    return renderer("wheel", (0.25, radius * 1.4, radius * 1.4), "materials/money.json")


def finish_squares(width, depth=2.0, rows=2):
    """A chequered finish line: white squares on the dark road, as children of the finish."""
    count = max(2, int(round(width / (depth / rows))))
    size = width / count
    squares = []
    for row in range(rows):
        for col in range(count):
            if (row + col) % 2:
                continue
            squares.append({
                "name": f"Square{row}{col:02d}",
                "transform": {"position": [r(-width / 2 + (col + 0.5) * size),
                                           r(-1.0 + LIFT + LINE_HEIGHT / 2),
                                           r((row - (rows - 1) / 2) * size)]},
                "components": [renderer("box", (size, LINE_HEIGHT, size), MARKINGS_MATERIAL)],
            })
    return squares
