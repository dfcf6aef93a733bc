"""The two celebration popups, their templates and clips: the level-up popup (banner, the badge
of the level's tier on pulsing rays among twinkling stars, the reward and the advert's button)
and the new-hamster popup (two hamsters of the level below crash together in a puff and the new
one appears on a cushion, with its name and description). Canvas units are those of a
1080 x 1920 reference screen.

The effects are UI images with their own animators, parts of the popups' templates: the game's
particle effects draw in the world, under every canvas. A burst is a parent whose scale grows,
carrying its pieces out from the middle while each piece plays its own clip; the popup switches
the effect off and on to play it again."""

import math

from . import celebration_art
from .palette import P
from .templates import animator, key, node
from .ui import HAMSTERS, UI, image, rt, stretch, text

PROPS = "SpriteAtlas/PropsAtlas.atlas.json"
CLIPS = "Prefab/UI"


def pic(name):
    return f"{UI}/{name}.svg"


def clip(name):
    return f"{CLIPS}/{name}.anim.json"


def label(value, size, color, font="Number", icons=False):
    t = {"type": "UiText", "text": value, "font": font, "size": size, "color": color, "align": "center",
         "verticalAlign": "middle"}
    if icons:
        t.update(iconAtlas=PROPS, icons=["Coin"])
    return t


def button(**extra):
    return dict({"type": "UiButton", "pressedScale": 0.92, "pressedTint": "#e0d8c8"}, **extra)


# --- effects ----------------------------------------------------------------------------------

# The stars around a badge or a new hamster once the burst has carried them out: (x, y, size,
# sprite, clip). Stars pulse gently, sparkles flash now and then, a quarter period apart.
STARS = [(-330, 150, 78, "Star", "PopupPulse_A"), (300, 210, 64, "Star", "PopupPulse_B"),
         (-250, -230, 58, "Star", "PopupPulse_C"), (350, -120, 72, "Star", "PopupPulse_D"),
         (-60, 360, 54, "Star", "PopupPulse_B"), (120, -330, 50, "Star", "PopupPulse_A"),
         (-390, -40, 46, "Star", "PopupPulse_D"), (210, 330, 44, "Star", "PopupPulse_C"),
         (-200, 300, 70, "Sparkle", "PopupFlash_A"), (380, 60, 76, "Sparkle", "PopupFlash_C"),
         (-360, -190, 62, "Sparkle", "PopupFlash_B"), (260, -260, 66, "Sparkle", "PopupFlash_D"),
         (40, -390, 56, "Sparkle", "PopupFlash_B"), (-140, -360, 48, "Sparkle", "PopupFlash_D")]


def stars(name, pos):
    pieces = [node(f"{s}{i + 1}", [rt(pos=(x, y), size=(size, size)), image(s, atlas=PROPS),
                                   animator(clip(c))])
              for i, (x, y, size, s, c) in enumerate(STARS)]
    return node(name, [rt(pos=pos)], children=[node("Burst", [rt(), animator(clip("PopupBurst"))],
                                                    children=pieces)])


def rays(pos, size):
    back = int(size * 1.15)
    return node("Rays", [rt(pos=pos, size=(size, size))], children=[
        node("Back", [rt(size=(back, back)), image(pic("Rays")), animator(clip("PopupRaysBack"))]),
        node("Front", [rt(size=(size, size)), image(pic("Rays")), animator(clip("PopupRays"))])])


# The puff where the two old hamsters meet, behind the new one: (x, y, size) of each puff and (x, y, size, sprite)
# of the stars and hearts thrown further out, all where the burst leaves them.
PUFFS = [(0, 150, 190), (140, 90, 170), (170, -60, 180), (60, -160, 170), (-90, -150, 175),
         (-180, -20, 185), (-140, 120, 165), (0, 0, 230)]
SPARKS = [(-300, 220, 70, "Star"), (290, 260, 60, "Heart"), (340, -90, 66, "Star"), (-330, -130, 58, "Heart"),
          (120, 340, 52, "Sparkle"), (-120, -300, 60, "Star"), (200, -280, 54, "Heart"), (-360, 80, 50, "Sparkle")]


def smoke():
    puffs = [node(f"Puff{i + 1}", [rt(pos=(x, y), size=(s, s)), image("Puff", atlas=PROPS),
                                   animator(clip("NewHamsterPuff"))]) for i, (x, y, s) in enumerate(PUFFS)]
    sparks = [node(f"{sp}{i + 1}", [rt(pos=(x, y), size=(s, s)), image(sp, atlas=PROPS),
                                    animator(clip("NewHamsterSpark"))]) for i, (x, y, s, sp) in enumerate(SPARKS)]
    return node("Smoke", [rt()], active=False, children=[
        node("Puffs", [rt(), animator(clip("NewHamsterPuffs"))], children=puffs),
        node("Sparks", [rt(), animator(clip("NewHamsterSparks"))], children=sparks)])


