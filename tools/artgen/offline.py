"""The offline earnings popup: a window on a dusky meadow where the first hamster sleeps beside a
heap of coins, the time away on a wooden plaque, the amount over a golden glow, and the collect
and doubling buttons. Canvas units are those of a 1080 x 1920 reference screen."""

import math

from .hud import plaque
from .palette import P
from .svg import circle, document, ellipse, linear, path, poly_d, radial, rect, sparkle_d, tint
from .templates import animator, key, node
from .ui import HAMSTERS, PROPS, UI, image, rt, stretch, text

DUSK_TOP = "#9a94e0"     # the sky over the sleeping hamster: lavender ...
DUSK_LOW = "#f9c9a8"     # ... to peach at the horizon
MOON = "#fff1b8"

# --- pictures -------------------------------------------------------------------------------


def night_window():
    """A round window with a wooden rim: a lavender dusk over a hill, a crescent moon, stars."""
    c, r = 200, 170
    defs = [linear("dk", 0, c - r, 0, c + r, [(0, DUSK_TOP), (0.62, tint(DUSK_TOP, 0.35)), (1, DUSK_LOW)]),
            linear("hl", 0, 250, 0, 380, [(0, P.grass_light), (0.5, P.grass), (1, P.grass_deep)]),
            radial("mg", 132, 98, 64, [(0, MOON, 0.55), (1, MOON, 0)])]
    s = [circle(c + 5, c + 9, r + 22, fill=P.shadow, opacity=0.22),
         circle(c, c, r + 22, fill=P.wood, stroke=P.ink, stroke_width=5),
         circle(c, c, r + 12, fill="none", stroke=P.wood_light, stroke_width=5, opacity=0.7),
         circle(c, c, r, fill="url(#dk)", stroke=P.ink, stroke_width=4)]
    # The crescent: a disc with a disc of the sky itself over its upper right (the sky's gradient
    # is in the window's units, so the cover matches it exactly), then the moon's glow over both.
    s += [circle(132, 98, 40, fill=MOON, stroke=P.gold_line, stroke_width=3),
          circle(150, 86, 34, fill="url(#dk)"),
          circle(132, 98, 64, fill="url(#mg)")]
    for x, y, rr in ((250, 74, 13), (204, 52, 8), (312, 124, 7), (76, 168, 8), (330, 194, 9), (200, 118, 6)):
        s.append(path(sparkle_d(x, y, rr, 0.24), fill="#ffffff", opacity=0.9))
    for x, y in ((232, 112), (290, 84), (70, 204), (176, 150)):
        s.append(circle(x, y, 2.5, fill="#ffffff", opacity=0.8))
    # The hill the hamster sleeps on, kept inside the window.
    hill = [(c + r * math.cos(math.radians(a)), c + r * math.sin(math.radians(a))) for a in range(0, 181, 6)]
    ridge = [(34, 268), (90, 250), (150, 244), (210, 248), (270, 240), (330, 252), (366, 268)]
    s.append(path(poly_d(hill + ridge[::-1][1:-1]), fill="url(#hl)", stroke=P.grass_shade, stroke_width=3,
                  stroke_linejoin="round"))
    for x, y in ((92, 296), (300, 300), (160, 332), (250, 338)):
        s.append(path(f"M {x} {y} q 4 -12 8 0 M {x + 6} {y} q 5 -14 10 0", fill="none", stroke=P.grass_shade,
                      stroke_width=3, stroke_linecap="round"))
    s.append(path("M 72 122 Q 82 78 126 58", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round",
                  opacity=0.35))
    return document(400, 400, s, defs, "The offline popup's window: a dusky meadow under the moon.")


def zzz():
    """Three letters Z, large to small, rising to the upper right: a hamster fast asleep."""
    s = []
    for x, y, h in ((12, 92, 40), (62, 52, 30), (100, 22, 22)):
        w = h * 0.9
        d = poly_d([(x, y - h), (x + w, y - h), (x, y), (x + w, y)])
        d = d.rstrip(" Z")  # an open stroke, not a closed shape
        s.append(path(d, fill="none", stroke=P.ink, stroke_width=h * 0.42, stroke_linejoin="round",
                      stroke_linecap="round"))
        s.append(path(d, fill="none", stroke=P.cream, stroke_width=h * 0.22, stroke_linejoin="round",
                      stroke_linecap="round"))
    return document(130, 110, s, comment="The sleeping hamster's Zzz.")


