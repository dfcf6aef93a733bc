"""Small pictures of the props atlas: the coin, effect sprites, board and track pieces, boxes and
the tutorial finger. Each function returns a whole SVG document."""

import math

from .palette import P
from .svg import (circle, circle_outline, dashed, document, ellipse, group, heart_d, linear, path, poly_d,
                  radial, rect, shade, sparkle_d, star_points, tint)

# --- effect sprites and the coin ------------------------------------------------------------


def coin(size=64):
    c = size / 2
    defs = [linear("cg", 0, 0, size, size, [(0, "#fff3a8"), (0.45, P.gold), (1, P.gold_deep)])]
    s = [circle(c, c, c - 2, fill=P.gold_deep, stroke=P.gold_line, stroke_width=3),
         circle(c, c - 1.5, c - 6, fill="url(#cg)"),
         circle(c, c - 1.5, c - 12, fill="none", stroke=P.gold_deep, stroke_width=2.5, opacity=0.7)]
    # A paw print stamped in the middle.
    s.append(ellipse(c, c + 4, 8, 6.5, fill=P.gold_deep))
    for dx, dy in ((-8.5, -4.5), (-3, -9.5), (3, -9.5), (8.5, -4.5)):
        s.append(ellipse(c + dx, c + dy, 3.2, 3.8, fill=P.gold_deep))
    s.append(path(f"M {c - 16} {c - 10} Q {c - 12} {c - 18} {c - 4} {c - 20}", fill="none", stroke="#ffffff",
                  stroke_width=3.5, stroke_linecap="round", opacity=0.85))
    return document(size, size, s, defs, "The coin: money everywhere, and icon 0 of the money texts.")


def sparkle():
    s = [circle(24, 24, 20, fill="url(#sg)"), path(sparkle_d(24, 24, 22, 0.2), fill="#fff6c8"),
         path(sparkle_d(24, 24, 13, 0.22), fill="#ffffff")]
    return document(48, 48, s, [radial("sg", 24, 24, 20, [(0, "#fff3b0", 0.7), (1, "#fff3b0", 0)])],
                    "A twinkle.")


def star():
    pts = star_points(24, 25, 21, 9.5)
    s = [path(poly_d(pts), fill=P.gold, stroke=P.gold_line, stroke_width=3, stroke_linejoin="round"),
         path(poly_d(star_points(24, 25, 12, 5.5)), fill="#fff3a8", opacity=0.8),
         circle(18, 18, 2.5, fill="#ffffff")]
    return document(48, 48, s, comment="A gold star.")


def puff(colour=None, comment="A soft puff of smoke."):
    colour = colour or P.cream
    s = [circle(32, 34, 22, fill="url(#pg)"), circle(22, 30, 13, fill=colour, opacity=0.8),
         circle(40, 26, 14, fill=colour, opacity=0.85), circle(34, 40, 13, fill=colour, opacity=0.7)]
    return document(64, 64, s, [radial("pg", 32, 32, 30, [(0, colour), (0.7, colour, 0.75), (1, colour, 0)])],
                    comment)


def confetti():
    return document(24, 14, [rect(1, 1, 22, 12, rx=4, fill="#ffffff")],
                    comment="A confetti strip, white so an emitter's colour tints it.")


def heart():
    return document(40, 40, [path(heart_d(20, 21, 34), fill=P.blush_deep, stroke="#d94f6f", stroke_width=2.5),
                             ellipse(13, 14, 4, 3, fill="#ffffff", opacity=0.8, transform="rotate(-30 13 14)")],
                    comment="A heart.")


def arrow():
    d = "M 20 3 L 37 22 L 27 22 L 27 43 L 13 43 L 13 22 L 3 22 Z"
    return document(40, 46, [path(d, fill="#7fd35a", stroke="#3f8a2e", stroke_width=3, stroke_linejoin="round"),
                             path("M 20 10 L 29 19", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
                                  opacity=0.8)],
                    comment="An up arrow: the upgrade effect.")


def seed():
    return document(22, 32, [path("M 11 2 C 20 8 21 22 11 30 C 1 22 2 8 11 2 Z", fill="#5b4a44", stroke=P.ink,
                                  stroke_width=2),
                             path("M 11 7 C 14 12 14 20 11 25", fill="none", stroke="#f3ece2", stroke_width=2.2,
                                  stroke_linecap="round")],
                    comment="A sunflower seed.")


# --- the board ----------------------------------------------------------------------------

PLACE = 240


