#!/usr/bin/env python3
"""Writes one portrait asset per car model: content/ui/cars/CarNN.json, a Sprite drawn from
content/cars/models/carNN.json when the game loads its content, and prints the list the
garage's car button names them by. Standard library only; run it from anywhere:
    python3 tools/make_car_portraits.py"""
import os
import re

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

if __name__ == "__main__":
    models = sorted(name for name in os.listdir(os.path.join(CONTENT, "cars", "models"))
                    if re.fullmatch(r"car\d\d\.json", name))
    out = os.path.join(CONTENT, "ui", "cars")
    os.makedirs(out, exist_ok=True)
    ids = []
    for name in models:
        number = name[3:5]
        with open(os.path.join(out, "Car%s.json" % number), "w") as asset:
            asset.write('{"asset": "Sprite", "model": "@cars/models/car%s", "width": 192, "height": 128}\n' % number)
        ids.append('"@ui/cars/Car%s"' % number)
    print(", ".join(ids))