def effect_clips():
    def pulse(phase):
        period, t0 = 1.6, phase * 0.4
        keys_s = [key((t0 + period * i / 4) % period, v) for i, v in enumerate((0.78, 1.08, 1.18, 0.92))]
        keys_a = [key((t0 + period * i / 4) % period, v) for i, v in enumerate((0.6, 1, 1, 0.75))]
        return sorted_loop(period, keys_s, keys_a)

    def flash(phase):
        period, t0 = 2.0, phase * 0.4
        keys_s = [key(0, 0)] + ([key(t0, 0)] if t0 else []) + [
            key(t0 + 0.05, 0, "OutBack"), key(t0 + 0.3, 1, "InQuad"), key(t0 + 0.65, 0), key(period, 0)]
        keys_a = [key(0, 0)] + ([key(t0, 0)] if t0 else []) + [
            key(t0 + 0.05, 0), key(t0 + 0.15, 1), key(t0 + 0.65, 0), key(period, 0)]
        return {"default": "Flash", "states": {"Flash": {"loop": True, "length": period, "scale": keys_s,
                                                         "alpha": keys_a}}}

    out = {}
    for i, phase in enumerate("ABCD"):
        out[f"PopupPulse_{phase}"] = pulse(i)
        out[f"PopupFlash_{phase}"] = flash(i)
    out["PopupBurst"] = {"default": "Burst", "states": {"Burst": {
        "scale": [key(0, 0.15, "OutBack"), key(0.7, 1)]}}}
    out["PopupRays"] = {"default": "Glow", "states": {"Glow": {
        "loop": True, "length": 3.6,
        "scale": [key(0, 0.94, "InOutSine"), key(1.8, 1.04, "InOutSine"), key(3.6, 0.94)],
        "alpha": [key(0, 0.8, "InOutSine"), key(1.8, 1, "InOutSine"), key(3.6, 0.8)]}}}
    out["PopupRaysBack"] = {"default": "Glow", "states": {"Glow": {
        "loop": True, "length": 2.8,
        "scale": [key(0, 1.08, "InOutSine"), key(1.4, 0.96, "InOutSine"), key(2.8, 1.08)],
        "alpha": [key(0, 0.45, "InOutSine"), key(1.4, 0.8, "InOutSine"), key(2.8, 0.45)]}}}
    out["NewHamsterPuffs"] = {"default": "Burst", "states": {"Burst": {
        "scale": [key(0, 0.25, "OutCubic"), key(0.7, 1.2)]}}}
    out["NewHamsterPuff"] = {"default": "Puff", "states": {"Puff": {
        "scale": [key(0, 0.7, "OutQuad"), key(0.65, 1.3)],
        "alpha": [key(0, 1), key(0.2, 0.9, "InQuad"), key(0.65, 0)]}}}
    out["NewHamsterSparks"] = {"default": "Burst", "states": {"Burst": {
        "scale": [key(0, 0.2, "OutCubic"), key(0.9, 1.3)]}}}
    out["NewHamsterSpark"] = {"default": "Spark", "states": {"Spark": {
        "scale": [key(0, 0.4, "OutBack"), key(0.3, 1.2, "InOutSine"), key(1.1, 0.8)],
        "alpha": [key(0, 1), key(0.7, 1, "InQuad"), key(1.1, 0)]}}}
    return out


def sorted_loop(period, keys_s, keys_a):
    """A looping state from keys given round the loop: sorted, and the loop's ends joined."""
    def close(keys):
        keys = sorted(keys, key=lambda k: k["time"])
        first = keys[0]
        if first["time"] > 0:
            # The value at 0 is where the last key heads to at the loop's end: the first key's.
            keys.insert(0, key(0, interpolate(keys[-1], first, period)))
        keys.append(key(period, keys[0]["value"]))
        for k in keys:
            k["ease"] = "InOutSine"
        keys[-1].pop("ease")
        return keys

    def interpolate(last, first, period):
        span = period - last["time"] + first["time"]
        u = (period - last["time"]) / span
        return round(last["value"] + (first["value"] - last["value"]) * u, 3)

    return {"default": "Pulse", "states": {"Pulse": {"loop": True, "length": period, "scale": close(keys_s),
                                                     "alpha": close(keys_a)}}}


# --- the level-up popup -----------------------------------------------------------------------

BADGES = {"2_show": "LevelUp_Badge_Leaf", "1_show": "LevelUp_Badge_Star", "3_show": "LevelUp_Badge_Crown"}
BADGE_POS = (0, 200)
BADGE_SIZE = 500


