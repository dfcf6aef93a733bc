"""Pictures of the two celebration popups: the rays behind a level badge or a new hamster, the
three level badges (one per tier of levels), the share button's icon and the blue title ribbon.
Each function returns a whole SVG document."""

import math

from .palette import P
from .svg import circle, document, linear, path, poly_d, radial, rect, shade, sparkle_d, star_points
from .ui import ribbon

# The badges' face, where the game writes the level: its middle and radius in the 400 x 400
# picture. The popup's level text sits on it.
FACE = (200, 190, 92)


def rays():
    """Sixteen soft golden rays around a warm glow, fading out to nothing at the rim."""
    c, r = 200, 198
    defs = [radial("rg", c, c, r, [(0, "#fff8d0", 0.95), (0.3, "#ffe28a", 0.7), (0.75, P.gold, 0.22),
                                   (1, P.gold, 0)]),
            radial("rc", c, c, 130, [(0, "#fffbe8", 0.9), (0.5, "#fff0b0", 0.45), (1, "#fff0b0", 0)])]
    s = []
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        half = 0.11 if i % 2 == 0 else 0.06  # long wide rays between short thin ones
        reach = r if i % 2 == 0 else r * 0.78
        p1 = (c + reach * math.cos(a - half), c + reach * math.sin(a - half))
        p2 = (c + reach * math.cos(a + half), c + reach * math.sin(a + half))
        s.append(path(f"M {c} {c} L {p1[0]:.1f} {p1[1]:.1f} L {p2[0]:.1f} {p2[1]:.1f} Z", fill="url(#rg)"))
    s.append(circle(c, c, 130, fill="url(#rc)"))
    return document(400, 400, s, defs, "Soft golden rays behind a level badge or a new hamster; the popups "
                    "pulse two of them against each other.")


