"""Teaching tooltips of the generated levels: a level description's "tips" become
`PlayTooltip`s on the units and world objects they name (used by make_levels.py)."""
import json
import math
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")


def load_template(name, templates):
    if name not in templates:
        with open(os.path.join(DATA, "templates", name + ".json"), encoding="utf-8") as f:
            templates[name] = json.load(f)
    return templates[name]


# Play tooltips: a frame of side 100 x `squareMultiplier` reference units; a view of the usual
# zoom is 1080 of them high and 20 world units, so one world unit is 54 of them.
TIP_REF_PER_UNIT = 54.0
TIP_MARGIN = 1.35


def subject_size(node, templates, scale=1.0):
    """How wide a scene or template object is in world units: the largest extent of its solid
    colliders (its own, its template's and its children's), or None without any."""
    s = node.get("scale", [1, 1])
    scale *= max(abs(float(s[0])), abs(float(s[1])))
    best = None
    if "template" in node:
        best = subject_size(load_template(node["template"], templates), templates, scale)
    for c in node.get("components", []):
        if c.get("isTrigger"):
            continue
        if c.get("type") == "CircleCollider":
            size = 2 * float(c.get("radius", 0.5))
        elif c.get("type") == "BoxCollider":
            size = max(float(v) for v in c.get("size", [1, 1]))
        elif c.get("type") == "PolygonCollider":
            xs = [float(q[0]) for q in c["points"]]
            ys = [float(q[1]) for q in c["points"]]
            size = max(max(xs) - min(xs), max(ys) - min(ys))
        else:
            continue
        best = max(best or 0.0, size * scale)
    for child in node.get("children", []):
        inner = subject_size(child, templates, scale)
        if inner is not None:
            at = child.get("position", [0, 0])
            reach = 2 * math.hypot(float(at[0]), float(at[1])) * scale + inner
            best = max(best or 0.0, reach)
    return best


def marker_between(code, names, by_name):
    """An unseen line between two scene objects (a fence's pylons): it comes on screen as soon
    as any part of what joins them does, so its tooltip frames the middle of the fence even
    where the posts stand beyond the edges of the view."""
    ends = [by_name.get(n) for n in names]
    if len(ends) != 2 or None in ends:
        sys.exit("%s: a tip between %r names objects the level does not hold" % (code, names))
    (ax, ay), (bx, by) = (e["position"][:2] for e in ends)
    return {"name": names[0] + "Tip", "layer": "Decoration",
            "position": [round((ax + bx) / 2, 2), round((ay + by) / 2, 2)],
            "rotation": round(math.degrees(math.atan2(by - ay, bx - ax)), 2),
            # The pylon sprite is 0.5 wide: stretched to span the whole line.
            "scale": [round(max(1.0, 2 * math.hypot(bx - ax, by - ay)), 2), 0.5],
            "components": [{"type": "SpriteRenderer", "sprite": "fencePylon",
                            "color": [1, 1, 1, 0]}]}


def attach_tips(code, desc, objects, kinds, start):
    """Teaching tooltips of a level: "tips": [{"kind": "globule", "text": "..."},
    {"object": "Planet1", "text": "..."}]. A "kind" tip goes on the unit of that kind nearest
    the start (the first the player meets), a "template" tip likewise on the nearest object
    made from that template (a brainball of an escort ring); an "object" tip on the scene
    object of that name (a planet "PlanetN", the "EndOfLevelCircle", a wormhole "WormholeNA",
    a verbatim object such as a gas cloud); a "between" tip ("between": ["FencePylon1a",
    "FencePylon1b"]) on an unseen line joining two objects, to frame a fence that comes on
    screen before its posts. The subject gets a `PlayTooltip` that shows once it comes on
    screen: the game pauses, the camera turns to it and a square frame sized to it marks it
    ("square" sets the frame's `squareMultiplier` by hand, "delay" its `tooltipDelay`). A rock
    field ("RockFieldN") cannot be framed, since its rocks come later: one of its rocks is
    placed at the field's centre instead and carries the tooltip."""
    templates = {}
    by_name = {o["name"]: o for o in objects}
    for tip in desc.get("tips", []):
        if not tip.get("text"):
            sys.exit("%s: a tip needs a text" % code)
        if "kind" in tip or "template" in tip:
            template = kinds.get(tip["kind"]) if "kind" in tip else tip["template"]
            units = [o for o in objects if template and o.get("template") == template]
            if not units:
                sys.exit("%s: a tip names %r, which the level does not place"
                         % (code, tip.get("kind", tip.get("template"))))
            subject = min(units, key=lambda o: math.dist(o["position"][:2], start))
        elif "between" in tip:
            subject = marker_between(code, tip["between"], by_name)
            objects.append(subject)
        else:
            subject = by_name.get(tip.get("object"))
            if subject is None:
                sys.exit("%s: a tip names object %r, which the level does not hold"
                         % (code, tip.get("object")))
        bulk = next((c for c in subject.get("components", [])
                     if c.get("type") == "SpawnInBulk"), None)
        if bulk is not None:
            bulk["quantity1"] -= 1
            subject = {"name": subject["name"] + "Tip", "template": bulk["prefab1"],
                       "layer": subject["layer"], "position": list(subject["position"])}
            objects.insert(objects.index(by_name[tip["object"]]) + 1, subject)
        size = subject_size(subject, templates) or 1.5
        # The frame's side is 100 x squareMultiplier reference units.
        square = tip.get("square", min(8.0, max(1.4, size * TIP_MARGIN * TIP_REF_PER_UNIT / 100)))
        component = {"type": "PlayTooltip", "squareMultiplier": round(square, 2),
                     "textToDisplay": tip["text"]}
        if "delay" in tip:
            component["tooltipDelay"] = tip["delay"]
        subject.setdefault("components", []).append(component)