def level_up_popup():
    cx, cy, _ = celebration_art.FACE
    face_y = (200 - cy) * BADGE_SIZE / 400  # the face's middle above the badge's
    return node("PopupLevelUp", [stretch(), {
        "type": "PopupLevelUp", "banner": "Banner", "badge": "Badge", "level": "Badge/Level", "card": "Card",
        "amount": "Card/Reward/Amount", "ads": "Card/Ads", "close": "Card/Close", "stars": "Stars"}], children=[
        node("Block", [stretch(), image(color="#000000b8", raycast=True)]),
        rays(BADGE_POS, 860),
        stars("Stars", BADGE_POS),
        node("Badge", [rt(pos=BADGE_POS, size=(BADGE_SIZE, BADGE_SIZE)), image(pic(BADGES["2_show"])),
                       animator(clip("LevelUpBadge"))], children=[
            node("Lv", [rt(pos=(0, face_y + 70), size=(200, 60)),
                        *text("Lv.", "Hud_Level", 44, P.cream)]),
            node("Level", [rt(pos=(0, face_y - 14), size=(230, 140)), label("2", 118, P.cream)])]),
        node("Banner", [rt(pos=(0, 600), size=(820, 180)), image(pic("Ribbon"), slice_=(96, 40, 96, 40)),
                        animator(clip("LevelUpBanner"))],
             children=[node("Text", [rt((0, 0), (0, 16), (-200, -40), anchor_max=(1, 1)),
                                     *text("Level up!", "LevelUp_Title", 76, P.cream)])]),
        node("Card", [rt(pos=(0, -430), size=(820, 470))], children=[
            node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)]),
            node("Label", [rt((0.5, 1), (0, -84), (600, 70)), *text("Level reward", "LevelUp_Reward", 46, P.wood_dark)]),
            node("Reward", [rt((0.5, 1), (0, -190), (560, 110)), image(pic("Pill"), slice_=(56, 0, 56, 0))],
                 children=[node("Amount", [stretch((60, 0)), label("<sprite=0>0", 66, P.gold, icons=True)])]),
            node("Ads", [rt((0.5, 0), (0, 112), (620, 150)), image(pic("Button_Gold"), slice_=(56, 50, 56, 50),
                                                                    raycast=True), button()], children=[
                node("Icon", [rt((0, 0.5), (92, 6), (100, 96)), image(pic("Advert_Icon"))]),
                node("Text", [rt((0, 0), (50, 6), (-160, -20), anchor_max=(1, 1)),
                              *text("Double it!", "LevelUp_Double", 54, P.ink)])]),
            node("Close", [rt((1, 1), (-24, -24), (110, 110)), image(pic("Close"), raycast=True), button()])])])


def level_up_clips():
    pop = [key(0, 0, "OutBack"), key(0.35, 1.12, "InOutSine"), key(0.5, 1)]
    badge = {"default": "Wait", "states": {"Wait": {"scale": [key(0, 0)]}}}
    for state, picture in BADGES.items():
        badge["states"][state] = {
            "frames": [{"time": 0, "sprite": pic(picture)}],
            "scale": [key(0, 0, "OutBack"), key(0.4, 1.2, "InOutSine"), key(0.55, 0.94, "InOutSine"),
                      key(0.7, 1)]}
    bounce = [key(0, 1, "OutQuad")]
    for i, top in enumerate((1.16, 1.12, 1.08)):
        bounce += [key(0.12 + i * 0.25, top, "InOutSine"), key(0.25 + i * 0.25, 1, "OutQuad")]
    bounce[-1].pop("ease")
    badge["states"]["Ads"] = {"scale": bounce}
    return {"LevelUpBadge": badge,
            "LevelUpBanner": {"default": "Wait", "states": {"Wait": {"scale": [key(0, 0)]},
                                                            "Show": {"scale": pop}}},
            "PopupTitle": {"default": "Drop", "states": {"Drop": {"scale": pop}}}}


# --- the new-hamster popup --------------------------------------------------------------------

HAMSTER_POS = (0, 190)
HAMSTER_SIZE = 420


