#!/usr/bin/env python3
"""Builds the level scenes (data/scenes/<code>.json) from their compact descriptions.

A level is described once, in data/levels/<chapter letter>.json: its start, planets, unit
groups (a leader group gives each leader its own members: "members": {"kind": ..., "count":
...}), rock fields, fences ([x1, y1, x2, y2]: two pylons with a burning fence between them),
wormhole pairs ({"from", "to", "duration"}), a boss exit ({"watch": unit name, "to": [x, y]}:
a wormhole that comes to where the unit died), end-of-level circle, credits and teaching
tooltips ("tips": [{"kind": "globule", "text": "..."}, {"object": "Planet1", "text": "..."}]:
a `PlayTooltip` on the nearest unit of a kind or on a named scene object; see
level_tips.py). A chapter may
ramp up every unit it places ("ramp": {"health": 1.4, "damage": 1.24, "fireInterval": 0.88,
"ram": 1.1}: health, the damage of bullets and beams, the fire intervals and the damage of
rams, each times its factor; bosses keep theirs); a level's own "ramp" replaces the factors it names. Its identity (title, size, unit count,
successor, norm time) comes from the level table data/levels.json. Everything every level
holds (the game-state bootstrap, camera, goals, HUD canvas, sound bank, rocket, border strips
and line, star layers and backdrop) is laid out here from the level's size, so the 100
scenes share one skeleton instead of a hundred hand-kept copies.

Coordinates: the play area is centred on (0, 0); a level of size "W x H" spans x in
[-W/2, W/2] and y in [-H/2, H/2]. Unit groups place their units around a point with a
deterministic scatter (seeded by the level code), so a generated scene never changes unless
its description does.

    python3 scripts/make_levels.py            # write every described level
    python3 scripts/make_levels.py --check    # exit 1 if a written scene is out of date
"""
import json
import math
import os
import random
import sys

from level_tips import attach_tips

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

# Border strips are 20 units thick; BorderBehaviour moves each 5 units towards the play area
# when the level starts, so a strip's centre sits 15 units outside the edge it guards.
STRIP = 20.0
SHIFT = 5.0

# What a kind name of a description places: a template, and whether it counts toward the
# level's kills (checked against the template's Health at test time, not here).
KINDS = {
    "scout": "CraftFighter",
    "fighter": "CraftFighter",
    "probe": "CraftDrone",
    "gunship": "CraftGunship",
    "sentry": "Sentry",
    "globule": "Globule",
    "big globule": "GlobuleBig",
    "globule mother": "BossGlobuleMother",
    "sniper": "CraftSniper",
    "turret": "Turret",
    "heavy turret": "TurretHeavy",
    "wall turret": "TurretWall",
    "outpost": "Outpost",
    "station": "Station",
    "large station": "StationLarge",
    "starfish": "Starfish",
    "starfish leader": "StarfishLeader",
    "star queen": "BossStarQueen",
    "fortress": "BossFortress",
}

# Leaders whose members a unit group names ("members": {"kind": ..., "count": ...}): the
# component of the leader that holds member1, member2, ...
LEADER_MEMBERS = {
    "StarfishLeader": "StarfishGroup",
    "BossStarQueen": "StarfishGroup",
    "CraftSquadLeader": "FlightPatterns",
}

# The component whose `wakeUpPrefab` puts a unit to sleep until the rocket comes near.
SLEEPER = {
    "CraftFighter": "FlightPatterns",
    "CraftDrone": "FlightPatterns",
    "CraftGunship": "FlightPatterns",
    "CraftSniper": "FlightPatterns",
    "Globule": "GlobuleMovement",
    "GlobuleBig": "GlobuleMovement",
    "BossGlobuleMother": "GlobuleMovement",
}

PLANET_RADIUS = {"S": 2.0, "M": 3.0, "L": 4.5}


def r2(v):
    return round(v, 2)


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def parse_size(text):
    w, h = (float(p) for p in text.lower().split("x"))
    return w, h


def start_point(desc, w, h):
    start = desc.get("start", "left" if w >= h * 1.5 else ("bottom" if h >= w * 1.5 else "centre-left"))
    if isinstance(start, list):
        return float(start[0]), float(start[1])
    margin = 6.0
    return {
        "left": (-w / 2 + margin, 0.0),
        "bottom": (0.0, -h / 2 + margin),
        "centre-left": (-w / 4, 0.0),
        "centre": (0.0, 0.0),
    }[start]