def coin_disc(cx, cy, rx, ry):
    """A coin seen from the side of a heap: its rim below, its face above."""
    return [ellipse(cx, cy + 6, rx, ry, fill=P.gold_deep, stroke=P.gold_line, stroke_width=3),
            ellipse(cx, cy, rx, ry, fill="url(#cf)", stroke=P.gold_line, stroke_width=3),
            ellipse(cx, cy, rx * 0.62, ry * 0.58, fill="none", stroke=P.gold_deep, stroke_width=2.5, opacity=0.7)]


def coin_heap():
    """The night's earnings: a heap of paw-stamped coins with a twinkle."""
    defs = [linear("cf", 0, 40, 0, 150, [(0, "#fff3a8"), (0.5, P.gold), (1, P.gold_deep)])]
    s = [ellipse(110, 150, 96, 14, fill=P.shadow, opacity=0.22)]
    for cx, cy in ((58, 128), (110, 134), (162, 128), (84, 108), (136, 108), (110, 86), (116, 62)):
        s += coin_disc(cx, cy, 34, 13)
    # The top coin stands on its edge, face on.
    s += [circle(166, 64, 30, fill=P.gold_deep, stroke=P.gold_line, stroke_width=3),
          circle(166, 62, 24, fill="url(#cf)"),
          ellipse(166, 66, 7, 5.5, fill=P.gold_deep)]
    for dx, dy in ((-7, -3), (-2.5, -8), (2.5, -8), (7, -3)):
        s.append(ellipse(166 + dx, 66 + dy, 2.6, 3.1, fill=P.gold_deep))
    s += [path("M 150 52 Q 154 42 164 40", fill="none", stroke="#ffffff", stroke_width=3.5, stroke_linecap="round",
               opacity=0.85),
          path(sparkle_d(50, 62, 16, 0.22), fill="#ffffff"),
          path(sparkle_d(204, 100, 11, 0.22), fill="#fff6c8")]
    return document(220, 170, s, defs, "A heap of coins earned while the player was away.")


def advert_icon():
    """Watch an advert: a little screen with a play mark, on the doubling button."""
    s = [rect(8, 18, 92, 70, rx=16, fill=P.shadow, opacity=0.25),
         rect(4, 12, 92, 70, rx=16, fill=P.cream, stroke=P.ink, stroke_width=5),
         rect(14, 22, 72, 50, rx=9, fill=P.sky),
         path(poly_d([(40, 32), (40, 62), (66, 47)]), fill=P.curb_red, stroke=P.ink, stroke_width=4,
              stroke_linejoin="round"),
         path("M 36 86 L 64 86", stroke=P.ink, stroke_width=6, stroke_linecap="round"),
         path("M 20 30 Q 24 24 32 24", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
              opacity=0.8)]
    return document(100, 96, s, comment="The advert mark on a button that plays a rewarded advert.")


# The plaque of the time away: two lines of text, so it is drawn at that height and sliced only
# left and right (its round ends keep their shape).
AWAY_H = 152


def pictures():
    return [("Offline_Night", night_window()), ("Offline_Zzz", zzz()), ("Offline_Coins", coin_heap()),
            ("Advert_Icon", advert_icon()),
            ("Offline_Plaque", plaque(420, AWAY_H, f"Offline_Plaque: behind the time away in the offline popup; "
                                      f"sliced [{AWAY_H // 2}, 0, {AWAY_H // 2}, 0] (drawn at the height it is "
                                      "shown at)."))]


# --- the popup ------------------------------------------------------------------------------

# The swell of the doubled amount: quickly past its size, a little back, then settled.
PROFIT_CURVE = [[0, 0], [0.3, 1.12], [0.55, 0.94], [0.78, 1.02], [1, 1]]


