#!/usr/bin/env python3
"""Writes the game's 60 car model templates, content/cars/models/car01.json ... car60.json.

Each model is a CarVisuals template built from the shape library: a carBody, four (or six)
carWheel wheels, a driver figure (driver + helmet) whose idle action nods or glances, and its
exhaust and turbo effects. The table below is the whole design: a style (the silhouette), a
paint scheme and a few trimmings per car. The order is the collection's: regular cars (sold for
100 coins; the first is the starter car), then rare cars (1000 coins), then progress cars
(one unlocked every few races). Run it again after changing the table:

    tools/car_models/make_car_models.py            # writes the 60 files
    tools/car_models/make_car_models.py --table    # prints docs/cars.md's table
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "cars", "models")

WHEEL_SIDES = 10

# Body defaults of the carBody shape (docs/shapes.md).
BODY = dict(length=4.2, width=1.9, height=0.7, clearance=0.55, noseHeight=0.55, tailHeight=0.75,
            bonnet=0.36, tail=0.42, cabin=0.45, cabinHeight=0.55, cabinOffset=-0.08, openCabin=False,
            roof=True, spoiler=0.0, wheelRadius=0.38, wheelWidth=0.32)

# Silhouettes. "front"/"rear" are the wheel radii (rear also sets the ride height), "track" the
# wheels' outer x when they stand out of the body, "axles" extra axles for long trucks.
STYLES = {
    "sedan": dict(body=dict(openCabin=True), front=0.38),
    "coupe": dict(body=dict(length=4.3, height=0.6, noseHeight=0.45, bonnet=0.32, cabin=0.36,
                            cabinHeight=0.5, cabinOffset=-0.1, openCabin=True), front=0.38),
    "sports": dict(body=dict(length=4.4, height=0.52, noseHeight=0.3, bonnet=0.28, tail=0.45,
                             tailHeight=0.8, cabin=0.32, cabinHeight=0.45, cabinOffset=-0.12,
                             openCabin=True, roof=False, wheelRadius=0.4), front=0.36),
    "roadster": dict(body=dict(length=4.0, height=0.6, noseHeight=0.5, bonnet=0.3, cabin=0.3,
                               cabinOffset=-0.1, openCabin=True, roof=False, rollBar=0.45), front=0.36),
    "hatch": dict(body=dict(length=3.2, width=1.7, height=0.66, noseHeight=0.6, bonnet=0.3, tail=0.47,
                            tailHeight=0.9, cabin=0.55, cabinHeight=0.66, cabinOffset=-0.1,
                            openCabin=True, wheelRadius=0.34), front=0.34),
    "tiny": dict(body=dict(length=2.6, width=1.5, height=0.62, noseHeight=0.7, bonnet=0.3, tail=0.3,
                           tailHeight=0.7, cabin=0.55, cabinHeight=0.66, cabinOffset=-0.02,
                           openCabin=True, wheelRadius=0.3), front=0.3),
    "wagon": dict(body=dict(length=4.5, height=0.64, cabin=0.55, cabinHeight=0.6, cabinOffset=-0.14,
                            tail=0.48, tailHeight=0.92, openCabin=True), front=0.38),
    "classic": dict(body=dict(length=4.7, height=0.6, noseHeight=0.78, bonnet=0.43, tail=0.45,
                              tailHeight=0.82, cabin=0.33, cabinHeight=0.62, cabinOffset=-0.14,
                              openCabin=True), front=0.38),
    "muscle": dict(body=dict(length=4.6, width=2.0, height=0.62, noseHeight=0.62, bonnet=0.38, tail=0.45,
                             tailHeight=0.86, cabin=0.32, cabinHeight=0.54, cabinOffset=-0.12,
                             openCabin=True, scoop=0.18, wheelRadius=0.44, wheelWidth=0.4), front=0.38),
    "wedge": dict(body=dict(length=4.4, height=0.56, noseHeight=0.12, bonnet=0.06, tail=0.46, tailHeight=0.9,
                            cabin=0.3, cabinHeight=0.42, cabinOffset=-0.16, openCabin=True, roof=False), front=0.36),
    "pickup": dict(body=dict(length=4.6, width=1.95, height=0.72, clearance=0.8, noseHeight=0.72, bonnet=0.4,
                             tail=0.48, tailHeight=0.95, cabin=0.28, cabinHeight=0.7, cabinOffset=0.1,
                             openCabin=True, wheelRadius=0.46, wheelWidth=0.36), front=0.46),
    "jeep": dict(body=dict(length=3.8, width=1.9, height=0.7, clearance=0.95, noseHeight=0.85, bonnet=0.42,
                           tail=0.48, tailHeight=0.95, cabin=0.5, cabinHeight=0.7, cabinOffset=-0.08,
                           openCabin=True, wheelRadius=0.5, wheelWidth=0.4), front=0.5),
    "van": dict(body=dict(length=4.6, width=1.95, height=0.7, noseHeight=0.7, bonnet=0.44, tail=0.48,
                          tailHeight=0.95, cabin=0.24, cabinHeight=0.8, cabinOffset=0.26, openCabin=True,
                          cargo=1.0, wheelRadius=0.4), front=0.4),
    "truck": dict(body=dict(length=5.6, width=2.1, height=0.8, clearance=0.75, noseHeight=0.8, bonnet=0.46,
                            tail=0.49, tailHeight=0.98, cabin=0.2, cabinHeight=0.9, cabinOffset=0.3,
                            openCabin=True, cargo=1.2, wheelRadius=0.48, wheelWidth=0.4), front=0.48,
                  axles=[-1.55]),
    "bus": dict(body=dict(length=5.8, width=2.1, height=0.62, noseHeight=0.8, bonnet=0.46, tail=0.48,
                          tailHeight=0.95, cabin=0.74, cabinHeight=0.92, cabinOffset=0.0, openCabin=True,
                          wheelRadius=0.44, wheelWidth=0.36), front=0.44),
    "limo": dict(body=dict(length=6.0, width=1.95, height=0.6, noseHeight=0.6, bonnet=0.4, cabin=0.5,
                           cabinHeight=0.56, cabinOffset=-0.06, openCabin=True), front=0.38),
    "formula": dict(body=dict(length=4.6, width=0.9, height=0.42, clearance=0.4, noseHeight=0.35, bonnet=0.2,
                              tail=0.3, tailHeight=0.95, cabin=0.0, cabinOffset=-0.04, spoiler=0.5,
                              frontWing=True, rollBar=0.35, wheelRadius=0.42, wheelWidth=0.42),
                    front=0.36, track=1.05),
    "dragster": dict(body=dict(length=5.4, width=1.0, height=0.42, clearance=0.5, noseHeight=0.4, bonnet=0.1,
                               tail=0.3, tailHeight=0.9, cabin=0.0, cabinOffset=-0.22, spoiler=0.75,
                               rollBar=0.5, wheelRadius=0.58, wheelWidth=0.5), front=0.24, track=1.0),
    "kart": dict(body=dict(length=2.3, width=1.2, height=0.26, clearance=0.5, noseHeight=0.6, bonnet=0.25,
                           tail=0.35, tailHeight=0.9, cabin=0.0, cabinOffset=-0.05, wheelRadius=0.24,
                           wheelWidth=0.26), front=0.22, track=0.82),
    "buggy": dict(body=dict(length=3.3, width=1.6, height=0.45, clearance=1.3, noseHeight=0.45, bonnet=0.22,
                            tail=0.34, tailHeight=0.9, cabin=0.0, cabinOffset=-0.06, rollBar=0.8,
                            wheelRadius=0.5, wheelWidth=0.42), front=0.46, track=1.0),
    "monster": dict(body=dict(length=3.9, width=2.0, height=0.66, clearance=1.45, noseHeight=0.7, bonnet=0.38,
                              tail=0.46, tailHeight=0.9, cabin=0.36, cabinHeight=0.62, cabinOffset=0.0,
                              openCabin=True, wheelRadius=0.78, wheelWidth=0.6), front=0.78, track=1.35),
    "tank": dict(body=dict(length=4.4, width=2.1, height=0.6, clearance=0.55, noseHeight=0.55, bonnet=0.38,
                           tail=0.45, tailHeight=0.8, cabin=0.28, cabinHeight=0.4, cabinOffset=-0.06,
                           openCabin=True, roof=False, tracks=True, barrel=2.3, wheelRadius=0.34,
                           wheelWidth=0.2), front=0.34, axles=[0.0], inset=0.1),
    "hover": dict(body=dict(length=4.1, width=1.9, height=0.5, clearance=1.9, noseHeight=0.3, bonnet=0.22,
                            tail=0.4, tailHeight=0.7, cabin=0.3, cabinHeight=0.45, cabinOffset=-0.1,
                            openCabin=True, roof=False, spoiler=0.22, frontWing=True, wheelRadius=0.2,
                            wheelWidth=0.24), front=0.2, inset=0.35),
    "rally": dict(body=dict(length=4.0, width=1.85, height=0.62, clearance=0.85, noseHeight=0.6, bonnet=0.34,
                            tail=0.45, tailHeight=0.85, cabin=0.46, cabinHeight=0.62, cabinOffset=-0.08,
                            openCabin=True, spoiler=0.26, wheelRadius=0.4, wheelWidth=0.34), front=0.4),
}

# (name, style, body colour, trim/second colour, suit, helmet, extras) in collection order.
C = dict(red="#E8413C", blue="#2E7DD7", green="#3BB273", yellow="#F5C518", orange="#F28C28",
         purple="#8E5CC7", pink="#F06BA8", teal="#1FB5AD", white="#F4F4F4", black="#2B2D42",
         silver="#B8BEC8", navy="#23324D", lime="#9BD93B", brown="#8B5A3C", cream="#F3E6C4",
         gold="#D9A93A", sky="#7CC4F0", mint="#9FE3C2", coral="#FF7F6A", grey="#6B7280",
         olive="#6F7D3A", sand="#D9C08C", maroon="#8C2030", cyan="#36D6E7")

REGULAR = [
    ("Pebble", "hatch", "red", "white", "blue", "white", {}),
    ("Comet", "sports", "blue", "white", "red", "yellow", {"stripeWidth": 0.35}),
    ("Breeze", "sedan", "mint", "white", "navy", "white", {}),
    ("Sprout", "tiny", "lime", "cream", "orange", "white", {}),
    ("Dash", "coupe", "orange", "black", "black", "orange", {"spoiler": 0.25}),
    ("Haul", "pickup", "teal", "silver", "brown", "white", {}),
    ("Parcel", "van", "yellow", "white", "navy", "yellow", {}),
    ("Marlin", "wagon", "purple", "white", "sky", "white", {"cabinColor": "white"}),
    ("Zip", "roadster", "pink", "white", "purple", "pink", {}),
    ("Ranger", "jeep", "olive", "sand", "brown", "olive", {}),
    ("Bolt", "sports", "yellow", "black", "black", "yellow", {"spoiler": 0.3, "stripeWidth": 0.25}),
    ("Cobble", "classic", "cream", "maroon", "maroon", "cream", {"cabinColor": "maroon"}),
    ("Cab", "sedan", "yellow", "black", "black", "white", {"stripeWidth": 0.3, "stripe": "black"}),
    ("Button", "tiny", "sky", "white", "pink", "sky", {}),
    ("Thunder", "muscle", "red", "white", "black", "red", {"stripeWidth": 0.45}),
    ("Scout", "hatch", "green", "white", "orange", "green", {"spoiler": 0.15}),
    ("Kite", "kart", "orange", "white", "blue", "orange", {}),
    ("Stroll", "wagon", "brown", "cream", "green", "cream", {"cabinColor": "cream"}),
    ("Sable", "coupe", "black", "gold", "gold", "black", {"stripeWidth": 0.2, "stripe": "gold"}),
    ("Dune", "buggy", "sand", "orange", "orange", "sand", {}),
    ("Courier", "van", "orange", "white", "white", "orange", {"stripeWidth": 0.3, "stripe": "black"}),
    ("Fizz", "roadster", "teal", "white", "coral", "white", {}),
    ("Glide", "wedge", "silver", "navy", "navy", "silver", {}),
    ("Bramble", "pickup", "maroon", "cream", "olive", "maroon", {"lightBar": False}),
    ("Nugget", "tiny", "gold", "white", "maroon", "gold", {}),
    ("Vista", "classic", "sky", "white", "navy", "white", {"cabinColor": "white"}),
    ("Flicker", "sports", "purple", "cyan", "cyan", "purple", {"stripeWidth": 0.4, "stripe": "cyan"}),
    ("Trek", "jeep", "sand", "brown", "green", "sand", {"rollBar": 0.0}),
    ("Pulse", "hatch", "cyan", "black", "black", "cyan", {"stripeWidth": 0.3, "stripe": "black"}),
    ("Maple", "sedan", "coral", "cream", "brown", "coral", {"cabinColor": "cream"}),
]

RARE = [
    ("Apex", "formula", "red", "white", "red", "white", {}),
    ("Bastion", "tank", "olive", "sand", "olive", "olive", {}),
    ("Mirage", "hover", "cyan", "white", "navy", "cyan", {}),
    ("Goliath", "monster", "purple", "lime", "lime", "purple", {"stripeWidth": 0.4, "stripe": "lime"}),
    ("Rocket", "dragster", "orange", "yellow", "black", "orange", {}),
    ("Regent", "limo", "black", "silver", "white", "black", {}),
    ("Carnival", "bus", "pink", "yellow", "yellow", "pink", {"stripeWidth": 0.6, "stripe": "yellow"}),
    ("Siren", "sedan", "white", "black", "navy", "white", {"lightBar": True, "cabinColor": "black"}),
    ("Blaze", "truck", "red", "white", "yellow", "red", {"lightBar": True}),
    ("Mercy", "van", "white", "white", "red", "white", {"lightBar": True, "stripeWidth": 0.3, "stripe": "red"}),
    ("Stinger", "wedge", "lime", "black", "black", "lime", {"stripeWidth": 0.3, "stripe": "black",
                                                                 "spoiler": 0.25}),
    ("Phantom", "hover", "black", "purple", "purple", "black", {}),
    ("Aurum", "roadster", "gold", "white", "white", "gold", {"rollBar": 0.0, "spoiler": 0.3}),
    ("Warden", "tank", "grey", "black", "black", "grey", {}),
    ("Vector", "formula", "blue", "yellow", "yellow", "blue", {}),
]

PROGRESS = [
    ("Mudlark", "rally", "white", "blue", "blue", "white", {"stripeWidth": 0.35, "stripe": "blue"}),
    ("Sandstorm", "buggy", "orange", "black", "black", "orange", {}),
    ("Brute", "muscle", "grey", "orange", "orange", "grey", {"stripeWidth": 0.45, "stripe": "orange"}),
    ("Hauler", "truck", "blue", "white", "white", "blue", {}),
    ("Titan", "monster", "green", "yellow", "yellow", "green", {}),
    ("Gravel", "rally", "red", "white", "white", "red", {"stripeWidth": 0.35}),
    ("Sprocket", "kart", "green", "yellow", "yellow", "green", {}),
    ("Voyager", "bus", "teal", "white", "white", "teal", {}),
    ("Fury", "dragster", "purple", "pink", "pink", "purple", {}),
    ("Crest", "classic", "maroon", "cream", "cream", "maroon", {"cabinColor": "cream", "stripeWidth": 0.0}),
    ("Ironclad", "tank", "sand", "brown", "brown", "sand", {}),
    ("Monarch", "limo", "white", "gold", "gold", "white", {"cabinColor": "gold"}),
    ("Rumble", "muscle", "blue", "white", "white", "blue", {"stripeWidth": 0.45}),
    ("Zephyr", "hover", "white", "coral", "coral", "white", {}),
    ("Champion", "formula", "gold", "black", "black", "gold", {}),
]

CARS = REGULAR + RARE + PROGRESS
KIND = ["regular"] * len(REGULAR) + ["rare"] * len(RARE) + ["progress"] * len(PROGRESS)
assert len(CARS) == 60 and len({c[0] for c in CARS}) == 60


def dump(value, indent=0):
    """JSON laid out for reading: an object or list holding objects opens up, one entry a line;
    everything else stays on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict) and any(isinstance(v, (dict, list)) and _deep(v) for v in value.values()):
        items = ["%s%s: %s" % (inner, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and any(isinstance(v, dict) for v in value):
        return "[\n" + ",\n".join(inner + dump(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, separators=(", ", ": "))


def _deep(value):
    return isinstance(value, dict) and len(json.dumps(value)) > 100 or isinstance(value, list) and any(
        isinstance(v, dict) for v in value)


def colour(value):
    return C.get(value, value)


def rounded(value):
    return round(value, 4)


def body_of(style, body_colour, second, extras):
    body = dict(BODY)
    body.update(STYLES[style]["body"])
    body.update({k: v for k, v in extras.items() if k in BODY or k in (
        "stripeWidth", "rollBar", "frontWing", "scoop", "lightBar", "tracks", "barrel", "cargo")})
    body["body"] = colour(body_colour)
    body["trim"] = colour(second)
    body["stripe"] = colour(extras.get("stripe", second))
    if "cabinColor" in extras:
        body["cabinColor"] = colour(extras["cabinColor"])
    if body.get("cargo"):
        body["trim"] = colour(second)
    return body


def cabin_geometry(b):
    L, H, r = b["length"], b["height"], b["wheelRadius"]
    floor = r * b["clearance"]
    deck = floor + H
    bonnet_edge, tail_top = b["bonnet"] * L, -b["tail"] * L
    cabin_length = b["cabin"] * L
    front = min(b["cabinOffset"] * L + cabin_length / 2, bonnet_edge)
    rear = max(front - cabin_length, tail_top)
    has_cabin = b["cabin"] > 0 and b["cabinHeight"] > 0
    has_roof = has_cabin and (b["roof"] or not b["openCabin"])
    top = deck + b["cabinHeight"]
    return floor, deck, front, rear, has_cabin, has_roof, top


def particle(turbo, position):
    if turbo:
        system = {"type": "ParticleSystem", "playOnAwake": False, "rateOverTime": 120,
                  "startLifetime": [0.12, 0.22], "startSpeed": [7, 10], "startSize": [0.42, 0.58],
                  "sizeOverLifetime": [1, 0.35], "shapeAngle": 6, "startColors": [[1, 1, 1, 1]],
                  "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]},
                                        {"time": 0.35, "color": [0.35, 0.85, 1, 0.9]},
                                        {"time": 1, "color": [0.2, 0.4, 1, 0]}]}
    else:
        system = {"type": "ParticleSystem", "rateOverTime": 24, "startLifetime": [0.35, 0.6],
                  "startSpeed": [1.5, 2.5], "startSize": [0.22, 0.3], "sizeOverLifetime": [1, 2.6],
                  "shapeAngle": 12, "startColors": [[0.78, 0.78, 0.8, 0.55]],
                  "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}
    return {"name": ("Turbo" if turbo else "Exhaust") + position[0], "layer": "Effects",
            "position": [rounded(v) for v in position[1]], "rotation": [0, 180, 0], "components": [system]}


# Idle habits: (name of the habit, its steps). A step turns the head by Euler degrees at a speed,
# "back" faces the head forward again (towards a point ahead of the car, so a nod taken while
# the car turns cannot leave the head askew), and a number rests that many seconds.
HABITS = [
    ("nod", [("turn", [14, 0, 0], 90), ("back", 90), 0.9]),
    ("glance", [("turn", [0, -28, 0], 110), ("back", 110), 0.6, ("turn", [0, 28, 0], 110), ("back", 110), 1.1]),
    ("groove", [("turn", [10, 0, 0], 140), ("back", 140), ("turn", [10, 0, 0], 140), ("back", 140), 0.5]),
    ("look", [("turn", [-8, 18, 0], 70), 0.4, ("back", 70), 1.4]),
]


def driver(index, b, suit, helmet):
    floor, deck, front, rear, has_cabin, has_roof, top = cabin_geometry(b)
    seat_z = rear + 0.45 * (front - rear) if has_cabin else b["cabinOffset"] * b["length"]
    head_radius = 0.17
    head_top = min(deck + 0.58, top - 0.08) if has_roof else deck + 0.58
    driver_y = head_top - (0.42 + 0.04 + 2 * head_radius)
    habit_name, steps = HABITS[index % len(HABITS)]
    # Each car keeps its own pace: the rests stretch a little from car to car.
    pace = 1.0 + 0.12 * ((index * 7) % 5)
    actions, children = [], []
    for k, step in enumerate(steps):
        name = "Step%d" % (k + 1)
        path = "Driver/Idle/" + name
        if isinstance(step, (int, float)):
            comp = {"type": "DelayAction", "parameters": {"Delay": rounded(step * pace)}}
        elif step[0] == "turn":
            comp = {"type": "RotateAction", "parameters": {
                "UseRoot": False, "TargetTransform": "Driver/Head", "EulerRotation": step[1],
                "RotateSpeed": step[2], "AngleThreshold": 0.5}}
        else:
            comp = {"type": "LookAtTargetAction", "parameters": {
                "UseRoot": False, "TargetTransform": "Driver/Head", "UseTarget": False,
                "LookAtTarget": "Driver/Ahead", "IgnoreY": False, "RotateSpeed": step[1],
                "AngleThreshold": 0.5}}
        actions.append(path)
        children.append({"name": name, "components": [comp]})
    neck = 0.42 + 0.04
    return {
        "name": "Driver", "position": [0, rounded(driver_y), rounded(seat_z)],
        "components": [
            {"type": "CharacterController", "idleAction": "Driver/Idle"},
            {"type": "MeshFilter", "mesh": {"shape": "driver", "suit": colour(suit)}},
            {"type": "MeshRenderer", "materials": ["@materials/white"], "static": True}],
        "children": [
            {"name": "Head", "position": [0, rounded(neck), 0], "components": [
                {"type": "MeshFilter", "mesh": {"shape": "helmet", "color": colour(helmet),
                                                "stripe": colour(suit)}},
                {"type": "MeshRenderer", "materials": ["@materials/white"]}]},
            # What "facing forward" means for the head: a point well ahead at eye height.
            {"name": "Ahead", "position": [0, rounded(neck + head_radius), 6]},
            {"name": "Idle", "components": [
                {"type": "SequentialAction", "nestedActions": actions, "parameters": {"Loops": -1}}],
             "children": children},
        ],
    }, habit_name


def wheels(style, b, rim):
    spec = STYLES[style]
    L, W = b["length"], b["width"]
    rear_r = b["wheelRadius"]
    front_r = spec.get("front", rear_r)
    width = b["wheelWidth"]
    axle = L / 2 - max(1.3 * rear_r, 0.2 * L)
    outer = spec.get("track", W / 2 + 0.04) + spec.get("inset", 0.0) * 0
    if "inset" in spec:
        outer = W / 2 + 0.04 - spec["inset"] * W / 2 + width / 2
    x = rounded(outer - width / 2)
    axles = [("F", axle, front_r), ("R", -axle, rear_r)]
    for k, z in enumerate(spec.get("axles", [])):
        axles.append(("M%d" % (k + 1), z, rear_r))
    objects, paths = [], []
    for tag, z, r in axles:
        hub_height = r * math.cos(math.pi / WHEEL_SIDES)
        for side, sx in (("L", -1), ("R", 1)):
            name = "Wheel" + tag + side
            objects.append({"name": name, "position": [rounded(sx * x), rounded(hub_height), rounded(z)],
                            "components": [
                                {"type": "MeshFilter", "mesh": {"shape": "carWheel", "radius": rounded(r),
                                                                "width": rounded(width), "rim": colour(rim)}},
                                {"type": "MeshRenderer", "materials": ["@materials/white"], "static": True}]})
            paths.append(name)
    return objects, paths


def exhausts(style, b):
    floor, deck = b["wheelRadius"] * b["clearance"], b["wheelRadius"] * b["clearance"] + b["height"]
    L, W = b["length"], b["width"]
    y = floor + 0.25 * b["height"]
    z = -L / 2 - 0.05
    # Narrow and small cars have one pipe, the others two.
    if W < 1.3 or L < 3.0:
        spots = [("", (0.0, y, z))]
    else:
        spots = [("Left", (-0.3 * W, y, z)), ("Right", (0.3 * W, y, z))]
    objects = []
    for name, p in spots:
        objects.append(particle(False, (name, p)))
    for name, p in spots:
        objects.append(particle(True, (name, (p[0], p[1], p[2] - 0.05))))
    return objects, ["Exhaust" + n for n, _ in spots], ["Turbo" + n for n, _ in spots]


def model(index, car):
    name, style, body_colour, second, suit, helmet, extras = car
    number = index + 1
    storage_id = "Car%02d" % number
    b = body_of(style, body_colour, second, extras)
    shape = {"shape": "carBody"}
    shape.update({k: (rounded(v) if isinstance(v, float) else v) for k, v in b.items()})
    shape["wheels"] = False
    wheel_objects, wheel_paths = wheels(style, b, second if second not in ("black",) else "silver")
    effect_objects, exhaust_paths, turbo_paths = exhausts(style, b)
    # A helmet in the body's colour would vanish against the car seen from behind.
    if colour(helmet) == colour(body_colour):
        helmet = "white" if colour(body_colour) != colour("white") else "yellow"
    figure, habit = driver(index, b, suit, helmet)
    root = {
        "name": name,
        "components": [{"type": "CarVisuals", "carStorageId": storage_id, "body": "Body", "wheels": wheel_paths,
                        "exhausts": exhaust_paths, "turbos": turbo_paths}],
        "children": [{"name": "Body", "components": [
            {"type": "MeshFilter", "mesh": shape},
            {"type": "MeshRenderer", "materials": ["@materials/white"], "static": True}]}]
        + wheel_objects + [figure] + effect_objects,
    }
    kind = KIND[index]
    price = {"regular": "sold for 100 coins", "rare": "sold for 1000 coins",
             "progress": "unlocked by playing"}[kind]
    starter = " The starter car." if index == 0 else ""
    header = ("// %s, %s: a %s car (%s), %s.%s Its driver's habit: %s.\n"
              "// Written by tools/car_models/make_car_models.py; change the table there.\n"
              % (storage_id, name, kind, price, style, starter, habit))
    return header + dump({"root": root}) + "\n"


def table():
    """The models as a Markdown table, for docs/cars.md."""
    rows = ["| id | name | list | style | paint |", "|---|---|---|---|---|"]
    for i, (name, style, body, second, _, _, extras) in enumerate(CARS):
        trims = ", ".join(k for k, v in extras.items() if v and k not in ("stripe", "cabinColor"))
        paint = body + (" and " + second if second != body else "") + (" (" + trims + ")" if trims else "")
        rows.append("| Car%02d | %s | %s | %s | %s |" % (i + 1, name, KIND[i], style, paint))
    return "\n".join(rows)


def main():
    if "--table" in sys.argv:
        print(table())
        return
    os.makedirs(OUT, exist_ok=True)
    for index, car in enumerate(CARS):
        with open(os.path.join(OUT, "car%02d.json" % (index + 1)), "w") as out:
            out.write(model(index, car))
    for kind in ("regular", "rare", "progress"):
        ids = ["Car%02d %s (%s)" % (i + 1, c[0], c[1]) for i, c in enumerate(CARS) if KIND[i] == kind]
        print(kind + ": " + ", ".join(ids))


if __name__ == "__main__":
    main()
