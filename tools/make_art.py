#!/usr/bin/env python3
"""Writes the game's generated art below assets/: hamsters, props, track, meadow, decorations,
atlases, look templates, particles and their clips. Standard library only.

    python3 tools/make_art.py            write every file
    python3 tools/make_art.py --check    report files that differ from what would be written
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import decorations as deco  # noqa: E402
from artgen import album, bonus, celebrations, hamsters, hud, hud_canvas, offline, props, settings, shop, templates, track, ui  # noqa: E402

# Folders whose every file this script makes; anything else in them is left over and removed.
GENERATED_FOLDERS = ["SpriteAtlas", "Animate", "Art/Game", "Art/Background", "Art/UI", "Prefab/Background",
                     "Prefab/Particle"]
KEEP = ()

ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")


def dump(obj):
    return json.dumps(obj, indent=2, ensure_ascii=False) + "\n"


def build():
    """Every generated file: relative path -> text."""
    files = {}

    def out(rel, text):
        if rel in files:
            raise RuntimeError(f"{rel} written twice")
        files[rel] = text

    # Hamsters: pictures, looks, clips.
    hamster_entries, photo_entries = hamsters.generate(out)
    out("SpriteAtlas/HamsterSpriteAtlas.atlas.json", dump({"sprites": hamster_entries}))
    out("SpriteAtlas/PhotoAtlas.atlas.json", dump({"sprites": photo_entries}))

    # Props atlas: (name, file, svg text, pivot or None).
    box_pivot = [0.5, round(1 - 166 / 170, 4)]
    prop_list = [
        ("Coin", props.coin(), None), ("Sparkle", props.sparkle(), None), ("Star", props.star(), None),
        ("Puff", props.puff(), None),
        ("Dust", props.puff("#f2d2b0", "Dust kicked up by a runner."), None),
        ("Confetti", props.confetti(), None), ("Heart", props.heart(), None), ("Arrow", props.arrow(), None),
        ("Seed", props.seed(), None),
        ("Flag", track.start_gate_svg(), None), ("Flag_g", track.start_gate_svg(True), None),
        ("Shed", deco.as_doc(deco.shed(), "The shed over the right lane."), None),
        ("Shed_g", deco.as_doc(deco.shed(True), "The shed while the track is full."), None),
        ("Place", props.place("normal"), None), ("Place_Same", props.place("same"), None),
        ("Place_Target", props.place("target"), None), ("LevelBadge", props.level_badge(), None),
        ("RunPlace_Free", props.run_place("free"), None), ("RunPlace_Busy", props.run_place("busy"), None),
        ("RunPlace_Sawdust_Free", props.run_place("sawdust_free"), None),
        ("RunPlace_Sawdust_Busy", props.run_place("sawdust_busy"), None),
        ("Sell", props.sell_bin(), None), ("Sell_Open", props.sell_bin(True), None),
        ("Box_blue", props.box("blue"), box_pivot), ("Box_yellow", props.box("yellow"), box_pivot),
        ("BoxShadow", props.box_shadow(), None),
        ("Finger", props.finger(), props.finger_pivot()), ("Finger_Press", props.finger(True), props.finger_pivot()),
        (bonus.BONUS_SPRITE, bonus.runner_svg(), None), (bonus.BONUS_FRONT, bonus.front_svg(), None),
    ]
    entries = []
    for name, text, pivot in prop_list:
        out(f"SpriteAtlas/Prop_{name}.svg", text)
        e = {"name": name, "file": f"Prop_{name}.svg"}
        if pivot:
            e["pivot"] = pivot
        entries.append(e)
    out("SpriteAtlas/PropsAtlas.atlas.json", dump({"sprites": entries}))

    # Album icons of the decorations.
    icons = [("Shed", deco.shed()), ("Wheel", deco.wheel_whole()), ("Home", deco.home()), ("Food", deco.food()),
             ("Forest", deco.forest()), ("Sawdust", deco.sawdust_icon())]
    for name, drawing in icons:
        out(f"SpriteAtlas/Icon_{name}.svg", deco.icon(drawing, f"The album icon of the {name} decoration."))
    out("SpriteAtlas/BackgroundIconAtlas.atlas.json",
        dump({"sprites": [{"name": n, "file": f"Icon_{n}.svg"} for n, _ in icons]}))

    # The decorations' own pictures.
    out("Art/Background/Wheel_Stand.svg", deco.as_doc(deco.wheel_stand(), "The wheel's stand."))
    out("Art/Background/Wheel_Rim.svg", deco.as_doc(deco.wheel_rim(), "The wheel, turned about its middle."))
    out("Art/Background/Home.svg", deco.as_doc(deco.home(), "The hamsters' home."))
    out("Art/Background/Food.svg", deco.as_doc(deco.food(), "A bowl of seeds.", shift_left=100))
    out("Art/Background/Forest.svg", deco.as_doc(deco.forest(), "A little wood."))
    for name, _x, _y, text in track.sawdust_tiles():
        out(f"Art/Background/Sawdust_{name}.svg", text)

    # The track and the meadow (the big pictures in tiles).
    for name, _x, _y, text in track.track_tiles():
        out(f"Art/Game/Track_{name}.svg", text)
    for name, _x, _y, text in track.infield_tiles():
        out(f"Art/Game/Infield_{name}.svg", text)
    out("Art/Game/Goal.svg", track.goal_svg())
    out("Art/Game/GoalGate.svg", track.goal_gate_svg())
    out("Art/Game/GrassLight.svg", track.grass_blob_svg(True))
    out("Art/Game/GrassDeep.svg", track.grass_blob_svg(False))
    out("Art/Game/Tuft.svg", track.tuft_svg())
    out("Art/Game/Flowers_A.svg", track.flowers_svg(("#ffffff", "#ffd36a", "#ff9fb8")))
    out("Art/Game/Flowers_B.svg", track.flowers_svg(("#b9a6ff", "#ffffff", "#8cc8f0")))
    out("Art/Game/Flowers_C.svg", track.flowers_svg(("#ff9fb8", "#ffb3b3", "#ffffff")))
    out("Art/Game/Pebbles.svg", track.pebbles_svg())
    out("Art/Game/Bush.svg", track.bush_svg())
    out("Art/Game/Mushroom.svg", track.mushroom_svg())
    out("Prefab/Game/Meadow.tmpl.json", dump(templates.meadow()))

    # Decorations, boxes, the finger, particles.
    tmpls, clips = templates.decorations()
    for name, t in tmpls.items():
        out(f"Prefab/Background/{name}.tmpl.json", dump(t))
    for rel, c in clips.items():
        out(rel, dump(c))
    boxes, clips = templates.box_templates()
    for name, t in boxes.items():
        out(f"Animate/Box/{name}.tmpl.json", dump(t))
    for rel, c in clips.items():
        out(rel, dump(c))
    sell, clips = templates.sell_group()
    out("Prefab/Game/SellGroup.tmpl.json", dump(sell))
    for rel, c in clips.items():
        out(rel, dump(c))
    fingers, clips = templates.finger_templates()
    for name, t in fingers.items():
        out(f"Animate/Tutorial/{name}.tmpl.json", dump(t))
    for rel, c in clips.items():
        out(rel, dump(c))
    for name, t in templates.particles().items():
        out(f"Prefab/Particle/{name}.tmpl.json", dump(t))
    for i, phase in enumerate("ABCD"):
        out(f"Prefab/Particle/Twinkle_{phase}.anim.json", dump(templates.twinkle_clip(i)))
    for i, phase in enumerate("ABC"):
        out(f"Prefab/Particle/Dust_{phase}.anim.json", dump(templates.dust_clip(i)))

    # The popups and the house advert.
    ui.generate(out, dump)
    celebrations.generate(out, dump)
    offline.generate(out, dump)
    hud.generate(out)
    hud_canvas.generate(out, dump)
    shop.generate(out, dump)
    bonus.dump_into(out, dump)
    album.generate(out, dump)
    settings.generate(out, dump)
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    ap.add_argument("--root", default=ROOT, help="the asset folder (default: the repository's assets/)")
    args = ap.parse_args()
    files = build()
    changed = []
    # Generated files that are no longer made (a tile that went away) are removed.
    stale = []
    for folder in GENERATED_FOLDERS:
        base = os.path.join(args.root, folder)
        for dirpath, _dirs, names in os.walk(base):
            for n in names:
                rel = os.path.relpath(os.path.join(dirpath, n), args.root).replace(os.sep, "/")
                if rel not in files and not rel.startswith(KEEP):
                    stale.append(rel)
    for rel in stale:
        changed.append(rel + " (stale)")
        if not args.check:
            os.remove(os.path.join(args.root, rel))
    for rel, text in sorted(files.items()):
        full = os.path.join(args.root, rel)
        try:
            with open(full, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if same:
            continue
        changed.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    verb = "differ" if args.check else "written"
    print(f"{len(files)} files, {len(changed)} {verb}")
    for rel in changed if args.check else []:
        print("  " + rel)
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
