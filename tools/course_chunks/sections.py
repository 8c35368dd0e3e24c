"""The stunt library's chunks, one function each; ALL() lists them as (file name, comment, root)."""
import math

from pieces import (BARRIER_X, barrier, block, box_around, drawn, entry, euler_facing, exit_point, island, net, obj, r3,
                    ramp, road, solid, trigger_box)

WALL_COLOR = "#2F6FDE"
# Two pieces of these shapes never meet end to end (a car's box trips on the edge between
# them): the one after starts JOIN_OVERLAP metres under the end of the one before, JOIN_STEP
# lower and further out. Where they meet a road, they lie 3 cm down, where the road's ends
# sink to.
JOIN_OVERLAP = 2.0
JOIN_STEP = 0.02


def level_chunk(**fields):
    c = {"type": "LevelChunk"}
    c.update(fields)
    return c


def tilt_zone(name, position, rotation, size, **fields):
    zone = {"type": "EffectsZone", "overrideFrameOfReference": True}
    zone.update(fields)
    return trigger_box(name, position, size, rotation, components=[zone])


# ---- loop ------------------------------------------------------------------------------------

def loop(name, title, radius, width=10.0, minimum=15, weight=1.0, lane=26.0):
    """A vertical loop: the road narrows to the loop's lane, goes round (the exit passes beside
    the entry, width + 2 m to the right) and opens out again. Zones along the whole circle
    tilt the cars' frame of reference with the deck, so "down" is into the deck all the way
    round."""
    shift = width + 2.0
    funnel_start, funnel_end = 30.0, 40.0
    l0 = funnel_end + lane  # where the loop starts
    half_lane = width / 2 - 0.4
    children = [
        entry(),
        road("Road1", (0, 0, 0), funnel_end, barriers=False),
        barrier("BarrierL", -BARRIER_X, funnel_start),
        barrier("BarrierR", BARRIER_X, funnel_start),
    ]
    # The funnel: barriers from the road's edges in to the lane's.
    dx = BARRIER_X - half_lane
    dz = funnel_end - funnel_start
    yaw = math.degrees(math.atan2(dx, dz))
    length = math.hypot(dx, dz)
    children.append(barrier("FunnelL", -BARRIER_X, length, z=funnel_start, yaw=yaw))
    children.append(barrier("FunnelR", BARRIER_X, length, z=funnel_start, yaw=-yaw))
    children.append(road("Lane", (0, 0, funnel_end), lane, width=width))
    loop_shape = {"shape": "loop", "radius": radius, "width": width, "railHeight": 1.0,
                  "colors": {"road": "#7D849E", "side": "#5B617A", "line": "#F4F4F4"}}
    # 3 cm down, where the roads' ends sink to: no edge to trip on either way.
    children.append(obj("Loop", (0, -0.03, l0), components=solid(loop_shape, "@materials/road"), layer="Ground"))
    # The zones, one per step of the circle, overlapping a little.
    steps = 36
    zones = []
    for k in range(steps):
        a = 2 * math.pi * (k + 0.5) / steps
        origin = (shift * (a - math.sin(a)) / (2 * math.pi), radius * (1 - math.cos(a)), radius * math.sin(a))
        tangent = (shift * (1 - math.cos(a)) / (2 * math.pi), radius * math.sin(a), radius * math.cos(a))
        inwards = (0.0, math.cos(a), -math.sin(a))
        height = 4.0
        centre = [origin[i] + inwards[i] * (height / 2 - 0.5) for i in range(3)]
        centre[2] += l0
        arc = 2 * math.pi * radius / steps
        zones.append(tilt_zone("Zone%02d" % k, centre, euler_facing(tangent, inwards), (width + 2, height, arc + 1.0)))
    children.append(obj("Zones", children=zones))
    exit_lane = 30.0
    children.append(road("ExitLane", (shift, 0, l0), exit_lane, width=width))
    children.append(road("Road2", (shift, 0, l0 + exit_lane), 20.0))
    end = l0 + exit_lane + 20.0
    children.append(exit_point(position=(shift, 0, end)))
    children.append(net((shift / 2, -12, end / 2), (64 + shift, 2, end + 24)))
    children.append(obj("Scenery", children=[
        island("IslandL", (-26, -4, 24)),
        island("IslandR", (shift + 28, -6, end - 30), 14.0, ((0, 0, 2.8), (-4, 4, 2.0), (4, -3, 1.6)))]))
    root = obj(title, components=[level_chunk(MinDifficultyValue=minimum, MaxInstances=1, Weight=weight)],
               children=children)
    del root["position"]
    return root


def zone_over(name, lo, hi, rotation, **fields):
    """A tilting zone turned by `rotation` whose volume holds the world box lo..hi."""
    centre, size = box_around(lo, hi, rotation)
    return tilt_zone(name, centre, rotation, size, **fields)