def offline_popup():
    button_text = (0, 0), (0, 6), (-60, -20)
    return node("PopupOffline", [stretch(), {
        "type": "PopupOffline", "group": "Group", "profitGroup": "Group/Profit", "textProfit": "Group/Profit/Text",
        "textMaxAway": "Group/Away/Text", "buttonGroup": "Group/Buttons", "button2X": "Group/Buttons/Double",
        "buttonGet": "Group/Buttons/Get", "profitCurve": PROFIT_CURVE}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt(pos=(0, 10), size=(880, 1180))], children=[
            node("Panel", [stretch(), image(f"{UI}/Panel.svg", slice_=(56, 56, 56, 56), raycast=True)]),
            node("Ribbon", [rt((0.5, 1), (0, -10), (740, 160)), image(f"{UI}/Ribbon.svg", slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-200, -40), anchor_max=(1, 1)),
                                         *text("Welcome back!", "Offline_Title", 64, P.cream)])]),
            node("Scene", [rt((0.5, 1), (0, -370), (400, 400))], children=[
                node("Window", [stretch(), image(f"{UI}/Offline_Night.svg")]),
                node("Sleeper", [rt(pos=(-36, -30), size=(250, 250)),
                                 image("Hamster_01_Blink", atlas=HAMSTERS, aspect=True)]),
                node("Zzz", [rt(pos=(84, 78), size=(130, 110)), image(f"{UI}/Offline_Zzz.svg"),
                             animator("Prefab/UI/OfflineZzz.anim.json")]),
                node("Coins", [rt(pos=(132, -128), size=(220, 170)), image(f"{UI}/Offline_Coins.svg")])]),
            node("Away", [rt((0.5, 1), (0, -664), (800, AWAY_H)),
                          image(f"{UI}/Offline_Plaque.svg", slice_=(AWAY_H // 2, 0, AWAY_H // 2, 0))], children=[
                node("Text", [rt((0, 0), (0, 0), (-130, -24), anchor_max=(1, 1)),
                              {"type": "UiText", "text": "Your hamsters ran for 0.0 h", "font": "Rounded",
                               "size": 40, "color": P.cream, "align": "center", "verticalAlign": "middle",
                               "wrap": True}])]),
            # Its box holds the widest figure and no more: swollen to 1.5 (and past it in the
            # swell's overshoot) when doubled, it stays clear of the plaque and on the screen.
            node("Profit", [rt((0.5, 1), (0, -846), (600, 120))], children=[
                node("Glow", [rt(pos=(0, 0), size=(620, 260)), image(f"{UI}/Hud_Glow.svg")]),
                node("Text", [stretch(),
                              {"type": "UiText", "text": "<sprite=0>0", "font": "Rounded", "size": 104,
                               "color": P.ink, "align": "center", "verticalAlign": "middle",
                               "iconAtlas": PROPS, "icons": ["Coin"]}])]),
            node("Buttons", [rt((0.5, 0), (0, 136), (800, 150))], children=[
                node("Get", [rt(pos=(-200, 0), size=(372, 140)),
                             image(f"{UI}/Button_Green.svg", slice_=(56, 50, 56, 50), raycast=True),
                             {"type": "UiButton", "pressedScale": 0.92}],
                     children=[node("Text", [rt(button_text[0], button_text[1], button_text[2], anchor_max=(1, 1)),
                                             *text("Collect", "Offline_Get", 56, P.cream)])]),
                node("Double", [rt(pos=(200, 0), size=(372, 140)),
                                image(f"{UI}/Button_Gold.svg", slice_=(56, 50, 56, 50), raycast=True),
                                {"type": "UiButton", "pressedScale": 0.92}],
                     children=[node("Icon", [rt(pos=(-78, 6), size=(96, 92)), image(f"{UI}/Advert_Icon.svg")]),
                               node("Text", [rt(pos=(52, 6), size=(170, 110)),
                                             {"type": "UiText", "text": "×2", "font": "Rounded", "size": 72,
                                              "color": P.ink, "align": "center", "verticalAlign": "middle"}])])])])])


def zzz_clip():
    """The Zzz rises a little and fades as a breath goes out, then comes back."""
    return {"default": "Sleep", "states": {"Sleep": {"loop": True,
        "position": [key(0, [84, 70], "InOutSine"), key(1.1, [92, 86], "InOutSine"), key(2.2, [84, 70])],
        "scale": [key(0, 0.9, "InOutSine"), key(1.1, 1.05, "InOutSine"), key(2.2, 0.9)],
        "alpha": [key(0, 1, "InOutSine"), key(1.1, 0.55, "InOutSine"), key(2.2, 1)]}}}


def generate(out, dump):
    """Writes the popup's pictures, template and clip through out(relative path, text)."""
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
    out("Prefab/UI/PopupOffline.tmpl.json", dump(offline_popup()))
    out("Prefab/UI/OfflineZzz.anim.json", dump(zzz_clip()))