def skeleton(level, chapter_look, w, h, start):
    hw, hh = w / 2, h / 2
    sx, sy = start
    code = level["code"]
    off = STRIP / 2 + SHIFT
    goals = {"type": "LevelGoals", "killsRequired": int(level["units"]),
             "nameOfNextLevel": level["next"], "levelCreditsCurrent": level.get("credits", 10)}
    objects = [
        {"name": "GameStatusBootstrap",
         "components": [{"type": "StartGameStatus", "gameStatusPrefab": "GameStatus"}]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [r2(sx), r2(sy), -10],
         "components": [{"type": "Camera", "orthographicSize": 10,
                         "backgroundColor": chapter_look["background"]},
                        {"type": "CameraFollow"}]},
        {"name": "QualityCalculations", "components": [{"type": "FPSDisplay"}]},
        {"name": "LevelGoals", "tag": "LevelGoals", "components": [goals]},
        {"name": "LevelCanvas", "template": "LevelCanvas"},
        {"name": "AudioManager", "template": "AudioManager"},
        {"name": "Rocket", "template": "Rocket", "position": [r2(sx), r2(sy)],
         "rotation": level.get("startRotation", 270 if w >= h * 1.5 else 0)},
        {"name": "BorderRight", "template": "Border", "position": [r2(hw + off), 0.0],
         "scale": [STRIP, r2(h + 2 * STRIP)], "set": {"BorderBehaviour": {"pushLeft": True}}},
        {"name": "BorderLeft", "template": "Border", "position": [r2(-hw - off), 0.0],
         "scale": [STRIP, r2(h + 2 * STRIP)], "set": {"BorderBehaviour": {"pushRight": True}}},
        {"name": "BorderTop", "template": "Border", "position": [0.0, r2(hh + off)],
         "scale": [r2(w + 2 * STRIP), STRIP], "set": {"BorderBehaviour": {"pushDown": True}}},
        {"name": "BorderBottom", "template": "Border", "position": [0.0, r2(-hh - off)],
         "scale": [r2(w + 2 * STRIP), STRIP], "set": {"BorderBehaviour": {"pushUp": True}}},
        {"name": "BorderLine", "template": "BorderFrame",
         "set": {"LineRenderer": {"positions": [[r2(-hw), r2(-hh)], [r2(hw), r2(-hh)],
                                                [r2(hw), r2(hh)], [r2(-hw), r2(hh)]]}}},
    ]
    # The star layers are tall grids; a wide level turns them on their side so that they
    # cover its length.
    turn = 90 if w > h else 0
    for name, template in (("StarsFar", "StarLayerFar"), ("StarsMid", "StarLayerMid"),
                           ("StarsNear", "StarLayerNear")):
        layer = {"name": name, "template": template, "position": [r2(sx), r2(sy)]}
        if turn:
            layer["rotation"] = turn
        objects.append(layer)
    backdrop = chapter_look.get("backdrop")
    if backdrop:
        objects.append({"name": "Backdrop", "template": backdrop,
                        "position": [r2(sx + 9), r2(sy + 4)]})
    return objects


def scatter(rng, center, count, spread, minimum=1.6):
    """Points around `center` within `spread`, at least `minimum` apart where room allows."""
    points = []
    for _ in range(count):
        best = None
        for _attempt in range(24):
            a = rng.uniform(0, 2 * math.pi)
            d = spread * math.sqrt(rng.uniform(0, 1))
            q = (center[0] + d * math.cos(a), center[1] + d * math.sin(a))
            if all(math.dist(q, o) >= minimum for o in points):
                best = q
                break
            best = best or q
        points.append(best)
    return points


def surface_point(planet, angle, lift):
    """The point `lift` units above a planet's surface in the direction `angle` (degrees)."""
    _name, (cx, cy), radius = planet
    a = math.radians(angle)
    return (cx + (radius + lift) * math.cos(a), cy + (radius + lift) * math.sin(a))


def clamp_inside(p, w, h, margin=3.0):
    return (min(max(p[0], -w / 2 + margin), w / 2 - margin),
            min(max(p[1], -h / 2 + margin), h / 2 - margin))