def deflector(name, a, b, height=3.0, layer=None):
    """A brick wall from a to b (on the ground), that cars glance off. On the Obstacle layer
    the drivers steer round it."""
    dx, dz = b[0] - a[0], b[2] - a[2]
    shape = {"shape": "wall", "length": round(math.hypot(dx, dz), 3), "height": height, "thickness": 0.6,
             "color": "#C8553D", "color2": "#E0876A"}
    return obj(name, a, (0, math.degrees(math.atan2(dx, dz)), 0), solid(shape), layer=layer)


# ---- wall ride -------------------------------------------------------------------------------

def wall_ride(title, side, minimum, tilt=80.0, pull=35.0):
    """The floor runs out for 40 m and the wall beside it carries on: a zone over the whole
    stretch tilts the cars' "down" towards the wall and pulls them onto it, so they ride it
    over the pit and drop back onto the floor after it."""
    sign = 1.0 if side == "right" else -1.0
    wall = {"shape": "wallRide", "length": 0, "width": 16.0, "height": 9.0, "radius": 5.0, "side": side,
            "surface": "#7D849E", "stripe": "#F2B630", "shell": "#5B617A"}

    def piece(name, z, length, width, x=0.0, y=0.0):
        shape = dict(wall, length=length, width=width)
        return obj(name, (x, y, z), components=solid(shape, "@materials/road"), layer="Ground")

    far = -sign * BARRIER_X  # the open side's barrier
    # The zone has 45 m of floor before the pit to tilt the cars (a second at 45 m/s).
    pit0, pit1 = 70.0, 110.0
    ledge = 3.4  # the floor left at the wall's foot over the pit
    inner = sign * (8.0 - ledge - 0.4)
    dx, dz = inner - far, pit0 - 2.0 - 22.0
    children = [
        entry(),
        road("Road1", (0, 0, 0), 20.0),
        piece("WallIn", 20.0, pit0 - 20.0, 16.0, y=-0.03),
        barrier("BarrierIn", far, 2.0, z=20.0),
        # A barrier across the floor steers the cars to the wall's foot before the floor goes.
        barrier("Funnel", far, math.hypot(dx, dz), z=22.0, yaw=math.degrees(math.atan2(dx, dz))),
        # Over the pit only the wall and its curve are left, and a strip of floor at its foot.
        # It starts under the end of the piece before it, a little lower and further out, so
        # a car crosses from one to the other without meeting an edge.
        piece("WallPit", pit0 - JOIN_OVERLAP, pit1 - pit0 + JOIN_OVERLAP, ledge,
              x=sign * (8.0 - ledge / 2 + JOIN_STEP), y=-0.03 - JOIN_STEP),
        # Off the wall the floor is wider by the wall's curve, and narrows back to the road.
        road("Landing", (sign * 4.0, 0, pit1), 30.0, width=24.0, barriers=False),
        barrier("LandingEdge", far, 30.0, z=pit1),
        deflector("LandingWall", (sign * 15.6, 0, pit1), (sign * 15.6, 0, pit1 + 6.0)),
        deflector("LandingFunnel", (sign * 15.6, 0, pit1 + 6.0), (sign * 7.6, 0, pit1 + 28.0)),
        barrier("LandingEnd", sign * 7.6, 2.0, z=pit1 + 28.0),
        road("Road2", (0, 0, pit1 + 30.0), 10.0),
    ]
    end = pit1 + 40.0
    roll = tilt * sign
    lo, hi = [-8.5, -3.0, 25.0], [13.5, 9.5, pit1 - 4.0]
    if sign < 0:
        lo, hi = [-13.5, -3.0, 25.0], [8.5, 9.5, pit1 - 4.0]
    children.append(zone_over("WallZone", lo, hi, [0, 0, roll], zoneForce=[0, -pull, 0], forceRelation="ZoneLocal"))
    children.append(exit_point(position=(0, 0, end)))
    children.append(net((0, -12, end / 2), (64, 2, end + 24)))
    children.append(obj("Scenery", children=[
        island("IslandL", (-sign * 26, -4, 40)),
        island("IslandR", (sign * 30, -8, end - 20), 14.0, ((0, 0, 2.8), (-4, 4, 2.0), (4, -3, 1.6)))]))
    root = obj(title, components=[level_chunk(MinDifficultyValue=minimum, MaxInstances=1)], children=children)
    del root["position"]
    return root


# ---- half-pipe -------------------------------------------------------------------------------