def new_hamster_popup():
    sz = (HAMSTER_SIZE, HAMSTER_SIZE)
    feet = round(0.5 - 0.9 / 2.2, 3)  # the pictures' feet, 0.9 below their middle of 2.2
    return node("PopupNewHamster", [stretch(), {
        "type": "PopupNewHamster", "animate": "Animate", "oldLeft": "Animate/OldL", "oldRight": "Animate/OldR",
        "new": "Animate/New", "newImage": "Animate/New/Body", "smoke": "Animate/Smoke", "reveal": "Reveal",
        "name": "Reveal/Info/Name", "info": "Reveal/Info/Text", "logo": "Logo", "share": "Share",
        "close": "Reveal/Info/Close"}], children=[
        node("Block", [stretch(), image(color="#000000b8", raycast=True)]),
        node("Title", [rt(pos=(0, 650), size=(840, 180)), image(pic("Ribbon_Blue"), slice_=(96, 40, 96, 40)),
                       animator(clip("PopupTitle"))],
             children=[node("Text", [rt((0, 0), (0, 16), (-200, -40), anchor_max=(1, 1)),
                                     *text("New hamster!", "NewHamster_Title", 68, P.cream)])]),
        node("Reveal", [rt(pos=HAMSTER_POS), animator(clip("NewHamsterReveal"))], children=[
            rays((0, 0), 820),
            stars("Stars", (0, 0)),
            node("Info", [rt(pos=(0, -520), size=(860, 400))], children=[
                node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)]),
                # Below the close button's corner, wide enough for the longest kind's name.
                node("Name", [rt((0, 1), (0, -118), (-60, 70), anchor_max=(1, 1)), label("", 56, P.ink, "Rounded")]),
                node("Line", [rt((0.5, 1), (0, -168), (520, 8)), image(color="#d9a06699")]),
                node("Text", [rt((0, 0), (0, 40), (-110, -230), anchor_max=(1, 1), pivot=(0.5, 0)),
                              dict(label("", 42, P.wood_dark, "General"), wrap=True)]),
                node("Close", [rt((1, 1), (-24, -24), (110, 110)), image(pic("Close"), raycast=True),
                               button()])])]),
        node("Animate", [rt(pos=HAMSTER_POS, size=sz)], children=[
            node("Floor", [rt(pos=(0, -70), size=(480, 480)), image("Place", atlas=PROPS, aspect=True)]),
            node("OldL", [rt(size=sz), image("Hamster_01", atlas=HAMSTERS, aspect=True)], active=False),
            node("OldR", [rt(size=sz), image("Hamster_01", atlas=HAMSTERS, aspect=True)], active=False),
            smoke(),
            node("New", [rt(size=sz), animator(clip("NewHamsterAppear"))], active=False, children=[
                node("Body", [rt((0, 0), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, feet)),
                              image("Hamster_02", atlas=HAMSTERS, aspect=True), animator(clip("NewHamsterIdle"))])])]),
        node("Share", [rt(pos=(0, -740), size=(480, 140)), image(pic("Button_Green"), slice_=(56, 50, 56, 50),
                                                                 raycast=True), button()], children=[
            node("Icon", [rt((0, 0.5), (82, 6), (84, 84)), image(pic("Icon_Share"))]),
            node("Text", [rt((0, 0), (44, 6), (-150, -20), anchor_max=(1, 1)),
                          *text("Share", "NewHamster_Share", 56, P.cream)])]),
        node("Logo", [rt(pos=(0, -740), size=(640, 170))], active=False, children=[
            node("Emblem", [rt((0, 0.5), (85, 0), (160, 160)), image(pic("AdLogo"))]),
            node("Name", [rt((0, 0), (90, 0), (-180, 0), anchor_max=(1, 1)), *text("Hamster Laps", "AppName", 64,
                                                                                    P.cream)])]),
])


def new_hamster_clips():
    pop = [key(0, 0, "OutBack"), key(0.35, 1.08, "InOutSine"), key(0.5, 1)]
    idle = {"loop": True, "length": 2.8,
            "scale": [key(0, [1, 1], "InOutSine"), key(0.8, [1.025, 0.975], "InOutSine"), key(1.6, [1, 1]),
                      key(1.9, [1.08, 0.9], "OutQuad"), key(2.05, [0.94, 1.08], "InOutSine"),
                      key(2.3, [1.05, 0.95], "InOutSine"), key(2.45, [1, 1])],
            "position": [key(0, [0, 0]), key(1.9, [0, 0], "OutQuad"), key(2.12, [0, 34], "InQuad"),
                         key(2.3, [0, 0])]}
    return {"NewHamsterReveal": {"default": "Wait", "states": {"Wait": {"scale": [key(0, 0)]},
                                                               "Show": {"scale": pop}}},
            "NewHamsterAppear": {"default": "Appear", "states": {"Appear": {
                "scale": [key(0, 0.3, "OutBack"), key(0.35, 1.15, "InOutSine"), key(0.5, 1)]}}},
            "NewHamsterIdle": {"default": "Idle", "states": {"Idle": idle}}}


def pictures():
    return celebration_art.pictures()


def generate(out, dump):
    """Writes the celebrations' pictures, templates and clips through out(relative path, text)."""
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
    out("Prefab/UI/PopupLevelUp.tmpl.json", dump(level_up_popup()))
    out("Prefab/UI/PopupNewHamster.tmpl.json", dump(new_hamster_popup()))
    for clips in (effect_clips(), level_up_clips(), new_hamster_clips()):
        for name, c in clips.items():
            out(clip(name), dump(c))