HEALTH_DEFAULT = 100.0


def component_fields(node, templates):
    """{path: {component type: fields}} of a scene or template object as it will be built: its
    template's components, its own, its children's ("" is the object itself, "Core" a child)
    and its "set" overrides on top."""
    out = {}

    def merge(path, kind, fields):
        out.setdefault(path, {}).setdefault(kind, {}).update(fields)

    if "template" in node:
        name = node["template"]
        if name not in templates:
            templates[name] = load_json(os.path.join(DATA, "templates", name + ".json"))
        for path, kinds in component_fields(templates[name], templates).items():
            for kind, fields in kinds.items():
                merge(path, kind, fields)
    for c in node.get("components", []):
        merge("", c["type"], {k: v for k, v in c.items() if k != "type"})
    for child in node.get("children", []):
        name = child.get("name", child.get("template", "Object"))
        for path, kinds in component_fields(child, templates).items():
            for kind, fields in kinds.items():
                merge(name + ("/" + path if path else ""), kind, fields)
    for key, fields in node.get("set", {}).items():
        path, _, kind = key.rpartition("/")
        merge(path, kind, fields)
    return out


# What a chapter's ramp scales on the units it places, by component: the fields of the
# shooters' fire intervals ("fireInterval"), and the field that says the component fires
# bullets at all; the damage of a unit's beams ("damage", like its bullets, whose damage goes
# through the shooter's `bulletDamageScale`); the damage of touching it ("ram": rams are not
# limited per hit, so they have a factor of their own).
RAMP_INTERVALS = {
    "FlightPatterns": ("bulletPrefabToShoot", ("bulletShootInterval", "bulletBurstPause")),
    "Turret": ("bulletPrefabToShoot", ("bulletShootInterval", "bulletBurstPause")),
    "SnakePart": ("bulletPrefabToShoot", ("bulletShootInterval",)),
    "GlobuleMovement": ("globuleBulletPrefab", ("shootInterval", "bulletBurstPause")),
    "Spaceworm": ("spacewormBulletPrefab", ()),
    "Ammonite": (None, ("shootInterval",)),
    "IceBeam": (None, ("shootInterval",)),
}
# Parts a unit makes itself when it starts (a snake's segments): their health scale.
RAMP_PART_HEALTH = {"SnakePart": ("snakePartPrefab", "partHealthScale")}
RAMP_DAMAGES = {
    "Health": ("ram", "fixedHealthChange"),
    "Ammonite": ("damage", "particleExplosionDamage"),
    "IceBeam": ("damage", "particleExplosionDamage"),
}


def ramp_unit(unit, ramp, templates):
    """Applies the chapter's ramp to a placed unit and all its parts (also those it makes when
    it starts, a snake's segments): health times "health", the damage of its bullets and
    beams times "damage", the damage of touching it times "ram", its fire intervals times
    "fireInterval". Bosses are tuned by hand and keep theirs."""
    health = float(ramp.get("health", 1.0))
    damage = float(ramp.get("damage", 1.0))
    interval = float(ramp.get("fireInterval", 1.0))
    factors = {"damage": damage, "ram": float(ramp.get("ram", 1.0))}
    if unit["template"].startswith("Boss") or set(ramp.values()) <= {1.0}:
        return
    for path, kinds in component_fields(unit, templates).items():
        def put(kind, field, value):
            key = (path + "/" if path else "") + kind
            unit.setdefault("set", {}).setdefault(key, {})[field] = r2(value)

        if "Health" in kinds and health != 1.0:
            put("Health", "maxHealth", float(kinds["Health"].get("maxHealth", HEALTH_DEFAULT)) * health)
        for kind, fields in kinds.items():
            if kind in RAMP_PART_HEALTH and health != 1.0:
                parts, field = RAMP_PART_HEALTH[kind]
                if fields.get(parts):
                    put(kind, field, health)
            if kind in RAMP_DAMAGES:
                factor, field = RAMP_DAMAGES[kind]
                if factors[factor] != 1.0 and float(fields.get(field, 0.0)) < 0.0:
                    put(kind, field, float(fields[field]) * factors[factor])
            if kind not in RAMP_INTERVALS:
                continue
            gun, timings = RAMP_INTERVALS[kind]
            if gun is not None and not fields.get(gun):
                continue
            if gun is not None and damage != 1.0:
                put(kind, "bulletDamageScale", damage)
            if interval != 1.0:
                for field in timings:
                    if field in fields:
                        put(kind, field, float(fields[field]) * interval)