def _tail(x0, y0, x1, y1, w, colour, deep):
    """A ribbon tail hanging from (x0, y0) to (x1, y1) with a notched end."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy * w / 2, ux * w / 2
    notch = (x1 - ux * w * 0.45, y1 - uy * w * 0.45)
    pts = [(x0 + px, y0 + py), (x1 + px, y1 + py), notch, (x1 - px, y1 - py), (x0 - px, y0 - py)]
    fold = [(x0 + px * 0.2, y0 + py * 0.2), (x1 + px * 0.2, y1 + py * 0.2), notch]
    return [path(poly_d([(x + 4, y + 6) for x, y in pts]), fill=P.shadow, opacity=0.22),
            path(poly_d(pts), fill=colour, stroke=P.ink, stroke_width=4, stroke_linejoin="round"),
            path(poly_d(fold), fill=deep, opacity=0.55)]


def _scallops(cx, cy, r, bumps, depth, steps=8):
    pts = []
    for i in range(bumps * steps):
        a = 2 * math.pi * i / (bumps * steps)
        rr = r + depth * math.cos(a * bumps)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _leaf(x, y, angle, size, colour=P.leaf):
    """A leaf pointing along angle (degrees), its stem at (x, y)."""
    a = math.radians(angle)
    tip = (x + size * math.cos(a), y + size * math.sin(a))
    n = (-math.sin(a) * size * 0.32, math.cos(a) * size * 0.32)
    mid = (x + size * 0.5 * math.cos(a), y + size * 0.5 * math.sin(a))
    d = (f"M {x:.1f} {y:.1f} Q {mid[0] + n[0]:.1f} {mid[1] + n[1]:.1f} {tip[0]:.1f} {tip[1]:.1f} "
         f"Q {mid[0] - n[0]:.1f} {mid[1] - n[1]:.1f} {x:.1f} {y:.1f} Z")
    return [path(d, fill=colour, stroke=P.ink, stroke_width=3, stroke_linejoin="round"),
            path(f"M {x:.1f} {y:.1f} L {mid[0]:.1f} {mid[1]:.1f}", stroke=shade(colour, 0.3), stroke_width=2,
                 stroke_linecap="round")]


def _laurel(cx, cy, r, side):
    """A sprig of leaves climbing round a circle from its foot; side -1 is the left one. Each
    leaf leans out of the circle, so the sprig shows beside the medal it frames."""
    out = []
    for i in range(6):
        a = math.radians(90 - side * (28 + i * 23))
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        along = math.degrees(a) - side * 90  # the way round the circle, upwards
        out += _leaf(x, y, along - side * 55, 54 - i * 3, P.leaf if i % 2 == 0 else P.grass_shade)
    return out


def _face(face_top, face_deep, gid):
    cx, cy, r = FACE
    return ([radial(gid, cx - 30, cy - 36, r * 1.25, [(0, face_top), (0.65, shade(face_top, 0.05)), (1, face_deep)])],
            [circle(cx, cy, r, fill=f"url(#{gid})", stroke=P.ink, stroke_width=5),
             path(f"M {cx - 62} {cy - 30} Q {cx - 48} {cy - 70} {cx - 6} {cy - 80}", fill="none", stroke="#ffffff",
                  stroke_width=9, stroke_linecap="round", opacity=0.45)])


def badge_leaf():
    """Levels 2 to 10: a copper rosette in a laurel with red tails and a sky-blue face."""
    cx, cy, _ = FACE
    defs = [radial("bl", cx - 40, cy - 50, 190, [(0, "#ffe0b8"), (0.5, "#e69b5e"), (1, "#b5672f")])]
    s = _tail(170, 260, 118, 392, 70, P.ribbon_red, shade(P.ribbon_red, 0.3))
    s += _tail(230, 260, 282, 392, 70, P.ribbon_red, shade(P.ribbon_red, 0.3))
    ring = _scallops(cx, cy, 140, 22, 7)
    s += [path(poly_d([(x + 4, y + 7) for x, y in ring]), fill=P.shadow, opacity=0.25),
          path(poly_d(ring), fill="url(#bl)", stroke="#7d4420", stroke_width=4.5, stroke_linejoin="round")]
    s += _laurel(cx, cy, 138, -1) + _laurel(cx, cy, 138, 1)
    s += [circle(cx, cy, 112, fill="#d58a4c", stroke="#7d4420", stroke_width=4),
          circle(cx, cy, 106, fill="none", stroke="#ffe6c4", stroke_width=4, opacity=0.7)]
    d, f = _face("#9ad8f6", "#3a7cb8", "bf")
    s += f + [path(sparkle_d(82, 78, 22, 0.22), fill="#ffffff"), path(sparkle_d(318, 112, 14, 0.22), fill="#ffffff")]
    return document(400, 400, s, defs + d, "The level-up badge of levels 2 to 10: a copper rosette in a laurel; "
                    f"the level reads in white on its face (middle {cx}, {cy}).")


def badge_star():
    """Levels 11 and 12: an eight-pointed silver star with blue tails and a violet face."""
    cx, cy, _ = FACE
    blue, blue_deep = "#5aa6e6", "#2f6fae"
    defs = [linear("bs", 80, 40, 320, 340, [(0, "#ffffff"), (0.45, "#dfe6ee"), (1, "#94a3b8")]),
            radial("bsr", cx - 30, cy - 40, 150, [(0, "#ffffff"), (0.6, "#e2e8f0"), (1, "#a9b6c6")])]
    s = _tail(168, 262, 112, 392, 72, blue, blue_deep) + _tail(232, 262, 288, 392, 72, blue, blue_deep)
    star = star_points(cx, cy, 168, 118, 8, -90)
    s += [path(poly_d([(x + 5, y + 8) for x, y in star]), fill=P.shadow, opacity=0.25),
          path(poly_d(star), fill="url(#bs)", stroke="#5d6878", stroke_width=4.5, stroke_linejoin="round")]
    for i in range(8):
        a = math.radians(-90 + i * 45)
        s.append(path(f"M {cx} {cy} L {cx + 160 * math.cos(a):.1f} {cy + 160 * math.sin(a):.1f}",
                      stroke="#ffffff", stroke_width=3, opacity=0.5))
    s += [circle(cx, cy, 112, fill="url(#bsr)", stroke="#5d6878", stroke_width=4.5),
          circle(cx, cy, 102, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.8)]
    d, f = _face("#b9a4f4", "#5d45b0", "bf")
    s += f
    s += [path(sparkle_d(x, y, r, 0.2), fill="#ffffff") for x, y, r in ((70, 70, 26), (334, 96, 18), (342, 262, 14))]
    return document(400, 400, s, defs + d, "The level-up badge of levels 11 and 12: an eight-pointed silver star; "
                    f"the level reads in white on its face (middle {cx}, {cy}).")


def _crown(cx, top, w, h):
    """A gold crown standing on y = top + h, three points with gems."""
    x0, x1, base = cx - w / 2, cx + w / 2, top + h
    pts = [(x0, base), (x0 - 6, top + h * 0.25), (cx - w * 0.25, top + h * 0.55), (cx, top),
           (cx + w * 0.25, top + h * 0.55), (x1 + 6, top + h * 0.25), (x1, base)]
    defs = [linear("cr", 0, top, 0, base, [(0, "#fff3a8"), (0.5, P.gold), (1, P.gold_deep)])]
    s = [path(poly_d([(x + 4, y + 6) for x, y in pts]), fill=P.shadow, opacity=0.25),
         path(poly_d(pts), fill="url(#cr)", stroke=P.gold_line, stroke_width=4.5, stroke_linejoin="round"),
         rect(x0 - 4, base - 16, w + 8, 22, rx=8, fill=P.gold_deep, stroke=P.gold_line, stroke_width=4)]
    for x, y, r, c in ((cx, top + 2, 11, P.curb_red), (x0 - 6, top + h * 0.25, 9, P.sky),
                       (x1 + 6, top + h * 0.25, 9, P.sky)):
        s += [circle(x, y, r, fill=c, stroke=P.ink, stroke_width=3), circle(x - r * 0.35, y - r * 0.35, r * 0.3,
                                                                           fill="#ffffff", opacity=0.8)]
    for x in (cx - w * 0.3, cx, cx + w * 0.3):
        s.append(circle(x, base - 5, 5, fill=P.curb_red, stroke=P.gold_line, stroke_width=2))
    return defs, s


def badge_crown():
    """Level 1 and 13 on: a gold sunburst medal under a crown, violet tails, a ruby face."""
    cx, cy, _ = FACE
    violet, violet_deep = "#9a6ad8", "#5f3a9a"
    defs = [radial("bc", cx - 40, cy - 50, 200, [(0, "#fff6c0"), (0.5, P.gold), (1, P.gold_deep)]),
            radial("bcr", cx, cy, 175, [(0, "#fff6c0"), (0.7, P.gold), (1, P.gold_deep)])]
    s = _tail(166, 264, 106, 394, 74, violet, violet_deep) + _tail(234, 264, 294, 394, 74, violet, violet_deep)
    burst = star_points(cx, cy, 172, 142, 18, -90)
    s += [path(poly_d([(x + 5, y + 8) for x, y in burst]), fill=P.shadow, opacity=0.25),
          path(poly_d(burst), fill="url(#bcr)", stroke=P.gold_line, stroke_width=4, stroke_linejoin="round")]
    ring = _scallops(cx, cy, 128, 24, 6)
    s += [path(poly_d(ring), fill="url(#bc)", stroke=P.gold_line, stroke_width=4.5, stroke_linejoin="round"),
          circle(cx, cy, 106, fill=P.gold_deep, stroke=P.gold_line, stroke_width=4),
          circle(cx, cy, 99, fill="none", stroke="#fff3a8", stroke_width=4, opacity=0.8)]
    d, f = _face("#ff8f8f", "#b8323f", "bf")
    s += f
    cd, cs = _crown(cx, 6, 150, 92)
    s += cs
    s += [path(sparkle_d(x, y, r, 0.2), fill="#ffffff") for x, y, r in
          ((58, 96, 26), (346, 70, 22), (350, 280, 16), (44, 268, 14))]
    return document(400, 400, s, defs + d + cd, "The level-up badge of level 1 and from 13 on: a gold medal under "
                    f"a crown; the level reads in white on its face (middle {cx}, {cy}).")


def icon_share():
    """An arrow curving up and out of an open tray: the share button."""
    s = [path("M 14 48 L 14 84 Q 14 90 20 90 L 80 90 Q 86 90 86 84 L 86 48", fill="none", stroke=P.ink,
              stroke_width=14, stroke_linecap="round", stroke_linejoin="round"),
         path("M 14 48 L 14 84 Q 14 90 20 90 L 80 90 Q 86 90 86 84 L 86 48", fill="none", stroke=P.cream,
              stroke_width=6, stroke_linecap="round", stroke_linejoin="round"),
         path("M 34 66 Q 34 34 64 30", fill="none", stroke=P.ink, stroke_width=16, stroke_linecap="round"),
         path("M 34 66 Q 34 34 64 30", fill="none", stroke=P.cream, stroke_width=8, stroke_linecap="round"),
         path("M 58 12 L 84 30 L 58 48 Z", fill=P.cream, stroke=P.ink, stroke_width=5, stroke_linejoin="round")]
    return document(100, 100, s, comment="Icon_Share: an arrow out of a tray, on the share button.")


def pictures():
    """(file name, svg text) of the celebrations' pictures."""
    return [("Rays", rays()), ("LevelUp_Badge_Leaf", badge_leaf()), ("LevelUp_Badge_Star", badge_star()),
            ("LevelUp_Badge_Crown", badge_crown()), ("Icon_Share", icon_share()),
            ("Ribbon_Blue", ribbon("#4f9fd8", "The new hamster's title ribbon, nine-sliced 96 left and right, 40 top "
                                   "and bottom."))]
