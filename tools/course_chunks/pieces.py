"""Building blocks of the course chunks: scene objects as plain dicts, in the content format
(docs/content.md), and the writer that prints a chunk the way the library's files look.

Units are metres and degrees; +z runs along the course, +x to the right, y up. Euler angles
are applied z, then x, then y, as the engine does.
"""
import json
import math

ROAD_COLORS = {"road": "#7D849E", "side": "#5B617A", "line": "#F4F4F4"}
ROAD_WIDTH = 16.0
BARRIER_X = 7.6  # a barrier's middle, on the deck's outer 0.8 m


def r3(v):
    return [round(float(c), 3) + 0.0 for c in v]


def obj(name, position=(0, 0, 0), rotation=None, components=None, children=None, layer=None, tag=None,
        active=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def drawn(shape, material="@materials/painted", static=True):
    return [{"type": "MeshFilter", "mesh": shape},
            {"type": "MeshRenderer", "materials": [material], "static": static}]


def solid(shape, material="@materials/painted"):
    return drawn(shape, material) + [{"type": "MeshCollider", "mesh": shape}]


def road_shape(length, width=ROAD_WIDTH, **extra):
    shape = {"shape": "road", "length": round(length, 3), "width": width}
    shape.update(extra)
    shape["colors"] = ROAD_COLORS
    return shape


def barrier(name, x, length, z=0.0, y=0.0, color="#2F6FDE", yaw=0.0, turn=None):
    shape = {"shape": "barrier", "length": round(length, 3), "color": color, "stripe": "#F4F4F4"}
    if turn:
        shape["turn"] = turn
    return obj(name, (x, y, z), (0, yaw, 0) if yaw else None, solid(shape))


def road(name, position, length, width=ROAD_WIDTH, barriers=True, barrier_color="#2F6FDE", rotation=None, **extra):
    """A straight deck from `position` along +z, with barriers on its outer 0.8 m."""
    children = []
    if barriers:
        half = width / 2 - 0.4
        if barriers in (True, "left"):
            children.append(barrier("BarrierL", -half, length, color=barrier_color))
        if barriers in (True, "right"):
            children.append(barrier("BarrierR", half, length, color=barrier_color))
    return obj(name, position, rotation, solid(road_shape(length, width, **extra), "@materials/road"), children,
               layer="Ground")


def ramp(name, position, length, rise, width=14.8, yaw=0.0):
    shape = {"shape": "ramp", "length": round(length, 3), "width": width, "rise": round(rise, 3)}
    return obj(name, position, (0, yaw, 0) if yaw else None, solid(shape), layer="Ground")


def entry(name="In", point_id="road", position=(0, 0, 0), **window):
    c = {"type": "ConnectionPoint", "Type": "Entry", "PointId": point_id}
    c.update(window)
    return obj(name, position, (0, 0, 0), [c])


def exit_point(name="Out", point_id="road", position=(0, 0, 0), yaw=0.0, order="Primary"):
    return obj(name, position, (0, yaw, 0), [{"type": "ConnectionPoint", "Type": "Exit", "PointId": point_id,
                                              "Order": order}])


def trigger_box(name, position, size, rotation=None, tag=None, components=(), center=(0, 0, 0)):
    box = {"type": "BoxCollider", "size": r3(size), "center": r3(center), "isTrigger": True}
    return obj(name, position, rotation, [box] + list(components), tag=tag)


def net(position, size):
    """The game-over net: a car that falls off lands in it and is out."""
    return trigger_box("GameOverNet", position, size, tag="GameOver")


def block(name, position, w, h, d, color="#FF9F45", outline="#B4582A", layer="Obstacle", yaw=0.0):
    shape = {"shape": "block", "width": w, "height": h, "depth": d, "color": color, "outlineColor": outline}
    return obj(name, position, (0, yaw, 0) if yaw else None, solid(shape), layer=layer)


# ---- scenery ---------------------------------------------------------------------------------

def tree(name, position, size):
    trunk = {"shape": "block", "width": round(0.3 * size, 3), "height": round(0.9 * size, 3),
             "depth": round(0.3 * size, 3), "color": "#8B5A2B", "outlineColor": "#5D3A1A",
             "outlineWidth": round(0.03 * size, 3)}
    crown = {"shape": "block", "width": round(1.3 * size, 3), "height": round(1.2 * size, 3),
             "depth": round(1.3 * size, 3), "color": "#4CAF50" if size > 2.4 else "#7BC96F",
             "outlineColor": "#2E7D32", "outlineWidth": round(0.075 * size, 3)}
    return obj(name, position, children=[
        obj("Trunk", (0, 0, 0), components=drawn(trunk)),
        obj("Crown", (0, 0.9 * size, 0), (0, 20, 0), drawn(crown))])


def island(name, position, size=12.0, trees=((-2, 0, 2.6), (3, 3, 1.8))):
    """A grass island with trees, far beside the road (scenery: drawn, never collided with)."""
    grass = {"shape": "platform", "width": size, "depth": size, "thickness": 2.5, "cellSize": 2.5,
             "color": "#6CC04A", "color2": "#8FD16A", "sides": "#9A6B43"}
    children = [obj("Grass", (0, 0, -size / 2), components=drawn(grass))]
    for i, (x, z, s) in enumerate(trees):
        children.append(tree("Tree%d" % i, (x, 0, z), s))
    return obj(name, position, children=children)


# ---- rotations -------------------------------------------------------------------------------

def normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def euler_facing(forward, up):
    """Euler angles [x, y, z] (degrees, applied z, x, y) of the rotation whose +z is `forward`
    and whose +y is as close to `up` as it can be."""
    f = normalize(forward)
    u = [up[i] - dot(up, f) * f[i] for i in range(3)]
    u = normalize(u)
    x = math.asin(max(-1.0, min(1.0, -f[1])))
    y = math.atan2(f[0], f[2])
    right = [math.cos(y), 0.0, -math.sin(y)]
    up0 = [math.sin(y) * math.sin(x), math.cos(x), math.cos(y) * math.sin(x)]
    z = math.atan2(-dot(u, right), dot(u, up0))
    return [math.degrees(x), math.degrees(y), math.degrees(z)]


# ---- writing ---------------------------------------------------------------------------------

def _dump(value, indent):
    pad = "  " * indent
    if isinstance(value, dict) and ("children" in value or "components" in value or "root" in value):
        keys = list(value.keys())
        lines = []
        for k in keys:
            v = value[k]
            if k == "components":
                inner = ",\n".join(pad + "    " + json.dumps(c) for c in v)
                lines.append(pad + '  "components": [\n' + inner + "\n" + pad + "  ]")
            elif k == "children" or k == "root":
                if k == "root":
                    lines.append(pad + '  "root": ' + _dump(v, indent + 1).lstrip())
                else:
                    inner = ",\n".join(_dump(c, indent + 2) for c in v)
                    lines.append(pad + '  "children": [\n' + inner + "\n" + pad + "  ]")
            else:
                lines.append(pad + "  " + json.dumps(k) + ": " + json.dumps(v))
        return pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    return pad + json.dumps(value)


def write_chunk(path, comment, root):
    text = "".join("// " + line + "\n" for line in comment.strip().split("\n"))
    text += _dump({"root": root}, 0) + "\n"
    with open(path, "w") as f:
        f.write(text)


def euler_matrix(e):
    """The rotation matrix (rows) of Euler angles [x, y, z] in degrees, applied z, x, y."""
    x, y, z = (math.radians(a) for a in e)
    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return mul(ry, mul(rx, rz))


def box_around(lo, hi, rotation):
    """Centre and size of a box turned by `rotation` (Euler degrees) that holds the world box
    lo..hi: a zone's volume turns with the zone."""
    m = euler_matrix(rotation)
    centre = [(lo[i] + hi[i]) / 2 for i in range(3)]
    half = [(hi[i] - lo[i]) / 2 for i in range(3)]
    # Local axis j is column j of m; the world box's half extent along it.
    size = [2 * sum(abs(m[i][j]) * half[i] for i in range(3)) for j in range(3)]
    return centre, size