def captives_and_wards(desc, objects, w, h):
    """Captives held by cages, creatures to protect and the check that fails the level once
    every protected one is gone.

    "captives": [{"at": [x, y], "cages": 2, "protect": true}]: a `CapturedCreature` with its
    cages (counted `CageHolder`s) around it; freed when all its cages are destroyed.
    "protect": {"text": "...", "at": [[x, y], ...]}: `ProtectedCreature`s at those points;
    they and every captive marked "protect" are watched by one `CheckIfCreatureIsAlive`, and
    the text becomes the level's `optionalSecondGoal`.
    """
    placed, watched = [], []
    for i, c in enumerate(desc.get("captives", [])):
        x, y = clamp_inside(c["at"], w, h, 5.0)
        name = "Captive%d" % (i + 1)
        cages = []
        count = c.get("cages", 2)
        for k in range(count):
            a = math.pi / 2 + 2 * math.pi * k / count
            cage = "Cage%d_%d" % (i + 1, k + 1)
            cages.append(cage)
            placed.append({"name": cage, "template": "CageHolder",
                           "position": [r2(x + 2.2 * math.cos(a)), r2(y + 2.2 * math.sin(a))]})
        hold = {"object%d" % (k + 1): cage for k, cage in enumerate(cages)}
        placed.append({"name": name, "template": "CapturedCreature", "position": [r2(x), r2(y)],
                       "set": {"FreeCapturedCreature": hold}})
        if c.get("protect"):
            watched.append(name)
    ward = desc.get("protect")
    if ward:
        for i, p in enumerate(ward.get("at", [])):
            x, y = clamp_inside(p, w, h, 5.0)
            name = "ProtectedCreature%d" % (i + 1)
            watched.append(name)
            placed.append({"name": name, "template": "ProtectedCreature",
                           "position": [r2(x), r2(y)]})
    if watched:
        if len(watched) > 9 or not ward:
            sys.exit("protect: one to nine creatures, with a \"protect\" text")
        slots = {("creatureToCheck%d" % (k + 1)).replace("Check1", "Check"): name
                 for k, name in enumerate(watched)}
        placed.append({"name": "ProtectedCreatures",
                       "components": [dict({"type": "CheckIfCreatureIsAlive"}, **slots)]})
        for o in objects:
            if o["name"] == "LevelGoals":
                o["components"][0]["optionalSecondGoal"] = ward["text"]
    return placed


def escorts(unit, rings_desc):
    """Objects that circle `unit` and die after it (brainballs round a brain): one ring
    {"template": "Brainball", "count": 4, "radius": 6, "speed": 35} or a list of rings. The
    template carries the components that take the watched unit (`ExplodeBrainball`,
    `OrbitWatchedObject`); `speed` (degrees per second, negative turns clockwise) is optional."""
    rings = rings_desc if isinstance(rings_desc, list) else ([rings_desc] if rings_desc else [])
    out = []
    x, y = unit["position"]
    for ring in rings:
        count, radius = ring["count"], ring.get("radius", 6.0)
        for k in range(count):
            a = 2 * math.pi * k / count
            orbit = {"center": unit["name"], "radius": radius}
            if "speed" in ring:
                orbit["degreesPerSecond"] = ring["speed"]
            out.append({"name": "%s%s%d" % (unit["name"], ring["template"], len(out) + 1),
                        "template": ring["template"],
                        "position": [r2(x + radius * math.cos(a)), r2(y + radius * math.sin(a))],
                        "set": {"ExplodeBrainball": {"creatureToCheck": unit["name"]},
                                "OrbitWatchedObject": orbit}})
    return out