def half_pipe(title, minimum, tilt=80.0, pull=35.0):
    """A half-pipe whose floor gives out for 40 m but for a narrow strip down its middle: zones
    tilt the cars on either side towards their wall and pull them onto it, the cars in the
    middle thread the strip, and the pipe's floor takes them all back after the pit."""
    pipe = {"shape": "halfPipe", "length": 0, "width": 16.0, "radius": 5.0, "surface": "#7D849E",
            "shell": "#5B617A"}
    pit0, pit1 = 65.0, 105.0
    ledge = 3.4
    children = [entry(), road("Road1", (0, 0, 0), 20.0)]
    children.append(obj("PipeIn", (0, -0.03, 20.0), components=solid(dict(pipe, length=pit0 - 20.0), "@materials/road"),
                        layer="Ground"))
    for sign, side in ((-1.0, "left"), (1.0, "right")):
        wall = {"shape": "wallRide", "length": pit1 - pit0 + JOIN_OVERLAP, "width": ledge, "height": 5.0,
                "radius": 5.0, "side": side, "surface": "#7D849E", "stripe": "#7D849E", "shell": "#5B617A"}
        children.append(obj("Pit" + side.capitalize(),
                            (sign * (8.0 - ledge / 2 + JOIN_STEP), -0.03 - JOIN_STEP, pit0 - JOIN_OVERLAP),
                            components=solid(wall, "@materials/road"), layer="Ground"))
    # Over the pit a narrow strip of road runs on down the middle, under the end of the pipe
    # before it: the cars in the middle thread it, those to the sides ride the walls.
    children.append(road("Strip", (0, -0.03 - JOIN_STEP, pit0 - JOIN_OVERLAP), pit1 - pit0 + JOIN_OVERLAP,
                         width=3.0, barriers=False, curbWidth=0.3))
    # The pipe again after the pit, under the walls' ends, wider by two steps; a lip at its end
    # back up to the road's height.
    out_y = -0.03 - 2 * JOIN_STEP
    children.append(obj("PipeOut", (0, out_y, pit1 - JOIN_OVERLAP),
                        components=solid(dict(pipe, length=30.0 + JOIN_OVERLAP, width=16.0 + 4 * JOIN_STEP),
                                         "@materials/road"), layer="Ground"))
    children.append(ramp("Lip", (0, out_y, pit1 + 30.0), 2.0, -out_y, width=16.0))
    out = pit1 + 32.0
    # Out of the pipe: its curves end over a floor as wide as the pipe, which narrows to the road.
    out = pit1 + 30.0
    children.append(road("Landing", (0, 0, out), 26.0, width=26.0, barriers=False))
    for sign, name in ((-1.0, "L"), (1.0, "R")):
        children.append(deflector("Funnel" + name, (sign * 12.6, 0, out - 2.0), (sign * 7.6, 0, out + 24.0)))
        children.append(barrier("FunnelEnd" + name, sign * 7.6, 2.0, z=out + 24.0))
    children.append(road("Road2", (0, 0, out + 26.0), 10.0))
    end = out + 36.0
    for sign, name in ((-1.0, "ZoneL"), (1.0, "ZoneR")):
        lo = [3.0, -3.0, 36.0] if sign > 0 else [-14.5, -3.0, 36.0]
        hi = [14.5, 7.0, pit1 - 4.0] if sign > 0 else [-3.0, 7.0, pit1 - 4.0]
        children.append(zone_over(name, lo, hi, [0, 0, sign * tilt], zoneForce=[0, -pull, 0], forceRelation="ZoneLocal"))
    children.append(exit_point(position=(0, 0, end)))
    children.append(net((0, -12, end / 2), (64, 2, end + 24)))
    children.append(obj("Scenery", children=[
        island("IslandL", (-30, -5, 40)),
        island("IslandR", (32, -8, end - 40), 14.0, ((0, 0, 2.8), (-4, 4, 2.0), (4, -3, 1.6)))]))
    root = obj(title, components=[level_chunk(MinDifficultyValue=minimum, MaxInstances=1)], children=children)
    del root["position"]
    return root


# ---- tube ------------------------------------------------------------------------------------

