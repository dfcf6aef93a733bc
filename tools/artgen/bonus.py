"""The bonus runner and its offer: a golden hamster with a coin pouch on its back, seen from above
as it laps the track among twinkles, and the offer of five times the profit for an advert (a card
with the runner beside a heap of coins, the boost's badge, the advert's button). Canvas units are
those of a 1080 x 1920 reference screen."""

from . import hamster_body as hb
from .palette import P
from .svg import circle, document, ellipse, group, path, radial, sparkle_d
from .templates import animator, node
from .ui import HAMSTERS, PROPS, UI, image, rt, stretch, text

# The lucky runner's fur: a gold that reads apart from every kind of the stage.
LUCKY = dict(level=0, title="Lucky", fur="#ffcf4d", fur2="#f4a82a", belly="#fff6d2", ear="#e9a23a",
             marks=[], stars=[(84, 130, 7), (136, 126, 6)], star_colour="#fffbe0", aura=2,
             aura_colour="#fff2a0", sparkles=3, gear=[])
RUN_K = 0.62  # drawn as the hamster runners are; its template shows it a size bigger
BONUS_SPRITE = "BonusRunner"
BONUS_FRONT = "BonusFront"


def runner_svg():
    """The golden hamster from above, nose up, a coin pouch tied on its back and a glow about it."""
    defs, body = hb.top_body(LUCKY, "lk")
    defs = defs + [radial("lkglow", 70, 92, 92, [(0, "#fff2a8", 0.75), (0.6, "#ffd24a", 0.3), (1, "#ffd24a", 0)]),
                   radial("lkbag", 62, 96, 34, [(0, "#f0c58a"), (1, P.wood)])]
    pouch = [path("M 54 78 Q 70 70 86 78", fill="none", stroke=P.ink, stroke_width=3, stroke_linecap="round"),
             ellipse(70, 104, 27, 25, fill="url(#lkbag)", stroke=P.ink, stroke_width=3.5),
             path("M 58 82 Q 70 90 82 82", fill="none", stroke=P.wood_dark, stroke_width=4, stroke_linecap="round"),
             circle(70, 106, 12, fill=P.gold, stroke=P.gold_line, stroke_width=3),
             path("M 70 99 L 70 113 M 66 102 Q 70 99 74 102 Q 70 106 66 110 Q 70 113 74 110", fill="none",
                  stroke=P.gold_line, stroke_width=2.2, stroke_linecap="round")]
    shine = [path(sparkle_d(24, 30, 9), fill="#ffffff", opacity=0.9),
             path(sparkle_d(120, 140, 7), fill="#ffffff", opacity=0.85)]
    w, h = hb.TOP_W, hb.TOP_H
    shapes = [ellipse(70, 90, 70, 84, fill="url(#lkglow)")] + body + pouch + shine
    return document(w * RUN_K, h * RUN_K, [group(shapes, transform=f"scale({RUN_K})")], defs,
                    "The bonus runner: a golden hamster with a coin pouch, seen from above, nose up.")


def front_svg():
    """The golden hamster from the front, glowing, a big coin held up in its paws: the offer's."""
    from .hamsters import front_shapes
    defs, shapes = front_shapes(LUCKY, gid="lf")
    coin = [circle(110, 166, 27, fill=P.shadow, opacity=0.2, transform="translate(2 4)"),
            circle(110, 164, 27, fill=P.gold, stroke=P.gold_line, stroke_width=4),
            circle(110, 164, 19, fill="none", stroke=P.gold_deep, stroke_width=3),
            path("M 110 152 L 110 176 M 104 156 Q 110 151 116 156 Q 110 163 104 170 Q 110 176 116 171", fill="none",
                 stroke=P.gold_line, stroke_width=3, stroke_linecap="round"),
            path("M 96 152 Q 100 144 108 142", fill="none", stroke="#ffffff", stroke_width=3.5,
                 stroke_linecap="round", opacity=0.7),
            ellipse(86, 170, 11, 9, fill=LUCKY["belly"], stroke=hb.outline_colour(LUCKY), stroke_width=3),
            ellipse(134, 170, 11, 9, fill=LUCKY["belly"], stroke=hb.outline_colour(LUCKY), stroke_width=3)]
    return document(hb.FRONT_W, hb.FRONT_H, shapes + coin, defs,
                    "The bonus runner from the front, holding up a coin: the picture of its offer.")


# Twinkles about the runner while it is on the track: (x, y, clip).
TWINKLES = [(-0.5, 0.45, "Twinkle_A"), (0.52, 0.2, "Twinkle_B"), (-0.42, -0.4, "Twinkle_C"),
            (0.46, -0.5, "Twinkle_D"), (0.0, 0.72, "Twinkle_B")]


