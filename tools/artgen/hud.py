"""The main screen's HUD pictures: the plaques behind the money and the income, the level badge
and experience bar, the round buttons and their icons, the quick-buy button, the attention mark,
the album's glow, the profit boost's badge and the speed boost's timer pill. Canvas units are those
of a 1080 x 1920 reference screen. A sliced picture says its UiImage "slice" [left, bottom, right,
top] in its comment; a pill drawn at the height it is shown at is sliced left and right only."""

import math

from .palette import P
from .svg import circle, document, ellipse, linear, path, poly_d, radial, rect, shade, sparkle_d, tint

UI = "Art/UI"

# --- plaques, pills and the experience bar --------------------------------------------------


def plaque(width=420, height=96, comment=None):
    """A wooden-rimmed plaque with a dark see-through face for light text, its ends half its height
    round."""
    h = height
    defs = [linear("pq", 0, 13, 0, h - 14, [(0, "#6a4630"), (1, P.shadow)])]
    s = [rect(6, 12, width - 12, h - 14, rx=(h - 14) / 2, fill=P.shadow, opacity=0.25),
         rect(4, 4, width - 8, h - 12, rx=(h - 12) / 2, fill=P.wood, stroke=P.ink, stroke_width=4),
         rect(34, 7, width - 68, 5, rx=2.5, fill=P.wood_light, opacity=0.9),
         rect(14, 13, width - 28, h - 30, rx=(h - 30) / 2, fill="url(#pq)", opacity=0.82),
         rect(38, 19, width - 76, 7, rx=3.5, fill="#ffffff", opacity=0.14),
         rect(14, 13, width - 28, h - 30, rx=(h - 30) / 2, fill="none", stroke=P.ink, stroke_width=3, opacity=0.6)]
    return document(width, h, s, defs, comment or "Hud_Plaque: behind the money at the top centre; sliced "
                    "[48, 0, 48, 0] (drawn at the height it is shown at), stretch it sideways for a longer figure.")


def pill(width, height, comment, rim=P.cream):
    """A dark see-through pill, its ends half its height round."""
    r = height / 2 - 3
    s = [rect(3, 6, width - 6, height - 8, rx=r, fill=P.shadow, opacity=0.25),
         rect(3, 3, width - 6, height - 7, rx=r, fill=P.shadow, opacity=0.7, stroke=rim, stroke_width=3.5),
         rect(r, 8, width - 2 * r, 5, rx=2.5, fill="#ffffff", opacity=0.16)]
    return document(width, height, s, comment=comment)


def exp_back():
    """The experience bar's sunken track."""
    s = [rect(2, 2, 356, 52, rx=26, fill=P.ink, stroke=P.ink, stroke_width=4),
         rect(6, 6, 348, 44, rx=22, fill=P.shadow, opacity=0.85),
         rect(22, 8, 316, 6, rx=3, fill="#000000", opacity=0.25),
         rect(22, 42, 316, 4, rx=2, fill="#ffffff", opacity=0.12)]
    return document(360, 56, s, comment="Hud_ExpBack: the experience bar's track; sliced [28, 0, 28, 0] "
                    "(drawn at the height it is shown at).")


def exp_fill():
    """The experience bar's fill: the level badge's bright blue, a glossy band along its top. It
    lies inside the track's rim, so the same rect shows the track's edge around it."""
    defs = [linear("ef", 0, 6, 0, 50, [(0, "#b4e2fa"), (0.5, "#5fb2ea"), (1, "#3a7cb8")])]
    s = [rect(6, 6, 348, 44, rx=22, fill="url(#ef)"),
         rect(18, 11, 324, 10, rx=5, fill="#ffffff", opacity=0.55),
         rect(6, 6, 348, 44, rx=22, fill="none", stroke=shade("#3a7cb8", 0.3), stroke_width=2.5)]
    return document(360, 56, s, defs, "Hud_ExpFill: the experience bar's fill, the track's shape; sliced "
                    "[28, 0, 28, 0] like Hud_ExpBack (at least 56 wide).")


# --- the level badge ------------------------------------------------------------------------