def tube(title, minimum, radius=8.0, swing=150.0, length=190.0, pull=0.0):
    """A tube the cars swing round: zones along it roll their "down" up to `swing` degrees and
    back, and the cars follow it up the tube's wall, over the shoulder and down again. Taken
    fast, a car's frame (turning at 90 degrees a second) swings less far and still comes back
    down. The road runs into the tube's mouth and ends over its floor, which lies lower; the
    tube's end has a lip back up to the road."""
    lane = 10.0
    z0 = 30.0  # the tube's mouth
    # The tube's floor lies under the road by the height its wall reaches at the lane's edges.
    sink = radius - math.sqrt(radius * radius - (lane / 2) ** 2)
    children = [entry(), road("Road1", (0, 0, 0), z0 - 12.0, barriers=True)]
    children.append(road("Throat", (0, 0, z0 - 12.0), 22.0, width=16.0, barriers=False))
    half = lane / 2 - 0.4
    for sign, name in ((-1.0, "L"), (1.0, "R")):
        children.append(barrier("Funnel" + name, sign * 7.6, math.hypot(7.6 - half, 11.5), z=z0 - 12.0,
                                yaw=math.degrees(math.atan2(-sign * (7.6 - half), 11.5))))
    children.append(road("MouthLane", (0, 0, z0 - 0.5), 10.5, width=lane, barriers=False))
    shape = {"shape": "tube", "length": length, "radius": radius, "sides": 28, "inside": "#8FC1E8",
             "stripe": "#F4F4F4", "outside": "#3C4A66"}
    children.append(obj("Tube", (0, -sink, z0), components=solid(shape), layer="Ground"))
    # Out of the tube: a lip back up to the road.
    children.append(ramp("Lip", (0, -sink, z0 + length), 4.0, sink, width=10.0))
    children.append(road("Road2", (0, 0, z0 + length + 4.0), 16.0))
    end = z0 + length + 20.0
    # Up and back over 150 m, some 70 degrees a second at racing speed (a car's frame turns at
    # 90 at most); the rest of the tube sets the cars down.
    lead, steps = 10.0, 30
    run = 150.0
    zones = []
    for k in range(steps):
        za = z0 + lead + run * k / steps
        zb = z0 + lead + run * (k + 1) / steps
        roll = swing * (1.0 - abs(2.0 * (k + 0.5) / steps - 1.0))
        lo = [-radius - 1.0, -sink - 1.0, za - 0.5]
        hi = [radius + 1.0, 2 * radius + 1.0 - sink, zb + 0.5]
        fields = {"zoneForce": [0, -pull, 0], "forceRelation": "ZoneLocal"} if pull else {}
        zones.append(zone_over("Zone%02d" % k, lo, hi, [0, 0, roll], **fields))
    children.append(obj("Zones", children=zones))
    children.append(exit_point(position=(0, 0, end)))
    children.append(net((0, -14, end / 2), (64, 2, end + 24)))
    children.append(obj("Scenery", children=[
        island("IslandL", (-30, -6, 50)),
        island("IslandR", (30, -9, end - 60), 14.0, ((0, 0, 2.8), (-4, 4, 2.0), (4, -3, 1.6)))]))
    root = obj(title, components=[level_chunk(MinDifficultyValue=minimum, MaxInstances=1)], children=children)
    del root["position"]
    return root


# ---- pickups ---------------------------------------------------------------------------------

# A pad takes a car at racing speed to some 40 m/s; an orb gives a nudge.
BOOST_PAD = {"duration": 1.0, "strentgh": 1.8}
ORB_BOOST = {"duration": 0.5, "strentgh": 1.6}


def boost_pad(name, x, z, y=0.0, yaw=0.0):
    """A pad painted on the road: any car driving over it gets a short boost."""
    rim = {"shape": "block", "width": 3.4, "height": 0.04, "depth": 5.2, "color": "#F4F4F4", "outlineWidth": 0.0}
    pad = {"shape": "block", "width": 2.9, "height": 0.06, "depth": 4.7, "color": "#2FC6F6", "outlineWidth": 0.0}
    arrow = {"shape": "block", "width": 0.45, "height": 0.08, "depth": 1.9, "color": "#F4F4F4", "outlineWidth": 0.0}
    chevrons = []
    for k, dz in enumerate((-1.0, 1.0)):
        for side in (-1.0, 1.0):
            chevrons.append(obj("Arrow%d%s" % (k, "L" if side < 0 else "R"), (side * 0.55, 0, dz),
                                (0, -side * 40.0, 0), drawn(arrow)))
    return trigger_box(name, (x, y, z), (3.2, 2.0, 5.0), (0, yaw, 0) if yaw else None,
                       components=[dict({"type": "PickupBoost"}, **BOOST_PAD)], center=(0, 1.0, 0)) | {
        "children": [obj("Rim", (0, 0, 0), components=drawn(rim)), obj("Pad", (0, 0, 0), components=drawn(pad)),
                     obj("Arrows", children=chevrons)]}


def orb(name, position, parent, minimum=1, chance=1.0, boost=True):
    """A gem floating over the road that spins, bobs and shrinks away when a car drives through
    it, with a short boost; shown from level `minimum` on, with `chance`. `parent` is the path
    of the object it is put under, from the chunk's root."""
    cone = "@meshes/cone"
    gem = [obj("Top", (0, 0, 0), components=[{"type": "MeshFilter", "mesh": cone},
                                             {"type": "MeshRenderer", "materials": ["@materials/yellow"]}],
               scale=[1.0, 0.7, 1.0]),
           obj("Bottom", (0, 0, 0), (180, 0, 0), [{"type": "MeshFilter", "mesh": cone},
                                                  {"type": "MeshRenderer", "materials": ["@materials/orange"]}],
               scale=[1.0, 0.7, 1.0])]
    collectible = {"type": "Collectible", "visuals": parent + "/" + name + "/Gem", "rotationSpeed": 180, "verticalRange": 0.5,
                   "verticalCycleDuration": 1.6, "minLevel": minimum, "chance": chance}
    components = [{"type": "SphereCollider", "radius": 1.2, "isTrigger": True}, collectible]
    if boost:
        components.append(dict({"type": "PickupBoost"}, **ORB_BOOST))
    return obj(name, position, components=components, children=[obj("Gem", (0, 0, 0), children=gem)])