def place(kind):
    """A place's floor: a stitched cushion. kind: normal, same (a hamster of the dragged kind
    rests here) or target (letting go here merges)."""
    cushion, rim = P.cushion, P.cushion_rim
    glow = {"normal": None, "same": P.hint_same, "target": P.hint_target}[kind]
    defs = [radial("cu", 96, 84, 170, [(0, tint(cushion, 0.6)), (0.6, cushion), (1, shade(cushion, 0.06))])]
    s = [rect(20, 30, 200, 198, rx=60, fill="#3a2214", opacity=0.22)]
    if glow:
        defs.append(radial("gl", 120, 120, 124, [(0, glow, 0), (0.72, glow, 0.0), (0.86, glow, 0.75), (1, glow, 0)]))
        s.append(rect(2, 2, 236, 236, rx=76, fill="url(#gl)"))
    s.append(rect(18, 18, 204, 204, rx=60, fill="url(#cu)", stroke=glow or rim, stroke_width=10 if glow else 8))
    s.append(rect(36, 36, 168, 168, rx=46, fill="none", stroke=glow or rim, stroke_width=3.5,
                  stroke_dasharray="12 9", stroke_linecap="round", opacity=0.9))
    # Tufted buttons in the corners of the cushion.
    for x, y in ((72, 72), (168, 72), (72, 168), (168, 168)):
        s.append(circle(x, y, 4.5, fill=shade(cushion, 0.12)))
    if kind == "target":
        for x, y, r in ((30, 34, 16), (212, 40, 12), (206, 206, 14), (36, 204, 10)):
            s.append(path(sparkle_d(x, y, r), fill="#ffffff", stroke=glow, stroke_width=1.5))
    return document(PLACE, PLACE, s, defs, f"A board place's floor ({kind}).")