def level_badge():
    """A gold rosette with a blue middle that a white, ink-outlined number reads on."""
    bumps = 18
    pts = []
    for i in range(bumps * 8):
        a = 2 * math.pi * i / (bumps * 8)
        r = 66 + 5 * math.cos(a * bumps)
        pts.append((75 + r * math.cos(a), 75 + r * math.sin(a)))
    defs = [radial("lbg", 60, 52, 80, [(0, "#fff3a8"), (0.5, P.gold), (1, P.gold_deep)]),
            radial("lbb", 62, 56, 60, [(0, "#8fd0f5"), (0.6, "#4f9fd8"), (1, "#3a7cb8")])]
    s = [path(poly_d([(x + 3, y + 5) for x, y in pts]), fill=P.shadow, opacity=0.25),
         path(poly_d(pts), fill="url(#lbg)", stroke=P.gold_line, stroke_width=4, stroke_linejoin="round"),
         circle(75, 75, 50, fill=P.gold_deep, stroke=P.gold_line, stroke_width=3),
         circle(75, 75, 44, fill="url(#lbb)", stroke=P.ink, stroke_width=3.5),
         path("M 42 62 Q 50 40 74 35", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
              opacity=0.5),
         path(sparkle_d(28, 30, 11, 0.22), fill="#ffffff")]
    return document(150, 150, s, defs, "Hud_LevelBadge: the player's level, a number of up to three "
                    "digits (white, ink outline) in its blue middle, about 88 across.")


# --- round buttons and their icons ----------------------------------------------------------


def round_button():
    """A chubby round button: a cream face on a wooden lip."""
    defs = [radial("rb", 58, 44, 80, [(0, "#fffdf6"), (0.6, P.cushion), (1, P.wood_light)])]
    s = [ellipse(75, 80, 68, 66, fill=P.shadow, opacity=0.25),
         circle(75, 74, 66, fill=P.wood, stroke=P.ink, stroke_width=4),
         circle(75, 68, 60, fill="url(#rb)"),
         circle(75, 68, 60, fill="none", stroke=P.cushion_rim, stroke_width=3),
         path("M 36 52 Q 44 28 72 22", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round",
              opacity=0.8)]
    return document(150, 150, s, defs, "Hud_RoundButton: the base of the settings, shop, speed-up and album "
                    "buttons; its face is centred 6 above the middle, so an icon sits at (0, 6).")


def icon_settings():
    teeth, cx, cy = 8, 55, 55
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * (i - 0.5) / (teeth * 4)
        r = 44 if (i % 4) in (0, 1) else 33
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    defs = [radial("gs", 44, 42, 50, [(0, "#e8f0f6"), (0.6, "#a9bccb"), (1, "#7f94a6")])]
    s = [path(poly_d([(x + 2, y + 4) for x, y in pts]), fill=P.shadow, opacity=0.25),
         path(poly_d(pts), fill="url(#gs)", stroke=P.ink, stroke_width=4, stroke_linejoin="round"),
         circle(cx, cy, 15, fill=P.cream, stroke=P.ink, stroke_width=4),
         path("M 28 40 Q 34 26 48 22", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
              opacity=0.8)]
    return document(110, 110, s, defs, "Hud_Icon_Settings: a gear, on Hud_RoundButton.")