MATERIALS = ["@materials/orange", "@materials/purple", "@materials/teal", "@materials/red", "@materials/yellow"]


def gate(name, x, z, n, parent, width=4.4):
    """A multiplier gate: driving through its opening sets the race's multiplier to n ("xN");
    its sign takes one of the gate colours at random. `parent` as for orb()."""
    frame = {"shape": "gate", "width": width, "height": 4.0, "post": 0.5, "frame": "#F4F4F4", "beam": "#22222A",
             "beamStripe": "#F4F4F4"}
    board = {"shape": "block", "width": width - 0.6, "height": 1.6, "depth": 0.3, "color": "#FFFFFF",
             "outlineColor": "#22222A", "outlineWidth": 0.12}
    sign = obj("Sign", (0, 4.45, 0), components=[{"type": "MeshFilter", "mesh": board},
                                                {"type": "MeshRenderer", "materials": ["@materials/orange"]}],
               children=[obj("Label", (0, 0.8, -0.2), components=[
                   {"type": "WorldLabel", "text": "x%d" % n, "size": 1.3, "faceCamera": False}])])
    opening = trigger_box("Opening", (0, 0, 0), (width - 0.6, 4.0, 1.0), tag="x%d" % n, center=(0, 2.0, 0))
    components = solid(frame) + [{"type": "Multiplier", "visuals": [parent + "/" + name + "/Sign"], "materials": MATERIALS}]
    return obj(name, (x, 0, z), components=components, children=[sign, opening])


def chunk_root(title, children, **fields):
    root = obj(title, components=[level_chunk(**fields)], children=children)
    del root["position"]
    return root


def scenery(*islands):
    return obj("Scenery", children=list(islands))


# ---- boost pads and orbs ---------------------------------------------------------------------

def boost_straight(title, minimum):
    """A straight with three boost pads, staggered across the lanes."""
    length = 72.0
    pads = [boost_pad("Pad0", -4.0, 18.0), boost_pad("Pad1", 4.0, 30.0), boost_pad("Pad2", 0.0, 50.0)]
    children = [entry(), road("Road1", (0, 0, 0), length), obj("Pads", children=pads),
                exit_point(position=(0, 0, length)), net((0, -12, length / 2), (64, 2, length + 24)),
                scenery(island("IslandL", (-26, -4, 24)), island("IslandR", (27, -6, 52), 10.0, ((0, 0, 2.4),)))]
    return chunk_root(title, children, MinDifficultyValue=minimum, MaxInstances=2)


def boost_slope(title, minimum):
    """Downhill with pads at the top and a line of orbs below them."""
    length, slope = 80.0, 6.0
    drop = length * math.tan(math.radians(slope))
    def y_at(z):
        return -z * math.tan(math.radians(slope))
    pads = [boost_pad("Pad0", -3.5, 12.0, y=y_at(12.0), ) , boost_pad("Pad1", 3.5, 12.0, y=y_at(12.0))]
    for pad in pads:
        pad["rotation"] = [slope, 0.0, 0.0]
    orbs = [orb("Orb%d" % k, (x, y_at(z) + 1.6, z), "Orbs", minimum=minimum + 3, chance=0.8)
            for k, (x, z) in enumerate(((0, 34), (-3, 44), (3, 54), (0, 64)))]
    children = [entry(), road("Road1", (0, 0, 0), length, slope=slope), obj("Pads", children=pads),
                obj("Orbs", children=orbs), exit_point(position=(0, -drop, length)),
                net((0, -12 - drop, length / 2), (64, 2, length + 24)),
                scenery(island("IslandL", (-26, -8, 30)), island("IslandR", (28, -12, 60), 10.0, ((0, 0, 2.4),)))]
    return chunk_root(title, children, MinDifficultyValue=minimum, MaxInstances=2)


