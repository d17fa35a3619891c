"""What makes a level read at a glance: the road markings, the kerbs and the gate labels.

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
STRIP_PIECE = 2.5      # a continuous line is drawn in pieces about this long
OVERLAP = 0.06         # pieces of a continuous line overlap a little, so curves show no seams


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
        i = 0
        while i < len(self.dist) - 2 and self.dist[i + 1] < s:
            i += 1
        span = self.dist[i + 1] - self.dist[i]
        t = (s - self.dist[i]) / span if span > 0 else 0.0
        (x0, z0), (x1, z1) = self.points[i], self.points[i + 1]
        h0, h1 = self.vertex_heading[i], self.vertex_heading[i + 1]
        return x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, h0 + _angle_diff(h1, h0) * t

    def offset_point(self, s, lateral):
        x, z, h = self.at(s)
        return x + math.cos(h) * lateral, z - math.sin(h) * lateral


def _angle_diff(a, b):
    return (a - b + math.pi) % (2 * math.pi) - math.pi


def _strip_piece(name, line, s0, s1, lateral, width, height, y, material, overlap):
    """A flat box along the line from s0 to s1, `lateral` to the right of the centre."""
    ax, az = line.offset_point(s0, lateral)
    bx, bz = line.offset_point(s1, lateral)
    length = math.hypot(bx - ax, bz - az) + overlap
    heading = math.degrees(math.atan2(bx - ax, bz - az))
    return {
        "name": name,
        "layer": "Default",
        "transform": {"position": [round((ax + bx) / 2, 4), round(y, 4), round((az + bz) / 2, 4)],
                      "rotation": [0, round(heading, 4), 0]},
        "components": [{"type": "MeshRenderer", "mesh": "box", "material": material,
                        "localBounds": {"center": [0, 0, 0],
                                        "size": [width, height, round(length, 4)]}}],
    }


def _continuous(prefix, line, lateral, width, height, y, material):
    count = max(1, int(math.ceil(line.length / STRIP_PIECE)))
    step = line.length / count
    return [_strip_piece(f"{prefix}{k:02d}", line, k * step, (k + 1) * step, lateral, width,
                         height, y, material, OVERLAP)
            for k in range(count)]


def markings(points, width, centre_line=True):
    """The "Markings" object for a road of `width` along `points` (x, z) in the Track's
    space, with its top at height 0: white edge lines, a dashed centre line, and kerbs on
    both edges."""
    line = Centreline(points)
    half = width / 2
    children = []
    line_y = LIFT + LINE_HEIGHT / 2
    for side, name in ((-1, "EdgeLeft"), (1, "EdgeRight")):
        children += _continuous(name, line, side * (half - EDGE_LINE_INSET), EDGE_LINE_WIDTH,
                                LINE_HEIGHT, line_y, MARKINGS_MATERIAL)
    if centre_line:
        s, k = GAP / 2, 0
        while s + DASH <= line.length:
            children.append(_strip_piece(f"Dash{k:02d}", line, s, s + DASH, 0.0, CENTRE_WIDTH,
                                         LINE_HEIGHT, line_y, MARKINGS_MATERIAL, 0.0))
            s, k = s + DASH + GAP, k + 1
    kerb_y = KERB_HEIGHT / 2
    count = max(1, int(round(line.length / KERB_PIECE)))
    step = line.length / count
    for side, name in ((-1, "KerbLeft"), (1, "KerbRight")):
        lateral = side * (half - KERB_WIDTH / 2)
        for k in range(count):
            material = OBJECTS_MATERIAL if k % 2 == 0 else MARKINGS_MATERIAL
            children.append(_strip_piece(f"{name}{k:03d}", line, k * step, (k + 1) * step, lateral,
                                         KERB_WIDTH, KERB_HEIGHT, kerb_y, material, OVERLAP))
    return {"name": "Markings", "layer": "Default",
            "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0]}, "children": children}


def gate_label(multiplier):
    """The world label that shows a gate's multiplier above its middle."""
    return {"type": "WorldLabel", "text": f"x{multiplier}", "fontSize": 220, "bold": True,
            "color": [1, 1, 1, 1], "offset": [0, 2.2, 0], "referenceDistance": 22}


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
                "name": f"Square{row}{col:02d}", "layer": "Default",
                "transform": {"position": [round(-width / 2 + (col + 0.5) * size, 4),
                                           round(-1.0 + LIFT + LINE_HEIGHT / 2, 4),
                                           round((row - (rows - 1) / 2) * size, 4)],
                              "rotation": [0, 0, 0]},
                "components": [{"type": "MeshRenderer", "mesh": "box", "material": MARKINGS_MATERIAL,
                                "localBounds": {"center": [0, 0, 0],
                                                "size": [round(size, 4), LINE_HEIGHT, round(size, 4)]}}],
            })
    return squares