def fence_pair(index, fence, w, h):
    """Two posts with a particle fence between them: {"template": "DataWallPost",
    "from": [x, y], "to": [x, y]}; the first post draws the fence to the second. The short
    form [x1, y1, x2, y2] places two counted fence pylons exactly there (a fence across a
    corridor reaches its walls)."""
    if isinstance(fence, list):
        return [{"name": "FencePylon%da" % index, "template": "FencePylon",
                 "position": [r2(fence[0]), r2(fence[1])],
                 "set": {"ParticleFence": {"connectedGameObject": "FencePylon%db" % index}}},
                {"name": "FencePylon%db" % index, "template": "FencePylon",
                 "position": [r2(fence[2]), r2(fence[3])]}]
    a = clamp_inside(fence["from"], w, h)
    b = clamp_inside(fence["to"], w, h)
    name = "Fence%d" % index
    return [
        {"name": name + "A", "template": fence["template"], "position": [r2(a[0]), r2(a[1])],
         "set": {"ParticleFence": {"connectedGameObject": name + "B"}}},
        {"name": name + "B", "template": fence["template"], "position": [r2(b[0]), r2(b[1])]},
    ]


def wormhole_pair(index, pair):
    """Two wormholes leading to each other: {"a": [x, y], "b": [x, y]}, with an optional trip
    "duration" in seconds."""
    name = "Wormhole%d" % index
    pair = dict(pair)
    pair.setdefault("a", pair.get("from"))
    pair.setdefault("b", pair.get("to"))
    if "duration" in pair:
        ends = wormhole_pair(index, {"a": pair["a"], "b": pair["b"]})
        for end in ends:
            end["set"]["Wormhole"]["travelDuration"] = pair["duration"]
        return ends
    return [
        {"name": name + "A", "template": "Wormhole", "position": [r2(pair["a"][0]), r2(pair["a"][1])],
         "set": {"Wormhole": {"connectedWormHole": name + "B"}}},
        {"name": name + "B", "template": "Wormhole", "position": [r2(pair["b"][0]), r2(pair["b"][1])],
         "set": {"Wormhole": {"connectedWormHole": name + "A"}}},
    ]