def orb_run(title, minimum):
    """A straight strung with orbs in three lanes: a driver who threads them gets boost after
    boost. Each orb shows on seven courses in ten."""
    length = 80.0
    orbs = []
    for k in range(9):
        lane = (-4.5, 0.0, 4.5)[(k * 2) % 3]
        orbs.append(orb("Orb%d" % k, (lane, 1.5, 14.0 + 7.0 * k), "Orbs", minimum=minimum, chance=0.7))
    children = [entry(), road("Road1", (0, 0, 0), length), obj("Orbs", children=orbs),
                exit_point(position=(0, 0, length)), net((0, -12, length / 2), (64, 2, length + 24)),
                scenery(island("IslandL", (-27, -5, 36), 12.0), island("IslandR", (26, -3, 16), 10.0, ((0, 0, 2.2),)))]
    return chunk_root(title, children, MinDifficultyValue=minimum, MaxInstances=2)


# ---- finishes with multiplier gates ----------------------------------------------------------

def finish_stripe(z, half_width):
    squares = []
    cols = int(round(2 * half_width / 2.0))
    for row in range(2):
        for c in range(cols):
            x = -half_width + 1.0 + 2.0 * c
            dark = (row + c) % 2 == 0
            shape = {"shape": "block", "width": 2.0, "height": 0.02, "depth": 1.0, "outlineWidth": 0.0,
                     "color": "#22222A" if dark else "#F4F4F4"}
            squares.append(obj("C%d_%d" % (row, c), (x, 0, z - 0.5 + row), components=drawn(shape)))
    return obj("FinishStripe", children=squares)


def finish_with_gates(title, order, minimum, width, guards=False):
    """The last stretch: a row of multiplier gates across the road, then the finish line. The
    gate driven through last sets the win's multiplier. `order`: the gates' numbers from left
    to right."""
    gates_z, finish_z, length = 36.0, 80.0, 150.0
    children = [entry(), entry("In_road_left", "road_left"), entry("In_road_right", "road_right"),
                road("Road1", (0, 0, 0), 16.0, barrier_color="#E8413C")]
    half = width / 2.0
    # Out to the plaza's width and back: the wider deck runs past the finish.
    children.append(road("Plaza", (0, 0, 16.0), length - 16.0, width=width, barriers=False))
    if width > 16.0:
        dx = half - 0.4 - BARRIER_X
        for sign, name in ((-1.0, "L"), (1.0, "R")):
            children.append(barrier("Widen" + name, sign * BARRIER_X, math.hypot(dx, 12.0), z=4.0,
                                    yaw=math.degrees(math.atan2(sign * dx, 12.0)), color="#E8413C"))
    for sign, name in ((-1.0, "L"), (1.0, "R")):
        children.append(barrier("Barrier" + name, sign * (half - 0.4), length - 16.0, z=16.0, color="#E8413C"))
    gap = (width - 0.4) / len(order)
    gates = []
    for i, n in enumerate(order):
        x = -half + 0.2 + gap * (i + 0.5)
        gates.append(gate("GateX%d" % n, x, gates_z, n, "Gates", width=gap - 0.1))
    children.append(obj("Gates", children=gates))
    if guards:
        # The best gates at the edges sit behind blocks: a late swerve to reach them.
        blocks = []
        for i, n in enumerate(order):
            if n >= 4:
                x = -half + 0.2 + gap * (i + 0.5)
                blocks.append(block("Guard%d" % n, (x, 0, gates_z - 14.0), 2.6, 2.0, 2.0))
        children.append(obj("Guards", children=blocks))
    children.append(trigger_box("FinishLine", (0, 0, finish_z), (width + 6.0, 10.0, 3.0), tag="Finish",
                                center=(0, 5.0, 0)))
    # Tall enough for the race camera to pass under its beam, as at the other finish.
    fg = {"shape": "gate", "width": width - 0.8, "height": 8.5, "post": 0.6, "frame": "#F4F4F4", "beam": "#22222A",
          "beamStripe": "#F4F4F4"}
    children.append(obj("FinishGate", (0, 0, finish_z), components=solid(fg)))
    children.append(finish_stripe(finish_z - 0.5, half - 0.8))
    end_wall = {"shape": "wall", "length": width - 1.6, "height": 2.5, "thickness": 0.6}
    children.append(obj("Barrier", (-(half - 0.8), 0, length - 1.0), (0, 90, 0), solid(end_wall)))
    children.append(net((0, -12, length / 2), (64 + width, 2, length + 24)))
    children.append(scenery(island("IslandL", (-half - 20, -4, 60)),
                            island("IslandR", (half + 20, -6, 110), 14.0, ((0, 0, 2.8), (-4, 4, 2.0)))))
    return chunk_root(title, children, EndChunk=True, MinDifficultyValue=minimum)


# ---- jumps with stunts -----------------------------------------------------------------------

