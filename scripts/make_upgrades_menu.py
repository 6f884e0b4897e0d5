#!/usr/bin/env python3
"""Writes data/templates/UpgradesMenu.json, the upgrades shop panel of the main menu.

Seven categories sit side by side on the strip "AllCategories" (the UpgradesMenu component
spaces them one view width apart at run time). Item n of category k is the button "Ck_n"
with its price label "Ck_nCost", credit icon "Ck_nCreditIcon", status label "Ck_nStatus"
and in-use marker "Ck_nEquipped". Run it after changing the layout and commit the output.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# (title, hint, buy operation, items: (name, icon sprite, detail), preview sprites)
CATEGORIES = [
    ("Primary weapon", "Your gun: faster, harder bullets", "BuyPrimaryWeapon",
     [("Blaster", "iconBulletA", "4 damage"), ("Twin core", "iconBulletB", "6 damage"),
      ("Dart", "iconBulletC", "8 damage"), ("Heavy bolt", "iconBulletD", "10 damage"),
      ("Double barrel", "iconBulletE", "2 x 10 damage")],
     [("bulletLevel1", 26, 110), ("bulletLevel2", 30, 120), ("bulletLevel3", 30, 120),
      ("bulletLevel4", 36, 140), ("bulletLevel5", 30, 130)]),
    ("Secondary weapon", "Homing missiles locked on a target", "BuySecondaryWeapon",
     [("None", "iconNone", ""), ("Missile", "iconMissileA", "homing"),
      ("Seeker", "iconMissileB", "tap to lock"), ("Twin seekers", "iconMissileC", "tap to lock")],
     [("uiMissile", 69, 120), ("uiMissile", 69, 120), ("uiMissile", 69, 120)]),
    ("Armour", "More hit points, faster repairs", "BuyArmor",
     [("Light hull", "iconArmourA", "40 HP"), ("Plated hull", "iconArmourB", "80 HP"),
      ("Heavy hull", "iconArmourC", "120 HP")],
     [("playerRocket", 70, 130), ("playerRocketArmourB", 78, 130), ("playerRocketArmourC", 100, 136)]),
    ("Propulsion", "Stronger engines, quicker turns", "BuyPropulsion",
     [("Standard", "iconPropulsionA", ""), ("Boosted", "iconPropulsionB", ""),
      ("Overdrive", "iconPropulsionC", "")],
     [("iconPropulsionA", 110, 110), ("iconPropulsionB", 110, 110), ("iconPropulsionC", 110, 110)]),
    ("Shield", "Rings that take the hits for you", "BuyShield",
     [("None", "iconNone", ""), ("One ring", "iconShieldOne", ""),
      ("Two rings", "iconShieldTwo", "")],
     [("iconShieldOne", 120, 120), ("iconShieldTwo", 120, 120)]),
    ("Assistant", "Three drones fly with you and fight", "BuyAssistant",
     [("None", "iconNone", ""), ("Drones A", "iconDroneA", "escort"),
      ("Drones B", "iconDroneB", "twin guns")],
     [("droneAssistantA", 100, 86), ("droneAssistantB", 100, 90), ("droneAssistantA", 100, 86)]),
    ("Special weapon", "One devastating shot per level", "BuySpecialWeapon",
     [("None", "iconNone", ""), ("Black panda", "uiBlackPanda", ""),
      ("Cluster duck", "uiClusterDuck", "")],
     [("uiBlackPanda", 120, 120), ("uiClusterDuck", 120, 120)]),
]

GOLD = [1, 0.85, 0.35, 1]
# The panel draws above the menu, its dialogs and tooltips.
SORT_BASE = 40
MUTED = [0.75, 0.82, 0.95, 1]


def text(name, pos, value, size, sort, bold=False, color=None, align=None):
    c = {"type": "Text", "text": value, "fontSize": size, "sortOrder": sort + SORT_BASE}
    if bold:
        c["bold"] = True
    if color:
        c["color"] = color
    if align:
        c["alignment"] = align
    return {"name": name, "position": pos, "components": [c]}


def image(name, pos, size, sort, sprite=None, color=None, corner=None, children=None):
    c = {"type": "Image", "size": size, "sortOrder": sort + SORT_BASE}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if corner:
        c["corner"] = corner
    o = {"name": name, "position": pos, "components": [c]}
    if children:
        o["children"] = children
    return o


def button(name, pos, size, sort, operation, argument=None, corner=18, children=None,
           color=None, sprite=None):
    binding = {"target": ".", "component": "UpgradesMenu", "operation": operation}
    if argument is not None:
        binding["argument"] = str(argument)
    img = {"type": "Image", "size": size, "sortOrder": sort + SORT_BASE, "corner": corner,
           "outlineColor": [1, 1, 1, 0.35], "outlineWidth": 3}
    if color:
        img["color"] = color
    if sprite:
        img["sprite"] = sprite
    return {"name": name, "position": pos, "components": [
        img,
        {"type": "Button", "highlightedColor": [0.85, 0.9, 1, 1],
         "pressedColor": [0.6, 0.65, 0.75, 1], "disabledColor": [0.4, 0.4, 0.45, 0.5],
         "fadeDuration": 0.08, "sortOrder": sort + SORT_BASE, "onClick": [binding]}],
        "children": children or []}


def category(k, title, hint, operation, items, previews):
    n_items = len(items)
    spacing = 250
    children = [
        text("CategoryTitle", [0, 320], title, 56, 63, bold=True),
        text("CategoryHint", [0, 255], hint, 32, 63, color=MUTED),
        image("PreviewFrame", [0, 120], [760, 190], 61, color=[0.05, 0.09, 0.2, 0.9], corner=20),
    ]
    count = len(previews)
    pics = []
    for i, (sprite, w, h) in enumerate(previews):
        x = (i - (count - 1) / 2) * 140
        pics.append(image("Picture%d" % (i + 1), [x, 0], [w, h], 62, sprite=sprite))
    children.append({"name": "Preview", "position": [0, 100], "components": [
        {"type": "ScrollAnimation", "categoryNumber": k, "scrollStepY": 1.0,
         "maxScrollDistanceY": 36}], "children": pics})
    for i, (name, icon, detail) in enumerate(items):
        n = i + 1
        prefix = "C%d_%d" % (k, n)
        parts = [
            image("Icon", [0, 70], [120, 120], 64, sprite=icon),
            text("Name", [0, -18], name, 32, 64, bold=True),
            text("Detail", [0, -58], detail, 28, 64, color=MUTED),
            text(prefix + "Status", [0, -108], "", 32, 64, bold=True),
            image(prefix + "Equipped", [0, -165], [180, 10], 64, color=[0, 0, 0, 0], corner=5),
        ]
        if n >= 2:
            parts.append(image(prefix + "CreditIcon", [-52, -108], [26, 38], 64,
                               sprite="pickupDiamond"))
            parts.append(text(prefix + "Cost", [-30, -108], "", 36, 64, bold=True, color=GOLD,
                              align="Left"))
        x = (i - (n_items - 1) / 2) * spacing
        children.append(button(prefix, [x, -120], [224, 300], 62, operation, n, children=parts))
    return {"name": "C%d" % k, "position": [0, 0], "children": children}


def main():
    arrow = lambda name, pos, direction, sprite: button(
        name, pos, [110, 190], 62, "Scroll", direction, corner=24,
        color=[0.12, 0.22, 0.42, 0.9], children=[image("Arrow", [0, 0], [70, 70], 63, sprite=sprite)])
    panel = {
        "name": "UpgradesMenu",
        "components": [{"type": "UpgradesMenu"},
                       {"type": "FocusGroup", "priority": 20, "cancelButton": "CloseUpgradesButton"}],
        "children": [
            {"name": "UpgradesBlocker", "components": [
                {"type": "Image", "size": [4400, 2200], "color": [0, 0, 0, 0.6], "sortOrder": 59 + SORT_BASE},
                {"type": "Button", "highlightedColor": [1, 1, 1, 1], "pressedColor": [1, 1, 1, 1],
                 "fadeDuration": 0, "sortOrder": 59 + SORT_BASE}]},
            {"name": "UpgradesBackground", "components": [
                {"type": "Image", "size": [1420, 980], "color": [0.02, 0.03, 0.08, 0.97],
                 "corner": 28, "sortOrder": 60 + SORT_BASE, "outlineColor": [1, 1, 1, 0.6],
                 "outlineWidth": 4}]},
            text("UpgradesTitle", [-660, 420], "Upgrades", 64, 63, bold=True, align="Left"),
            image("UpgradesCreditIcon", [300, 420], [36, 52], 63, sprite="pickupDiamond"),
            text("UpgradesMenuCreditsText", [330, 420], "0", 52, 63, bold=True, color=GOLD,
                 align="Left"),
            button("CloseUpgradesButton", [630, 420], [100, 100], 63, "CloseUpgradesMenu",
                   corner=50, color=[0.35, 0.08, 0.1, 0.95],
                   children=[text("CloseLabel", [0, 0], "X", 52, 64, bold=True)]),
            arrow("ScrollLeftButton", [-620, 120], -1, "uiArrowLeft"),
            arrow("ScrollRightButton", [620, 120], 1, "uiArrowRight"),
            text("CategoryPageText", [0, -430], "1 / 7", 32, 63, color=MUTED),
            {"name": "AllCategories", "children": [
                category(k + 1, *c) for k, c in enumerate(CATEGORIES)]},
        ],
    }
    path = os.path.join(ROOT, "data", "templates", "UpgradesMenu.json")
    with open(path, "w") as f:
        json.dump(panel, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