def build_level(level, desc, look, kinds, sleepers, ramp=None, kind_sets=None,
                planet_links=None):
    kind_sets = kind_sets or {}
    planet_links = planet_links or {}
    w, h = parse_size(level["size"])
    start = start_point(desc, w, h)
    level = dict(level, credits=desc.get("credits", 10))
    if "startRotation" in desc:
        level["startRotation"] = desc["startRotation"]
    objects = skeleton(level, look, w, h, start)
    rng = random.Random(level["code"])
    planets = []
    for i, p in enumerate(desc.get("planets", [])):
        # The planet template is a surface of radius 3 in a field of radius 14; the whole
        # planet scales with its size.
        radius = PLANET_RADIUS[p.get("size", "M")]
        k = radius / 3.0
        name = "Planet%d" % (i + 1)
        planets.append((name, (float(p["at"][0]), float(p["at"][1])), radius))
        objects.append({
            "name": name, "template": "PlanetTinted",
            "position": [r2(p["at"][0]), r2(p["at"][1])], "scale": [r2(k), r2(k)],
            "set": {"Gravity": {"gravityStrength": p.get("g", 4)},
                    "Surface/SpriteRenderer": {"color": look["planet"]}}})
        # "lava": n vents puffing from the surface, evenly round it, each facing outwards.
        vents = p.get("lava", 0)
        offset = rng.uniform(0, 360) if vents else 0.0
        for j in range(vents):
            a = offset + 360.0 * j / vents
            q = surface_point(planets[-1], a, -0.2)
            objects.append({"name": "LavaPuff%d_%d" % (i + 1, j + 1), "template": "LavaPuff",
                            "position": [r2(q[0]), r2(q[1])], "rotation": r2((a - 90) % 360)})
    for i, field in enumerate(desc.get("rocks", [])):
        # "prefab" picks another rock template for the field (a gold field: "GoldRock").
        objects.append({"name": "RockField%d" % (i + 1), "layer": "NeutralObjects",
                        "position": [r2(field["at"][0]), r2(field["at"][1])],
                        "components": [{"type": "SpawnInBulk",
                                        "prefab1": field.get("prefab", "Rock"),
                                        "quantity1": field["count"],
                                        "prefabDispersionRange": field.get("spread", 5),
                                        "varyDimensions": True}]})
    counter = {}
    # The chapter's difficulty ramp on every placed unit (see ramp_unit); a level's own "ramp"
    # replaces some of its factors.
    ramp = dict(ramp or {}, **desc.get("ramp", {}))
    templates = {}

    def place(group, at):
        if group["kind"] not in kinds:
            sys.exit("%s: unknown unit kind %r" % (level["code"], group["kind"]))
        template = kinds[group["kind"]]
        # A group with a "leader" kind: its first unit is the leader, the others (at most
        # nine) are its members, asleep until the leader wakes them.
        leader = kinds.get(group.get("leader", ""))
        if "leader" in group and leader is None:
            sys.exit("%s: unknown leader kind %r" % (level["code"], group["leader"]))
        if "on" in group:
            # Units that live on a planet's surface: "on" is the planet's number (from 1), the
            # units stand evenly over "arc" [from, to] degrees, at "angles", or evenly round it
            # starting at "from" (0.6 above the ground unless "lift" says otherwise; without
            # any of these, from a random angle on the ground), "lift" units above the surface.
            planet = planets[group["on"] - 1]
            n = group["count"]
            lift = group.get("lift", 0.0)
            if "angles" in group:
                angles = group["angles"]
            elif "arc" in group:
                a, b = group["arc"]
                angles = [a + (b - a) * (j + 0.5) / n for j in range(n)]
            elif "from" in group:
                angles = [group["from"] + 360.0 * j / n for j in range(n)]
                lift = group.get("lift", 0.6)
            else:
                offset = rng.uniform(0, 360)
                angles = [offset + 360.0 * j / n for j in range(n)]
            points = [surface_point(planet, a, lift) for a in angles]
        else:
            spread = group.get("spread", 3.0 + group["count"] * 0.6)
            points = scatter(rng, at, group["count"], spread)
        placed, members = [], []
        for k, p in enumerate(points):
            p = clamp_inside(p, w, h)
            kind_template = leader if (leader and k == 0) else template
            counter[kind_template] = counter.get(kind_template, 0) + 1
            unit = {"name": "%s%d" % (kind_template, counter[kind_template]),
                    "template": kind_template, "position": [r2(p[0]), r2(p[1])]}
            if "rotation" in group:
                unit["rotation"] = group["rotation"]
            if "on" in group and kind_template in planet_links:
                unit["set"] = {planet_links[kind_template]: {"planetInstance": planet[0]}}
            if (group.get("sleep") or (leader and k > 0)) and kind_template in sleepers:
                unit.setdefault("set", {})[sleepers[kind_template]] = {"wakeUpPrefab": "WakeUp"}
            for source in (kind_sets.get(group["kind"], {}), group.get("set", {})):
                for component, fields in source.items():
                    unit.setdefault("set", {}).setdefault(component, {}).update(fields)
            if leader and k > 0:
                members.append(unit["name"])
            ramp_unit(unit, ramp, templates)
            objects.append(unit)
            objects.extend(escorts(unit, group.get("escorts")))
            placed.append(unit)
        if leader:
            if len(members) > 9:
                sys.exit("%s: a leader wakes at most nine members" % level["code"])
            component = LEADER_MEMBERS.get(leader) or sleepers[leader]
            fields = placed[0].setdefault("set", {}).setdefault(component, {})
            for k, name in enumerate(members):
                fields["member%d" % (k + 1)] = name
        # "wakeTogether": the group's first snake head wakes up to three of the others.
        if group.get("wakeTogether"):
            wake = {"member%d" % (j + 1): u["name"] for j, u in enumerate(placed[1:4])}
            placed[0].setdefault("set", {}).setdefault("SnakePart", {}).update(wake)
        return placed

    for group in desc.get("units", []):
        leaders = place(group, group.get("at"))
        # A group with "members": each of its units leads its own members, placed around it.
        # The members sleep with their group, or as their own "sleep" says; "escort" gives each
        # an AdjustFlightPatterns with these fields that watches its leader.
        members = group.get("members")
        for head in leaders if members else []:
            component = LEADER_MEMBERS.get(head["template"])
            if component is None:
                sys.exit("%s: %s leads no members" % (level["code"], head["template"]))
            crew = place(dict(members, sleep=members.get("sleep", group.get("sleep", False))),
                         head["position"])
            fields = head.setdefault("set", {}).setdefault(component, {})
            for i, m in enumerate(crew):
                fields["member%d" % (i + 1)] = m["name"]
                if "escort" in members:
                    m.setdefault("components", []).append(
                        dict({"type": "AdjustFlightPatterns", "objectToDie1": head["name"]},
                             **members["escort"]))
    objects.extend(captives_and_wards(desc, objects, w, h))
    # Fences: breaking either post opens one; fence pylons count and take the chapter's ramp.
    for i, fence in enumerate(desc.get("fences", [])):
        for post in fence_pair(i + 1, fence, w, h):
            if post["template"] == "FencePylon":
                ramp_unit(post, ramp, templates)
            objects.append(post)
    for i, pair in enumerate(desc.get("wormholes", [])):
        objects.extend(wormhole_pair(i + 1, pair))
    # A boss exit: a wormhole parked beyond the right border comes to where the watched unit
    # died; entering it with at most three kills missing finishes the level, and the trip ends
    # at "to".
    exit_ = desc.get("exit")
    if exit_:
        objects.append({"name": "BossExit", "template": "BossExit",
                        "position": [r2(w / 2 + 60), 0.0],
                        "set": {"WormholeOnDeath": {
                            "objectToMonitor": exit_["watch"], "delay": exit_.get("delay", 1.0),
                            "optionalWormhole2NewPosition": [r2(exit_["to"][0]),
                                                             r2(exit_["to"][1]), 0]}}})
    # Objects a level needs beyond the shared vocabulary (a boss with its children, wormhole
    # pairs, fences, hazards) are written into the description as scene objects, verbatim.
    objects.extend(desc.get("objects", []))
    circle = desc.get("circle")
    if circle:
        objects.insert(3, {"name": "EndOfLevelCircle", "position": [r2(circle[0]), r2(circle[1])],
                           "scale": [6, 6],
                           "components": [{"type": "SpriteRenderer", "sprite": "uiLevelCircle",
                                           "sortOrder": -1}]})
        for o in objects:
            if o["name"] == "LevelGoals":
                o["components"][0]["endOfLevelCircle"] = "EndOfLevelCircle"
    attach_tips(level["code"], desc, objects, kinds, start)
    return {"settings": {"gravity": [0, 0]}, "objects": objects}