def stunt_jump(title, minimum, rise, ramp_length, updraft, drop, gap, landing, band, rolls=2, approach=34.0,
               max_instances=1):
    """A kicker over a canyon: leaving the ramp's lip starts a barrel roll of `rolls` turns
    (the player holds the screen to spin it, and must land on the wheels), and an updraft
    (an upward push of `updraft` m/s²) over the canyon keeps the cars up long enough for it.
    The updraft reaches `band` metres over the lip: a car at racing speed stays inside it, a
    boosted one climbs out of it into full gravity, so it does not fly twice as far. The
    landing lies `drop` metres under the lip, from `gap` to `gap` + `landing` metres on."""
    lip = approach + ramp_length
    land_y = rise - drop
    children = [entry(), road("Road1", (0, 0, 0), lip), ramp("Ramp", (0, 0, approach), ramp_length, rise)]
    # The barrel zone: over the ramp's top; a car leaving it past the lip starts the roll.
    children.append(trigger_box("Barrel", (0, rise / 2 + 2.0, lip - ramp_length / 3), (15.0, rise + 4.0,
                                ramp_length * 2 / 3 + 0.5),
                                components=[{"type": "EffectsZone", "barrelRotations": rolls}]))
    z0, z1 = lip + 1.0, lip + gap + landing * 0.6
    bottom, top = land_y - 20.0, rise + band
    children.append(trigger_box("Updraft", (0, (bottom + top) / 2, (z0 + z1) / 2), (40.0, top - bottom, z1 - z0),
                                components=[{"type": "EffectsZone", "zoneForce": [0, updraft, 0],
                                             "forceRelation": "Global"}]))
    children.append(road("Landing", (0, land_y, lip + gap), landing))
    end = lip + gap + landing
    children.append(exit_point(position=(0, land_y, end)))
    children.append(net((0, land_y - 12, end / 2), (64, 2, end + 24)))
    children.append(scenery(island("IslandL", (-26, land_y - 6, lip + gap * 0.5), 14.0),
                            island("IslandR", (28, land_y - 3, lip + gap + landing * 0.6), 10.0, ((0, 0, 2.2),))))
    return chunk_root(title, children, MinDifficultyValue=minimum, MaxInstances=max_instances)


# ---- flight ----------------------------------------------------------------------------------

def flight_glide(title, minimum, gap=110.0):
    """A kicker into full flight: wings out, the car glides level over a valley (the stick
    climbs and dives), past a line of orbs, until a "NoFlight" arch over the landing folds the
    wings."""
    approach, ramp_length, rise = 26.0, 9.659, 2.588
    lip = approach + ramp_length
    land_y = -2.0
    children = [entry(), road("Road1", (0, 0, 0), lip), ramp("Ramp", (0, 0, approach), ramp_length, rise)]
    # Just past the lip: a car that spread its wings still touching the ramp would fold them
    # again at that touch (a landing).
    children.append(trigger_box("WingsOut", (0, rise + 2.0, lip + 6.0), (15.0, 8.0, 3.0), tag="FullFlight"))
    orbs = [orb("Orb%d" % k, (x, rise + 0.8 + dy, lip + 22.0 + 18.0 * k), "Orbs", minimum=minimum, chance=0.9)
            for k, (x, dy) in enumerate(((0, 0), (-3, 1.5), (3, 0.5), (0, 2.0), (0, 0)))]
    children.append(obj("Orbs", children=orbs))
    no_flight = lip + gap - 10.0
    children.append(trigger_box("WingsIn", (0, land_y + 10.0, no_flight), (40.0, 40.0, 3.0), tag="NoFlight"))
    children.append(road("Landing", (0, land_y, lip + gap - 25.0), 85.0))
    end = lip + gap + 60.0
    children.append(exit_point(position=(0, land_y, end)))
    children.append(net((0, land_y - 14, end / 2), (64, 2, end + 24)))
    children.append(scenery(island("IslandL", (-24, -10, lip + 30), 12.0),
                            island("IslandM", (18, -14, lip + 60), 16.0, ((0, 0, 3.0), (-5, 4, 2.2), (5, -4, 1.8))),
                            island("IslandR", (-22, -12, lip + 95), 10.0, ((0, 0, 2.2),))))
    return chunk_root(title, children, MinDifficultyValue=minimum, MaxInstances=1)


