#!/usr/bin/env python3
"""Writes the star-field sprites (data/sprites/stars.json) and the parallax layer templates
(data/templates/StarLayerFar.json, StarLayerMid.json, StarLayerNear.json).

Each layer is one object with a `Background` parallax component and a grid of tiles; every
tile is a single sprite holding a few hundred dots, so a layer costs a few dozen objects
and the renderer skips the tiles out of view. Far layers follow the rocket closely (factor
near 1, so they barely move on screen) and are small and dim; near layers are brighter.

The grid of a layer covers the rocket's whole travel in a level of up to 1000 units in
height and 130 in width in any direction from its start (the layer only needs to cover
(1 - factor) of the travel), plus the widest camera view with its look-ahead.

Deterministic: run it again after changing a number here and commit the output.
    python3 scripts/make_stars.py
"""
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Chapter A (Solar System): cool white stars on deep navy.
LAYERS = [
    {
        "name": "StarLayerFar", "sprite": "starsFar", "factor": 0.92, "sortOrder": -40,
        "tile": 64, "cols": 3, "rows": 5, "density": 0.11, "radius": (0.03, 0.05),
        "segments": 4, "glowChance": 0.0,
        "colors": ["#8E9BC0", "#9FB2D9", "#B6C3E3", "#A9A4C9"], "alpha": (0.35, 0.7),
        "haze": 3,  # very faint large blobs for depth
    },
    {
        "name": "StarLayerMid", "sprite": "starsMid", "factor": 0.8, "sortOrder": -35,
        "tile": 96, "cols": 3, "rows": 6, "density": 0.045, "radius": (0.045, 0.075),
        "segments": 6, "glowChance": 0.04,
        "colors": ["#D6E0F5", "#FFFFFF", "#BFD0FF", "#E8E2FF"], "alpha": (0.55, 0.85),
        "haze": 0,
    },
    {
        "name": "StarLayerNear", "sprite": "starsNear", "factor": 0.55, "sortOrder": -30,
        "tile": 128, "cols": 3, "rows": 8, "density": 0.016, "radius": (0.07, 0.11),
        "segments": 6, "glowChance": 0.12,
        "colors": ["#FFFFFF", "#EAF2FF", "#DDE8FF"], "alpha": (0.8, 1.0),
        "haze": 0,
    },
]
VARIANTS = 3


def hex_alpha(color, alpha):
    return color + "%02X" % max(0, min(255, round(alpha * 255)))


def r3(v):
    return round(v, 3)


def tile_sprite(rng, layer):
    half = layer["tile"] / 2.0
    lo, hi = layer["radius"]
    parts = []
    for _ in range(layer["haze"]):
        # A soft, barely visible patch of colour well inside the tile: concentric discs of
        # very low opacity, so its edge fades out in small steps.
        r = rng.uniform(5.0, 10.0)
        c = (r3(rng.uniform(-half + r, half - r)), r3(rng.uniform(-half + r, half - r)))
        color = rng.choice(["#2A3A7A", "#3A2E6E", "#1E3C6A"])
        for k in range(6):
            parts.append({"circle": list(c), "radius": r3(r * (1.0 - 0.14 * k)), "segments": 28,
                          "fill": hex_alpha(color, 0.016)})
    count = round(layer["density"] * layer["tile"] * layer["tile"])
    for _ in range(count):
        # Mostly small stars, a few larger ones.
        radius = lo + (hi - lo) * rng.random() ** 2.5
        x = rng.uniform(-half + 6 * hi, half - 6 * hi)
        y = rng.uniform(-half + 6 * hi, half - 6 * hi)
        color = rng.choice(layer["colors"])
        alpha = rng.uniform(*layer["alpha"])
        if rng.random() < layer["glowChance"]:
            # A bright star: a faint halo, and on some a thin four-pointed sparkle.
            parts.append({"circle": [r3(x), r3(y)], "radius": r3(radius * 3.0), "segments": 12,
                          "fill": hex_alpha(color, 0.1)})
            if rng.random() < 0.4:
                arm = radius * 5.0
                for dx, dy in ((arm, 0.0), (0.0, arm)):
                    parts.append({"line": [[r3(x - dx), r3(y - dy)], [r3(x + dx), r3(y + dy)]],
                                  "width": r3(radius * 0.35), "color": hex_alpha(color, 0.35)})
        parts.append({"circle": [r3(x), r3(y)], "radius": r3(radius),
                      "segments": layer["segments"], "fill": hex_alpha(color, alpha)})
    return {"parts": parts}


def layer_template(rng, layer):
    tile, cols, rows = layer["tile"], layer["cols"], layer["rows"]
    children = []
    for row in range(rows):
        for col in range(cols):
            x = (col - (cols - 1) / 2.0) * tile
            y = (row - (rows - 1) / 2.0) * tile
            variant = 1 + rng.randrange(VARIANTS)
            children.append({
                "name": "Tile%d_%d" % (col, row),
                "layer": "Background",
                "position": [x, y],
                "rotation": 90 * rng.randrange(4),
                "components": [{"type": "SpriteRenderer",
                                "sprite": "%s%d" % (layer["sprite"], variant),
                                "sortOrder": layer["sortOrder"],
                                # Drawn from cached pictures: the tiles never change.
                                "cached": True}],
            })
    return {
        "name": layer["name"],
        "layer": "Background",
        "components": [{"type": "Background", "floatFactor": layer["factor"]}],
        "children": children,
    }


def main():
    rng = random.Random(20261223)
    sprites = {}
    for layer in LAYERS:
        for v in range(1, VARIANTS + 1):
            sprites["%s%d" % (layer["sprite"], v)] = tile_sprite(rng, layer)
    with open(os.path.join(ROOT, "data", "sprites", "stars.json"), "w") as f:
        f.write("{\n")
        names = list(sprites)
        for i, name in enumerate(names):
            # Thousands of tiny dots: hard edges are enough and keep the frame cheap.
            f.write(' "%s": {"feather": false, "parts": [\n' % name)
            parts = sprites[name]["parts"]
            for j, p in enumerate(parts):
                f.write("  " + json.dumps(p, separators=(",", ":")) +
                        ("," if j + 1 < len(parts) else "") + "\n")
            f.write(" ]}" + ("," if i + 1 < len(names) else "") + "\n")
        f.write("}\n")
    for layer in LAYERS:
        t = layer_template(rng, layer)
        with open(os.path.join(ROOT, "data", "templates", layer["name"] + ".json"), "w") as f:
            f.write("{\n")
            f.write('  "name": %s,\n' % json.dumps(t["name"]))
            f.write('  "layer": %s,\n' % json.dumps(t["layer"]))
            f.write('  "components": %s,\n' % json.dumps(t["components"]))
            f.write('  "children": [\n')
            for k, c in enumerate(t["children"]):
                f.write("    " + json.dumps(c) + ("," if k + 1 < len(t["children"]) else "") +
                        "\n")
            f.write("  ]\n}\n")


if __name__ == "__main__":
    main()