def render(doc):
    lines = ["{", '  "settings": %s,' % json.dumps(doc["settings"]), '  "objects": [']
    body = [("    " + json.dumps(o, ensure_ascii=False)) for o in doc["objects"]]
    lines.append(",\n".join(body))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main(argv):
    check = "--check" in argv
    table = load_json(os.path.join(DATA, "levels.json"))
    by_code = {lvl["code"]: lvl for lvl in table["levels"]}
    folder = os.path.join(DATA, "levels")
    stale = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        chapter = load_json(os.path.join(folder, name))
        look = chapter["look"]
        # A chapter may name kinds of its own: "kinds": {"rammer": {"template": "CraftRammer",
        # "sleeper": "FlightPatterns"}}; "sleeper" is the component that takes `wakeUpPrefab`.
        # A kind may also carry "set": fields set on every unit of that kind in the chapter,
        # and "planet": the component whose `planetInstance` a unit placed "on" a planet gets.
        kinds, sleepers, kind_sets, planet_links = dict(KINDS), dict(SLEEPER), {}, {}
        for kind, entry in chapter.get("kinds", {}).items():
            kinds[kind] = entry.get("template", kinds.get(kind))
            if "sleeper" in entry:
                sleepers[kinds[kind]] = entry["sleeper"]
            if "set" in entry:
                kind_sets[kind] = entry["set"]
            if "planet" in entry:
                planet_links[kinds[kind]] = entry["planet"]
        for code, desc in chapter["levels"].items():
            if code not in by_code:
                sys.exit("%s: level %s is not in data/levels.json" % (name, code))
            text = render(build_level(by_code[code], desc, look, kinds, sleepers,
                                      chapter.get("ramp"), kind_sets, planet_links))
            path = os.path.join(DATA, "scenes", code + ".json")
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old != text:
                stale.append(code)
                if not check:
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
    if check and stale:
        print("out of date (run scripts/make_levels.py): " + " ".join(stale))
        return 1
    if not check:
        print("wrote %d scene(s)%s" % (len(stale), (": " + " ".join(stale)) if stale else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