def icon_shop():
    """A little market stall: a striped awning over a wooden counter with a coin."""
    s = [rect(18, 48, 74, 50, rx=6, fill=P.shadow, opacity=0.25, transform="translate(2 4)"),
         rect(22, 44, 6, 50, fill=P.wood_dark, stroke=P.ink, stroke_width=3),
         rect(82, 44, 6, 50, fill=P.wood_dark, stroke=P.ink, stroke_width=3),
         rect(16, 66, 78, 30, rx=6, fill=P.wood, stroke=P.ink, stroke_width=4),
         rect(22, 70, 66, 6, rx=3, fill=P.wood_light, opacity=0.8)]
    # The awning: five scallops, red and cream in turn.
    top, bottom = 18, 46
    for i in range(5):
        x0 = 10 + i * 18
        colour = P.curb_red if i % 2 == 0 else P.chalk
        s.append(path(f"M {x0 + 4} {top} L {x0 + 14} {top} L {x0 + 18} {bottom} "
                      f"Q {x0 + 9} {bottom + 10} {x0} {bottom} Z", fill=colour))
    s += [path(f"M 14 {top} L 96 {top} L 100 {bottom} Q 91 {bottom + 10} 82 {bottom} Q 73 {bottom + 10} 64 {bottom} "
               f"Q 55 {bottom + 10} 46 {bottom} Q 37 {bottom + 10} 28 {bottom} Q 19 {bottom + 10} 10 {bottom} Z",
               fill="none", stroke=P.ink, stroke_width=4, stroke_linejoin="round"),
          rect(12, 10, 86, 12, rx=6, fill=P.ribbon_red, stroke=P.ink, stroke_width=4),
          circle(55, 64, 13, fill=P.gold_deep, stroke=P.gold_line, stroke_width=3),
          circle(55, 62.5, 9, fill=P.gold),
          path("M 50 58 Q 52 55 56 55", fill="none", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round")]
    return document(110, 110, s, comment="Hud_Icon_Shop: a market stall, on Hud_RoundButton.")


def icon_speed_up():
    """A lightning bolt rushing right, with motion lines behind it."""
    bolt = [(62, 8), (30, 58), (52, 58), (42, 102), (84, 44), (60, 44), (76, 8)]
    s = [path("M 8 40 L 28 40 M 4 56 L 22 56 M 10 72 L 30 72", stroke=P.ink, stroke_width=9,
              stroke_linecap="round"),
         path("M 8 40 L 28 40 M 4 56 L 22 56 M 10 72 L 30 72", stroke=P.chalk, stroke_width=4.5,
              stroke_linecap="round"),
         path(poly_d([(x + 3, y + 4) for x, y in bolt]), fill=P.shadow, opacity=0.25),
         path(poly_d(bolt), fill="url(#bs)", stroke=P.ink, stroke_width=4, stroke_linejoin="round"),
         path("M 62 18 L 45 46", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.8)]
    defs = [linear("bs", 40, 8, 70, 100, [(0, "#fff3a8"), (0.45, P.gold), (1, P.gold_deep)])]
    return document(110, 110, s, defs, "Hud_Icon_SpeedUp: a lightning bolt with motion lines, on "
                    "Hud_RoundButton.")


def icon_album():
    """A photo album: a red cover, cream pages peeking out, a gold heart with a paw on it."""
    s = [rect(20, 16, 74, 86, rx=10, fill=P.shadow, opacity=0.25, transform="translate(2 4)"),
         rect(24, 14, 70, 84, rx=8, fill=P.cream, stroke=P.ink, stroke_width=4),
         rect(16, 10, 70, 86, rx=10, fill=P.ribbon_red, stroke=P.ink, stroke_width=4),
         rect(16, 10, 16, 86, rx=8, fill=shade(P.ribbon_red, 0.25)),
         rect(16, 10, 70, 86, rx=10, fill="none", stroke=P.ink, stroke_width=4),
         path("M 32 14 L 32 92", stroke=P.ink, stroke_width=3, opacity=0.6),
         path(heart_shape(58, 52, 40), fill=P.gold, stroke=P.gold_line, stroke_width=3.5, stroke_linejoin="round"),
         ellipse(58, 58, 6, 5, fill=P.gold_deep)]
    for dx, dy in ((-7, -3), (-2.5, -8), (2.5, -8), (7, -3)):
        s.append(ellipse(58 + dx, 56 + dy, 2.4, 2.9, fill=P.gold_deep))
    s.append(path("M 40 20 Q 56 16 74 20", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
                  opacity=0.5))
    return document(110, 110, s, comment="Hud_Icon_Album: a photo album with a paw on a heart, on "
                    "Hud_RoundButton.")


def heart_shape(cx, cy, w):
    h = w / 2
    return (f"M {cx} {cy + h * 0.85} C {cx - h * 1.3} {cy - h * 0.05} {cx - h * 0.75} {cy - h * 1.05} {cx} "
            f"{cy - h * 0.45} C {cx + h * 0.75} {cy - h * 1.05} {cx + h * 1.3} {cy - h * 0.05} {cx} {cy + h * 0.85} Z")


# --- the quick-buy button -------------------------------------------------------------------


def buy_button(face, deep, comment, width=360, height=130):
    """A big chubby button on a deep lip, brighter at the top, with a glossy band."""
    h = height
    rx = (h - 28) * 62 / 142
    defs = [linear("bb", 0, 8, 0, h - 24, [(0, tint(face, 0.4)), (0.5, face), (1, deep)])]
    s = [rect(6, 22, width - 12, h - 26, rx=rx, fill=P.shadow, opacity=0.28),
         rect(4, 12, width - 8, h - 20, rx=rx, fill=shade(deep, 0.2), stroke=P.ink, stroke_width=4),
         rect(4, 4, width - 8, h - 28, rx=rx, fill="url(#bb)", stroke=P.ink, stroke_width=4),
         rect(rx * 0.7, 15, width - 1.4 * rx, h * 0.13, rx=h * 0.065, fill="#ffffff", opacity=0.45)]
    return document(width, h, s, defs, comment)


# --- marks, glows and badges ----------------------------------------------------------------


def mark():
    s = [circle(33, 35, 28, fill=P.shadow, opacity=0.25),
         circle(32, 32, 28, fill="#e8464f", stroke=P.ink, stroke_width=4),
         path("M 18 22 Q 22 12 32 10", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
              opacity=0.55),
         rect(27, 14, 10, 25, rx=5, fill="#ffffff"),
         circle(32, 47, 5.5, fill="#ffffff")]
    return document(64, 64, s, comment="Hud_Mark: the attention dot on a button with something new.")


def glow():
    defs = [radial("gl", 150, 150, 150, [(0, "#fff6c0", 0.95), (0.35, P.gold, 0.6), (0.7, P.gold, 0.2),
                                         (1, P.gold, 0)])]
    s = [circle(150, 150, 150, fill="url(#gl)")]
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x1, y1 = 150 + 140 * math.cos(a - 0.09), 150 + 140 * math.sin(a - 0.09)
        x2, y2 = 150 + 140 * math.cos(a + 0.09), 150 + 140 * math.sin(a + 0.09)
        s.append(path(f"M 150 150 L {x1:.1f} {y1:.1f} L {x2:.1f} {y2:.1f} Z", fill="url(#gr)"))
    defs.append(radial("gr", 150, 150, 145, [(0, "#fff6c0", 0.5), (0.5, "#fff6c0", 0.25), (1, "#fff6c0", 0)]))
    return document(300, 300, s, defs, "Hud_Glow: a soft golden glow behind the album button (turn it slowly).")


def badge_x5():
    """A gold burst with a cream "×5", the profit boost's sign."""
    pts = []
    for i in range(28):
        a = math.radians(i * 360 / 28 - 90)
        r = 1.0 if i % 2 == 0 else 0.8
        pts.append((80 + 76 * r * math.cos(a), 55 + 51 * r * math.sin(a)))
    defs = [radial("x5", 66, 40, 80, [(0, "#fff6c0"), (0.55, P.gold), (1, P.gold_deep)])]
    times = "M 38 40 L 62 66 M 62 40 L 38 66"
    five = "M 118 30 L 90 30 L 87 52 Q 106 46 114 58 Q 120 74 102 82 Q 90 86 82 78"
    s = [path(poly_d([(x + 3, y + 4) for x, y in pts]), fill=P.shadow, opacity=0.25),
         path(poly_d(pts), fill="url(#x5)", stroke=P.gold_line, stroke_width=4, stroke_linejoin="round"),
         ellipse(80, 55, 54, 34, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.5)]
    for d in (times, five):
        s.append(path(d, fill="none", stroke=P.ink, stroke_width=17, stroke_linecap="round", stroke_linejoin="round"))
    for d in (times, five):
        s.append(path(d, fill="none", stroke=P.cream, stroke_width=9, stroke_linecap="round", stroke_linejoin="round"))
    s += [path(sparkle_d(24, 22, 9, 0.22), fill="#ffffff"), path(sparkle_d(138, 90, 7, 0.22), fill="#ffffff")]
    return document(160, 110, s, defs, "Hud_BadgeX5: beside the money while the five-times profit boost runs.")


def pictures():
    """(name, svg text) of every HUD picture."""
    return [("Hud_Plaque", plaque()),
            ("Hud_PlaqueSmall", pill(300, 66, "Hud_PlaqueSmall: behind the income per second; sliced "
                                     "[33, 0, 33, 0] (drawn at the height it is shown at).")),
            ("Hud_LevelBadge", level_badge()),
            ("Hud_ExpBack", exp_back()), ("Hud_ExpFill", exp_fill()),
            ("Hud_RoundButton", round_button()),
            ("Hud_Icon_Settings", icon_settings()), ("Hud_Icon_Shop", icon_shop()),
            ("Hud_Icon_SpeedUp", icon_speed_up()), ("Hud_Icon_Album", icon_album()),
            ("Hud_BuyButton", buy_button(P.leaf, P.grass_shade, "Hud_BuyButton: the quick-buy button at the "
                                         "foot of the infield; sliced [56, 0, 56, 0] (drawn at the height it is shown at).")),
            ("Hud_BuyButtonOff", buy_button("#b7c4a8", "#8d9a80", "Hud_BuyButtonOff: the quick-buy button "
                                            "without enough money; sliced [56, 0, 56, 0].")),
            ("Hud_Mark", mark()), ("Hud_Glow", glow()), ("Hud_BadgeX5", badge_x5()),
            ("Hud_TimerPill", pill(160, 56, "Hud_TimerPill: behind the speed boost's time left; sliced "
                                   "[28, 0, 28, 0] (drawn at the height it is shown at)."))]


def generate(out):
    """Writes every HUD picture through out(relative path, text)."""
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