def bonus_object():
    """The runner's template: its look (shadow, paws, body) with the hamster runners' clips, and
    the twinkles it shows while on the track. It is drawn over the runners (their highest order
    is 3) and its hit box is a little bigger than the picture, so a hurried tap still lands."""
    atlas = HAMSTERS
    look = [node("Shadow", [{"type": "SpriteRenderer", "atlas": atlas, "sprite": "HamsterRun_Shadow",
                             "layer": "Runner", "order": 10}], position=[0, -0.04])]
    for paw, (x, y) in {"PawFrontLeft": (-0.5, 0.24), "PawFrontRight": (0.5, 0.24),
                        "PawBackLeft": (-0.52, -0.36), "PawBackRight": (0.52, -0.36)}.items():
        look.append(node(paw, [{"type": "SpriteRenderer", "atlas": atlas, "sprite": "HamsterRun_Paw",
                                "layer": "Runner", "order": 11},
                               animator(f"Animate/HamsterRun/{paw}.anim.json")]))
    look.append(node("Body", [{"type": "SpriteRenderer", "atlas": PROPS, "sprite": BONUS_SPRITE,
                               "layer": "Runner", "order": 12},
                              animator("Animate/HamsterRun/RunBody.anim.json")]))
    twinkles = [node(f"Twinkle{i + 1}", [{"type": "SpriteRenderer", "atlas": PROPS, "sprite": "Sparkle",
                                          "layer": "Runner", "order": 13},
                                         animator(f"Prefab/Particle/{c}.anim.json")], position=[x, y])
                for i, (x, y, c) in enumerate(TWINKLES)]
    return node("BonusObject", [{"type": "BonusObject", "particleGroup": "Particles", "moveSpeed": 3,
                                 "turnSpeed": 40},
                                {"type": "BoxCollider2D", "size": [1.3, 1.5], "trigger": True}], children=[
        node("Animate", children=look, scale=[1.25, 1.25]),
        node("Particles", children=twinkles, active=False)])


# --- the offer --------------------------------------------------------------------------------

def badge_x5():
    return f"{UI}/Hud_BadgeX5.svg"


def ads_profit_popup():
    """The offer: the card and its ribbon, the golden runner on a glow beside the boost's badge,
    the message, the gold advert button and the close button. The dark block behind takes every
    touch, so none reaches the board."""
    return node("PopupAdsProfit5X", [stretch(), {"type": "PopupAdsProfit5X", "group": "Group", "ads": "Group/Ads",
                                                 "close": "Group/Close"}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(860, 1000))], children=[
            node("Panel", [stretch(), image(f"{UI}/Panel.svg", slice_=(56, 56, 56, 56), raycast=True)]),
            # Narrow enough to leave the close button the card's corner.
            node("Ribbon", [rt((0.5, 1), (0, -10), (680, 160)), image(f"{UI}/Ribbon.svg", slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-170, -40), anchor_max=(1, 1)),
                                         *text("Lucky runner!", "AdsProfit5X_Title", 52, P.cream)])]),
            node("Stage", [rt((0.5, 1), (0, -190), (700, 380), pivot=(0.5, 1))], children=[
                node("Glow", [rt(pos=(-90, 0), size=(460, 460)), image(f"{UI}/Hud_Glow.svg")]),
                node("Runner", [rt(pos=(-90, 0), size=(340, 340)), image(BONUS_FRONT, atlas=PROPS, aspect=True)]),
                node("Badge", [rt(pos=(170, -40), size=(230, 230)), image(badge_x5(), aspect=True)])]),
            node("Text", [rt((0, 0.5), (0, -180), (-110, 170), anchor_max=(1, 0.5)),
                          *text("Watch a short advert and every lap pays five times as much for a while!",
                                "AdsProfit5X_Text", 42, P.ink, wrap=True)]),
            node("Ads", [rt((0.5, 0), (0, 120), (500, 140)), image(f"{UI}/Button_Gold.svg", slice_=(56, 50, 56, 50),
                                                                    raycast=True),
                         {"type": "UiButton", "pressedScale": 0.92, "pressedTint": "#e0d8c8"}], children=[
                node("Ad", [rt((0, 0.5), (78, 4), (76, 66)), image(f"{UI}/Shop_AdIcon.svg", aspect=True)]),
                node("Text", [rt((0, 0), (44, 6), (-150, -20), anchor_max=(1, 1)),
                              *text("Profit ×5", "AdsProfit5X_Button", 52, P.ink)])]),
            node("Close", [rt((1, 1), (-24, -24), (110, 110)), image(f"{UI}/Close.svg", raycast=True),
                           {"type": "UiButton", "pressedScale": 0.92}])])])


def dump_into(out, dump):
    out("Prefab/Game/BonusObject.tmpl.json", dump(bonus_object()))
    out("Prefab/UI/PopupAdsProfit5X.tmpl.json", dump(ads_profit_popup()))