def level_badge():
    """White so that the level colour tints it; its shading is greys the tint darkens."""
    s = [circle(34, 36, 30, fill="#3a2214", opacity=0.18),
         path(poly_d(star_points(32, 32, 31, 27, 12, -90)), fill="#ffffff", stroke="#bdb3a8", stroke_width=2.5,
              stroke_linejoin="round"),
         circle(32, 32, 22, fill="#f4f1ee", stroke="#ffffff", stroke_width=3),
         path("M 16 26 Q 22 14 36 12", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")]
    return document(64, 68, s, comment="The level badge behind a place's level number (tinted by level).")


def run_place(kind):
    """A track slot marker. kind: free / busy, plain or on sawdust."""
    busy = kind.endswith("busy")
    sawdust = kind.startswith("sawdust")
    if sawdust:
        ring, fill, paw = P.wood_dark, P.wood_light if busy else "none", P.wood_dark
    else:
        ring, fill, paw = "#ffffff", P.clay if busy else "none", "#ffffff"
    s = []
    if busy:
        s.append(circle(30, 32, 25, fill="#3a2214", opacity=0.18))
        s.append(circle(30, 30, 25, fill=fill, stroke=ring, stroke_width=4))
    else:
        # The reader's own dashing of this circle differs from one drawing to the next.
        s.append(circle(30, 30, 24, fill=ring, fill_opacity=0.18))
        s.append(dashed(circle_outline(30, 30, 24), "7 5", stroke=ring, stroke_width=4, stroke_linecap="round"))
    op = 1 if busy else 0.55
    s.append(ellipse(30, 35, 9, 7.5, fill=paw, opacity=op))
    for dx, dy in ((-10, -4), (-4, -11), (4, -11), (10, -4)):
        s.append(ellipse(30 + dx, 33 + dy, 3.5, 4.2, fill=paw, opacity=op))
    return document(60, 62, s, comment=f"A track slot marker ({kind.replace('_', ' ')}).")


# --- boxes --------------------------------------------------------------------------------


def box(colour):
    """A present holding a hamster. blue: the everyday box; yellow: an advert's reward."""
    if colour == "blue":
        body, ribbon, emblem = P.box_blue, P.cream, "paw"
    else:
        body, ribbon, emblem = P.box_yellow, P.ribbon_red, "star"
    dark, line = shade(body, 0.22), shade(body, 0.55)
    rline = shade(ribbon, 0.4)
    defs = [linear("bf", 0, 60, 0, 170, [(0, tint(body, 0.25)), (1, body)])]
    s = [path("M 20 70 L 160 70 L 156 158 Q 156 166 148 166 L 32 166 Q 24 166 24 158 Z", fill="url(#bf)",
              stroke=line, stroke_width=4, stroke_linejoin="round"),
         path("M 24 132 L 156 132 L 156 158 Q 156 166 148 166 L 32 166 Q 24 166 24 158 Z", fill=dark, opacity=0.35)]
    # Polka dots on the blue box, a sheen on the yellow one.
    if colour == "blue":
        for x, y in ((44, 92), (136, 92), (44, 146), (136, 146), (70, 118), (112, 118)):
            s.append(circle(x, y, 6, fill="#ffffff", opacity=0.55))
    else:
        s.append(path("M 36 84 L 52 84 L 40 150 L 32 150 Z", fill="#ffffff", opacity=0.35))
    s.append(rect(78, 70, 24, 96, fill=ribbon, stroke=rline, stroke_width=3))
    # The lid, a little wider than the box.
    s.append(rect(10, 50, 160, 28, rx=9, fill=tint(body, 0.15), stroke=line, stroke_width=4))
    s.append(rect(76, 50, 28, 28, fill=ribbon, stroke=rline, stroke_width=3))
    s.append(path("M 20 58 L 70 58", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.6))
    # The bow.
    for side in (-1, 1):
        s.append(path(f"M 90 50 C {90 + side * 20} 18 {90 + side * 50} 22 {90 + side * 44} 42 "
                      f"C {90 + side * 40} 54 {90 + side * 18} 54 90 50 Z", fill=ribbon, stroke=rline,
                      stroke_width=3, stroke_linejoin="round"))
        s.append(path(f"M 90 52 L {90 + side * 14} 70", stroke=rline, stroke_width=3))
    s.append(ellipse(90, 48, 11, 9, fill=tint(ribbon, 0.2), stroke=rline, stroke_width=3))
    # Emblem on the front.
    if emblem == "paw":
        cx, cy = 130, 116
        s.append(ellipse(cx, cy + 5, 8, 6.5, fill="#ffffff", opacity=0.9))
        for dx, dy in ((-8.5, -3.5), (-3, -9), (3, -9), (8.5, -3.5)):
            s.append(ellipse(cx + dx, cy + dy, 3, 3.6, fill="#ffffff", opacity=0.9))
    else:
        s.append(path(poly_d(star_points(132, 112, 14, 6)), fill="#ffffff", stroke=P.gold_line, stroke_width=2,
                      stroke_linejoin="round"))
        s.append(path(sparkle_d(150, 40, 9), fill="#ffffff"))
        s.append(path(sparkle_d(26, 36, 6), fill="#ffffff"))
    return document(180, 170, s, defs, f"The {colour} box.")


def box_shadow():
    return document(160, 40, [ellipse(80, 20, 76, 16, fill="url(#bs)")],
                    [radial("bs", 80, 20, 76, [(0, "#3a2214", 0.32), (0.7, "#3a2214", 0.2), (1, "#3a2214", 0)])],
                    "The shadow under a box, which shrinks while the box falls.")


# --- the tutorial finger --------------------------------------------------------------------

FINGER_K = 0.68  # the hand is drawn in a 200 x 180 frame, shown at this size
FINGER_W, FINGER_H = 200 * FINGER_K, 180 * FINGER_K
FINGER_TIP = (46, 40)


def finger(pressed=False):
    """A pointing hand whose fingertip is at FINGER_TIP; the atlas pivot sits there."""
    fx, fy = FINGER_TIP
    glove, line, cuff = "#fffaf2", P.ink, "#8cc8f0"
    hand = [
        # Index finger pointing straight up from the fist (rotated as a whole below).
        rect(fx - 15, fy - 2, 30, 86, rx=15, fill=glove, stroke=line, stroke_width=4.5),
        # The fist with the other fingers curled.
        path(f"M {fx - 16} {fy + 62} C {fx - 20} {fy + 120} {fx + 8} {fy + 140} {fx + 44} {fy + 136} "
             f"C {fx + 78} {fy + 132} {fx + 86} {fy + 96} {fx + 78} {fy + 70} "
             f"C {fx + 72} {fy + 54} {fx + 40} {fy + 56} {fx + 14} {fy + 62} Z", fill=glove, stroke=line,
             stroke_width=4.5, stroke_linejoin="round"),
        path(f"M {fx + 16} {fy + 70} Q {fx + 30} {fy + 64} {fx + 42} {fy + 72} M {fx + 18} {fy + 92} "
             f"Q {fx + 36} {fy + 84} {fx + 52} {fy + 94} M {fx + 22} {fy + 112} Q {fx + 40} {fy + 106} {fx + 56} {fy + 114}",
             fill="none", stroke=line, stroke_width=3.5, stroke_linecap="round", opacity=0.7),
        # Thumb along the side.
        path(f"M {fx - 16} {fy + 84} C {fx - 36} {fy + 78} {fx - 40} {fy + 98} {fx - 20} {fy + 106}", fill=glove,
             stroke=line, stroke_width=4.5, stroke_linecap="round"),
        # The cuff.
        path(f"M {fx + 8} {fy + 140} L {fx + 80} {fy + 132} L {fx + 86} {fy + 160} L {fx + 12} {fy + 168} Z",
             fill=cuff, stroke=line, stroke_width=4.5, stroke_linejoin="round"),
        path(f"M {fx + 4} {fy + 8} Q {fx + 4} {fy + 20} {fx + 4} {fy + 34}", stroke="#ffffff", stroke_width=4,
             stroke_linecap="round"),
    ]
    s = []
    if pressed:
        s += [circle(fx, fy, 26, fill="none", stroke="#ffffff", stroke_width=5, stroke_opacity=0.9),
              circle(fx, fy, 38, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.5),
              circle(fx, fy, 14, fill="#ffffff", opacity=0.35)]
    tilt = -24
    push = 6 if pressed else 0
    s.append(group(hand, transform=f"rotate({tilt} {fx} {fy}) translate(0 {push})"))
    s = [group(s, transform=f"scale({FINGER_K})")]
    return document(FINGER_W, FINGER_H, s,
                    comment="The tutorial's pointing hand" + (", pressing" if pressed else "") +
                    "; the atlas pivot is the fingertip.")


def finger_pivot():
    return [round(FINGER_TIP[0] * FINGER_K / FINGER_W, 4), round(1 - FINGER_TIP[1] * FINGER_K / FINGER_H, 4)]


_ = (math, group)