def flight_descent(title, minimum, depth=34.0):
    """Off a cliff in falling flight: wings out, the car glides down (never up; the stick
    dives it steeper) to a plateau far below, where "NoFlight" folds the wings 4 m up."""
    approach, ramp_length, rise = 26.0, 9.659, 2.588
    lip = approach + ramp_length
    land_y = -depth
    glide = (depth + rise) * 2.0  # 15 in 30: the shallowest glide at racing speed
    children = [entry(), road("Road1", (0, 0, 0), lip), ramp("Ramp", (0, 0, approach), ramp_length, rise)]
    children.append(trigger_box("WingsOut", (0, rise + 2.0, lip + 6.0), (15.0, 8.0, 3.0), tag="FallingFlight"))
    land0 = lip + 16.0
    land_len = glide + 40.0
    children.append(trigger_box("WingsIn", (0, land_y + 4.5, land0 + land_len / 2), (40.0, 2.0, land_len),
                                tag="NoFlight"))
    children.append(road("Landing", (0, land_y, land0), land_len))
    orbs = [orb("Orb%d" % k, (x, rise - 6.0 - 8.0 * k, lip + 12.0 + 16.0 * k), "Orbs", minimum=minimum, chance=0.9)
            for k, x in enumerate((0, -2.5, 2.5))]
    children.append(obj("Orbs", children=orbs))
    end = land0 + land_len
    children.append(exit_point(position=(0, land_y, end)))
    children.append(net((0, land_y - 12, end / 2), (64, 2, end + 24)))
    children.append(scenery(island("IslandL", (-26, -18, lip + 20), 14.0),
                            island("IslandR", (26, land_y - 4, lip + glide), 12.0, ((0, 0, 2.6), (-3, 3, 1.8)))))
    return chunk_root(title, children, MinDifficultyValue=minimum, MaxInstances=1)


def ALL():
    return [
        ("loop", """A vertical loop of 22 m: the road narrows to the loop's 10 m lane, goes round and comes out
12 m to the right of where it went in. Zones around the circle tilt the cars' "down" into the
deck, so they stay on it all the way round.""", loop("Loop", "Loop", 22.0)),
        ("wall_ride_right", """The floor gives out for 40 m beside a wall: a zone tilts the cars towards the wall and pulls
them onto it, so they ride it over the pit and drop back onto the floor.""", wall_ride("WallRideRight", "right", 12)),
        ("wall_ride_left", """The wall ride with the wall on the left.""", wall_ride("WallRideLeft", "left", 12)),
        ("half_pipe", """A half-pipe whose floor gives out for 40 m but for a narrow strip down its middle: zones tilt
the cars on either side towards their wall and pull them onto it.""", half_pipe("HalfPipe", 16)),
        ("boost_straight", """A straight with three boost pads across its lanes: any car that drives over one boosts.""",
         boost_straight("BoostStraight", 2)),
        ("boost_slope", """A downhill run with two boost pads at its top and a line of orbs below them.""",
         boost_slope("BoostSlope", 5)),
        ("orb_run", """A straight strung with orbs in three lanes: each gives a short boost as it shrinks away.""",
         orb_run("OrbRun", 4)),
        ("finish_gates", """The finish behind three multiplier gates: x2 on the left, x1 in the middle, x3 on the right.
The gate driven through last multiplies the win's coins.""",
         finish_with_gates("FinishGates", (2, 1, 3), 3, 16.0)),
        ("finish_gates_five", """The finish behind five multiplier gates on a plaza 26 m wide: x4, x2, x1, x3, x5.""",
         finish_with_gates("FinishGatesFive", (4, 2, 1, 3, 5), 9, 26.0)),
        ("finish_gates_guarded", """Five multiplier gates, the x4 and x5 at the edges behind blocks.""",
         finish_with_gates("FinishGatesGuarded", (4, 2, 1, 3, 5), 25, 26.0, guards=True)),
        ("stunt_canyon", """A 25 degree kicker over a canyon: leaving the lip starts a two-turn barrel roll, and an updraft
keeps the cars up some 2.6 s, time to spin it; the landing, 2 m down, runs 85 m.""",
         stunt_jump("StuntCanyon", 6, 4.663, 10.0, 18.0, 2.0, 15.0, 90.0, band=7.5)),
        ("stunt_canyon_big", """The big canyon: a three-turn roll over a stronger updraft, 3.5 s up, landing 3 m down.""",
         stunt_jump("StuntCanyonBig", 20, 4.663, 10.0, 22.0, 3.0, 20.0, 110.0, band=11.5, rolls=3)),
        ("roll_kicker", """A small kicker with one barrel roll over a short updraft gap.""",
         stunt_jump("RollKicker", 10, 2.588, 9.659, 14.0, 2.0, 12.0, 50.0, band=3.0, rolls=-1, approach=20.0,
                    max_instances=2)),
        ("flight_glide", """A kicker into full flight: wings out over a 110 m valley, past a line of orbs, to a landing
under a "NoFlight" arch that folds the wings.""", flight_glide("FlightGlide", 8)),
        ("flight_descent", """Off a cliff in falling flight: the car glides down to a plateau 34 m below, where
"NoFlight" folds its wings 4 m up.""", flight_descent("FlightDescent", 14)),
        ("tube", """A 190 m tube the cars swing round: zones along it roll their "down" 150 degrees and back, and
the cars ride up its wall, over the shoulder and down to its floor again.""", tube("Tube", 22)),
    ]
