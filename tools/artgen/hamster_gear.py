"""Accessories of the hamster kinds, each drawn for the front view (220 x 220, head top at
(110, 60)) and the top view (140 x 170, nose up, head at (70, 40)).

Every item is a function (k, gid) -> {layer: [svg elements]}, with "defs" for gradients. Front
layers, back to front: aura, back, neck, held, face, head, fx. Top layers: aura, under, over, head.
"""

import math

from .svg import (INK, circle, circle_outline, clip, dashed, ellipse, ellipse_poly, heart_d, linear, mix,
                  path, poly_d, radial, rect, shade, sparkle_d, star_points, tint)
from .hamster_body import BODY_POLY, EYES, TOP_POLY
from .palette import P

GOLD, GOLD_DEEP, GOLD_LINE = P.gold, P.gold_deep, P.gold_line
RUBY, SAPPHIRE, EMERALD, PEARL = "#ef4f6a", "#4f8ff0", "#43c48a", "#fff6ea"


def _gold_defs(gid, x1, y1, x2, y2):
    return linear(gid, x1, y1, x2, y2, [(0, "#fff0a8"), (0.45, GOLD), (1, GOLD_DEEP)])


def _expanded(poly, cx, cy, k):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in poly]


BODY_OUTER = _expanded(BODY_POLY, 110, 132, 1.025)  # the body plus its outline
TOP_OUTER = _expanded(TOP_POLY, 70, 90, 1.03)


def _band(y0, y1, within, dip=0.0, steps=24, x0=0, x1=220):
    """A band across the body between y0 and y1, sagging by `dip` in the middle."""
    top = [(x0 + (x1 - x0) * i / steps, y0 + dip * math.sin(math.pi * i / steps)) for i in range(steps + 1)]
    bottom = [(x1 - (x1 - x0) * i / steps, y1 + dip * math.sin(math.pi * i / steps)) for i in range(steps + 1)]
    return clip(top + bottom, within)


# --- small things for the head ---------------------------------------------------------------


def seed(k, g):
    s = [path("M 110 146 C 121 152 122 168 110 180 C 98 168 99 152 110 146 Z", fill="#5b4a44",
              stroke=INK, stroke_width=2.5, transform="rotate(14 110 163)"),
         path("M 110 151 C 114 158 114 168 110 175", fill="none", stroke="#f3ece2",
              stroke_width=3, stroke_linecap="round", transform="rotate(14 110 163)")]
    return {"held": s}


def sprout(k, g):
    leaf = "#7fcf5a"
    s = [path("M 110 64 C 109 54 111 46 112 38", fill="none", stroke="#5a9a3a", stroke_width=4,
              stroke_linecap="round"),
         path("M 112 42 C 100 30 86 34 84 40 C 94 48 106 48 112 42 Z", fill=leaf, stroke="#4f8a34",
              stroke_width=2.5),
         path("M 112 40 C 122 24 138 26 140 32 C 132 42 120 44 112 40 Z", fill=leaf, stroke="#4f8a34",
              stroke_width=2.5)]
    t = [path("M 70 50 C 58 40 48 44 48 48 C 56 56 66 54 70 50 Z", fill=leaf, stroke="#4f8a34", stroke_width=2),
         path("M 70 50 C 82 40 92 44 92 48 C 84 56 74 54 70 50 Z", fill=leaf, stroke="#4f8a34", stroke_width=2),
         circle(70, 50, 3, fill="#5a9a3a")]
    return {"head": s, "top_head": t}


def _bow(cx, cy, size, colour, rot=0):
    line = shade(colour, 0.45)
    s = size
    return [path(f"M {cx} {cy} C {cx - s * 0.6} {cy - s * 0.8} {cx - s * 1.25} {cy - s * 0.45} "
                 f"{cx - s * 1.1} {cy + s * 0.1} C {cx - s} {cy + s * 0.6} {cx - s * 0.4} {cy + s * 0.5} {cx} {cy} Z",
                 fill=colour, stroke=line, stroke_width=2.5, transform=f"rotate({rot} {cx} {cy})"),
            path(f"M {cx} {cy} C {cx + s * 0.6} {cy - s * 0.8} {cx + s * 1.25} {cy - s * 0.45} "
                 f"{cx + s * 1.1} {cy + s * 0.1} C {cx + s} {cy + s * 0.6} {cx + s * 0.4} {cy + s * 0.5} {cx} {cy} Z",
                 fill=colour, stroke=line, stroke_width=2.5, transform=f"rotate({rot} {cx} {cy})"),
            circle(cx, cy, s * 0.28, fill=tint(colour, 0.25), stroke=line, stroke_width=2.2)]


def bow(k, g):
    c = k.get("bow", "#ff8fab")
    return {"head": _bow(150, 66, 20, c, 20), "top_head": _bow(94, 50, 13, c, 10)}


def _daisy(cx, cy, r, petal="#ffffff", heart="#ffcf4a"):
    out = []
    for i in range(6):
        a = i * 60
        out.append(ellipse(cx, cy - r * 0.62, r * 0.36, r * 0.55, fill=petal, stroke="#e7c9a8",
                           stroke_width=1.5, transform=f"rotate({a} {cx} {cy})"))
    out.append(circle(cx, cy, r * 0.38, fill=heart, stroke="#d79a2a", stroke_width=1.5))
    return out


def flower(k, g):
    return {"head": _daisy(70, 66, 20), "top_head": _daisy(46, 50, 13)}


def wreath(k, g):
    cols = ["#ff9fb8", "#ffffff", "#ffd36a", "#b9a6ff", "#ff9fb8"]
    s, t = [], []
    s.append(path("M 66 80 Q 110 46 154 80", fill="none", stroke="#6fb552", stroke_width=6,
                  stroke_linecap="round"))
    for i, c in enumerate(cols):
        u = i / (len(cols) - 1)
        x = 66 + 88 * u
        y = 80 - 4 * 34 * u * (1 - u) * 1.0 - 0
        s.append(ellipse(x - 9, y + 4, 7, 4, fill="#7fcf5a", transform=f"rotate(-30 {x - 9} {y + 4})"))
        s += _daisy(x, y, 13, c, "#ffe27a" if c != "#ffd36a" else "#ff9f4a")
    for i, c in enumerate(cols):
        a = math.radians(200 + 140 * i / (len(cols) - 1))
        x, y = 70 + 30 * math.cos(a), 50 + 22 * math.sin(a) + 8
        t += _daisy(x, y, 9, c, "#ffe27a")
    return {"head": s, "top_head": t}


def glasses(k, g):
    rim = k.get("rim", "#8a4f2a")
    s = []
    for x, y in EYES:
        s.append(circle(x, y, 16, fill="#ffffff", fill_opacity=0.22, stroke=rim, stroke_width=3.5))
    s.append(path(f"M {EYES[0][0] + 16} {EYES[0][1] - 2} Q 110 {EYES[0][1] - 8} {EYES[1][0] - 16} {EYES[1][1] - 2}",
                  fill="none", stroke=rim, stroke_width=3.5))
    t = [circle(48, 33, 9, fill="#ffffff", fill_opacity=0.25, stroke=rim, stroke_width=2.5),
         circle(92, 33, 9, fill="#ffffff", fill_opacity=0.25, stroke=rim, stroke_width=2.5),
         path("M 57 31 Q 70 27 83 31", fill="none", stroke=rim, stroke_width=2.5)]
    return {"face": s, "top_head": t}


def beanie(k, g):
    c = k.get("hat", "#e86a5a")
    c2 = tint(c, 0.55)
    line = shade(c, 0.45)
    s = [path("M 70 84 C 70 44 150 44 150 84 Z", fill=c, stroke=line, stroke_width=3),
         path("M 90 52 L 88 80 M 110 46 L 110 80 M 130 52 L 132 80", stroke=shade(c, 0.2),
              stroke_width=2.5, stroke_linecap="round", opacity=0.6),
         rect(64, 74, 92, 16, rx=8, fill=c2, stroke=line, stroke_width=3),
         circle(110, 40, 12, fill=c2, stroke=line, stroke_width=3)]
    t = [circle(70, 48, 26, fill=c, stroke=line, stroke_width=2.5),
         path("M 70 22 L 70 74 M 44 48 L 96 48", stroke=shade(c, 0.2), stroke_width=2, opacity=0.5),
         circle(70, 48, 9, fill=c2, stroke=line, stroke_width=2.5)]
    return {"head": s, "top_head": t}


def party_hat(k, g):
    c = k.get("hat", "#7fb8ef")
    line = shade(c, 0.45)
    s = [path("M 88 70 L 118 10 L 134 68 Q 112 76 88 70 Z", fill=c, stroke=line, stroke_width=3,
              stroke_linejoin="round"),
         path("M 98 50 L 126 46 M 106 32 L 121 30", stroke="#ffffff", stroke_width=6, opacity=0.85,
              stroke_linecap="round"),
         circle(118, 10, 8, fill="#ffd24a", stroke=GOLD_LINE, stroke_width=2.5)]
    for x, y, col in ((96, 62, "#ff8fab"), (124, 58, "#ffd24a"), (112, 22, "#ff8fab")):
        s.append(circle(x, y, 3.2, fill=col))
    t = [circle(70, 48, 17, fill=c, stroke=line, stroke_width=2.5)]
    for i in range(6):
        a = math.radians(i * 60)
        t.append(path(f"M 70 48 L {70 + 17 * math.cos(a):.1f} {48 + 17 * math.sin(a):.1f}",
                      stroke="#ffffff", stroke_width=3, opacity=0.8))
    t.append(circle(70, 48, 6, fill="#ffd24a", stroke=GOLD_LINE, stroke_width=2))
    return {"head": s, "top_head": t}


def bow_tie(k, g):
    c = k.get("tie", "#e8505b")
    line = shade(c, 0.45)
    s = [path("M 110 150 L 88 140 Q 84 150 88 160 Z", fill=c, stroke=line, stroke_width=2.5, stroke_linejoin="round"),
         path("M 110 150 L 132 140 Q 136 150 132 160 Z", fill=c, stroke=line, stroke_width=2.5, stroke_linejoin="round"),
         rect(104, 144, 12, 12, rx=4, fill=tint(c, 0.2), stroke=line, stroke_width=2.5)]
    for x, y in ((94, 147), (95, 154), (126, 147), (125, 154)):
        s.append(circle(x, y, 1.8, fill="#ffffff", opacity=0.85))
    return {"neck": s}


def _neck_band(c, y0, y1, dip, dots=None, line=None):
    line = line or shade(c, 0.45)
    pts = _band(y0, y1, BODY_OUTER, dip)
    s = [path(poly_d(pts), fill=c, stroke=line, stroke_width=3, stroke_linejoin="round")]
    if dots:
        for x in range(52, 172, 16):
            y = (y0 + y1) / 2 + dip * math.sin(math.pi * x / 220)
            s.append(circle(x, y, 2.4, fill=dots, opacity=0.9))
    return s


def _top_band(c, y0, y1, line=None):
    line = line or shade(c, 0.45)
    pts = clip([(0, y0), (140, y0), (140, y1), (0, y1)], TOP_OUTER)
    return [path(poly_d(pts), fill=c, stroke=line, stroke_width=2.5, stroke_linejoin="round")]


def bandana(k, g):
    c = k.get("scarf", "#e8505b")
    line = shade(c, 0.45)
    s = _neck_band(c, 144, 156, 6)
    s.append(path("M 86 152 L 134 152 L 110 184 Z", fill=c, stroke=line, stroke_width=3,
                  stroke_linejoin="round"))
    for x, y in ((100, 160), (118, 160), (110, 171), (70, 152), (150, 152)):
        s.append(circle(x, y, 2.6, fill="#ffffff", opacity=0.9))
    t = _top_band(c, 64, 74)
    t.append(path("M 62 74 L 78 74 L 70 92 Z", fill=c, stroke=line, stroke_width=2.5))
    return {"neck": s, "top_over": t}


def scarf(k, g):
    c = k.get("scarf", "#f2d36b")
    c2 = k.get("scarf2", "#e8505b")
    line = shade(c, 0.5)
    s = _neck_band(c, 142, 158, 6)
    for x in range(56, 170, 18):
        s.append(path(f"M {x} 145 L {x + 5} 160", stroke=c2, stroke_width=5, opacity=0.9))
    s.append(path("M 140 154 C 150 166 148 180 152 192 L 136 194 C 134 182 132 170 128 158 Z",
                  fill=c, stroke=line, stroke_width=3, stroke_linejoin="round"))
    s.append(path("M 136 172 L 150 170 M 137 184 L 151 182", stroke=c2, stroke_width=5))
    t = _top_band(c, 62, 76, line)
    t.append(path("M 94 70 C 112 86 110 110 118 124 L 106 128 C 100 110 98 92 86 76 Z", fill=c,
                  stroke=line, stroke_width=2.5))
    t.append(path("M 100 96 L 110 92 M 104 110 L 114 106", stroke=c2, stroke_width=4))
    return {"neck": s, "top_over": t}


def long_scarf(k, g):
    c = k.get("scarf", "#fffaf0")
    line = "#c9b9a6"
    s = _neck_band(c, 142, 158, 6, line=line)
    s.append(path("M 150 150 C 172 146 190 156 206 150 C 198 162 186 168 170 166 C 162 165 154 160 146 158 Z",
                  fill=c, stroke=line, stroke_width=3, stroke_linejoin="round"))
    t = _top_band(c, 62, 76, line)
    t.append(path("M 100 70 C 116 96 104 128 118 160 L 104 162 C 92 132 100 100 86 76 Z", fill=c,
                  stroke=line, stroke_width=2.5))
    return {"neck": s, "top_over": t}


def neckerchief(k, g):
    navy = "#3f5fa8"
    s = [path("M 58 142 Q 110 160 162 142 L 140 176 L 110 158 L 80 176 Z", fill=navy,
              stroke="#2b3f70", stroke_width=3, stroke_linejoin="round"),
         path("M 66 147 Q 110 163 154 147", fill="none", stroke="#ffffff", stroke_width=3),
         path("M 104 156 L 116 156 L 110 170 Z", fill="#e8505b", stroke="#a23a3f", stroke_width=2)]
    t = _top_band(navy, 62, 74, "#2b3f70")
    t.append(path("M 40 74 L 100 74 L 70 100 Z", fill=navy, stroke="#2b3f70", stroke_width=2.5))
    t.append(path("M 48 78 L 92 78", stroke="#ffffff", stroke_width=2.5))
    return {"neck": s, "top_over": t}


def chef_hat(k, g):
    line = "#c9b9a6"
    s = [circle(86, 40, 17, fill="#ffffff", stroke=line, stroke_width=3),
         circle(134, 40, 17, fill="#ffffff", stroke=line, stroke_width=3),
         circle(110, 30, 22, fill="#ffffff", stroke=line, stroke_width=3),
         rect(84, 40, 52, 14, fill="#ffffff"),
         rect(82, 50, 56, 20, rx=5, fill="#fffaf0", stroke=line, stroke_width=3),
         path("M 96 52 L 96 68 M 110 52 L 110 68 M 124 52 L 124 68", stroke="#eadccb", stroke_width=2)]
    t = [circle(70, 48, 26, fill="#ffffff", stroke=line, stroke_width=2.5),
         circle(60, 42, 10, fill="#fffaf4", stroke="#e4d8c8", stroke_width=1.5),
         circle(80, 44, 10, fill="#fffaf4", stroke="#e4d8c8", stroke_width=1.5),
         circle(70, 56, 10, fill="#fffaf4", stroke="#e4d8c8", stroke_width=1.5)]
    return {"head": s, "top_head": t}


def cookie(k, g):
    s = [circle(110, 160, 15, fill="#e2a55e", stroke="#9a6232", stroke_width=2.5)]
    for x, y in ((104, 155), (115, 158), (108, 166), (117, 166)):
        s.append(circle(x, y, 2.6, fill="#6b3f24"))
    return {"held": s}


def sailor_cap(k, g):
    navy, line = "#3f5fa8", "#2b3f70"
    s = [ellipse(110, 52, 40, 14, fill="#ffffff", stroke="#c9b9a6", stroke_width=3),
         path("M 76 56 L 144 56 L 140 70 Q 110 76 80 70 Z", fill=navy, stroke=line, stroke_width=3,
              stroke_linejoin="round"),
         circle(110, 63, 4.5, fill=GOLD, stroke=GOLD_LINE, stroke_width=1.8)]
    t = [circle(70, 48, 25, fill="#ffffff", stroke="#c9b9a6", stroke_width=2.5),
         circle(70, 48, 18, fill="none", stroke=navy, stroke_width=5),
         circle(70, 48, 4, fill=navy)]
    return {"head": s, "top_head": t}


def headphones(k, g):
    band, cup = "#4b3f66", k.get("cup", "#6fd6c2")
    s = [path("M 52 104 C 46 38 174 38 168 104", fill="none", stroke=band, stroke_width=9,
              stroke_linecap="round"),
         rect(38, 88, 26, 38, rx=11, fill=band),
         rect(156, 88, 26, 38, rx=11, fill=band),
         rect(42, 92, 18, 30, rx=8, fill=cup),
         rect(160, 92, 18, 30, rx=8, fill=cup),
         path(poly_d(star_points(170, 107, 6, 2.6)), fill="#ffffff")]
    t = [path("M 22 44 C 30 28 110 28 118 44", fill="none", stroke=band, stroke_width=7, stroke_linecap="round"),
         rect(12, 34, 14, 24, rx=6, fill=band), rect(114, 34, 14, 24, rx=6, fill=band),
         rect(14, 38, 8, 16, rx=4, fill=cup), rect(118, 38, 8, 16, rx=4, fill=cup)]
    return {"head": s, "top_head": t}


def goggles(k, g):
    strap, brass = "#7a4a2a", "#d9a441"
    pts = _band(80, 90, BODY_OUTER, -6)
    s = [path(poly_d(pts), fill=strap)]
    for x in (90, 130):
        s += [circle(x, 84, 16, fill=brass, stroke=GOLD_LINE, stroke_width=3),
              circle(x, 84, 10.5, fill="#9fd8f0", stroke="#6b8fa6", stroke_width=2),
              path(f"M {x - 6} {80} Q {x - 3} {76} {x + 2} {77}", fill="none", stroke="#ffffff",
                   stroke_width=2.5, stroke_linecap="round")]
    t = _top_band(strap, 40, 46, strap)
    for x in (58, 82):
        t += [circle(x, 44, 9, fill=brass, stroke=GOLD_LINE, stroke_width=2),
              circle(x, 44, 5.5, fill="#9fd8f0")]
    return {"head": s, "top_head": t}


def wizard_hat(k, g):
    c = k.get("hat", "#5b4aa8")
    line = shade(c, 0.5)
    s = [ellipse(110, 70, 58, 13, fill=c, stroke=line, stroke_width=3),
         path("M 80 68 C 92 40 104 18 136 2 C 126 22 132 46 140 68 Q 110 76 80 68 Z", fill=c,
              stroke=line, stroke_width=3, stroke_linejoin="round"),
         path("M 82 62 Q 110 70 139 62 L 140 68 Q 110 76 80 68 Z", fill=GOLD, stroke=GOLD_LINE,
              stroke_width=2)]
    for x, y, r in ((104, 44, 6), (124, 30, 4.5), (118, 54, 3.5)):
        s.append(path(poly_d(star_points(x, y, r, r * 0.45)), fill=GOLD))
    t = [circle(70, 48, 30, fill=c, stroke=line, stroke_width=2.5),
         circle(70, 48, 18, fill=shade(c, 0.15), stroke=GOLD, stroke_width=3),
         path(poly_d(star_points(70, 48, 8, 3.5)), fill=GOLD)]
    return {"head": s, "top_head": t}


def star_wand(k, g):
    s = [path("M 120 172 L 166 110", stroke="#8a5a32", stroke_width=5, stroke_linecap="round"),
         path(poly_d(star_points(170, 104, 15, 7)), fill=GOLD, stroke=GOLD_LINE, stroke_width=2.5,
              stroke_linejoin="round"),
         path(sparkle_d(192, 94, 6), fill="#ffffff"),
         path(sparkle_d(186, 126, 4), fill="#fff3b0")]
    return {"held": s}


def viking_helmet(k, g):
    steel, rim = "#b9c3cf", "#c98a4b"
    s = [path("M 48 62 C 36 52 32 34 40 20 C 46 38 58 46 74 52 Z", fill="#fff4e0", stroke="#b69a7a",
              stroke_width=3, stroke_linejoin="round"),
         path("M 172 62 C 184 52 188 34 180 20 C 174 38 162 46 146 52 Z", fill="#fff4e0",
              stroke="#b69a7a", stroke_width=3, stroke_linejoin="round"),
         path("M 68 82 C 68 38 152 38 152 82 Z", fill=steel, stroke="#6f7b88", stroke_width=3),
         path("M 84 52 C 92 44 102 42 110 42", fill="none", stroke="#ffffff", stroke_width=4,
              stroke_linecap="round", opacity=0.7),
         rect(62, 74, 96, 14, rx=6, fill=rim, stroke="#8a5a32", stroke_width=3)]
    for x in range(72, 152, 14):
        s.append(circle(x, 81, 2.4, fill="#ffe2a8"))
    t = [path("M 46 40 C 30 32 22 20 24 8 C 34 18 44 24 54 30 Z", fill="#fff4e0", stroke="#b69a7a", stroke_width=2.5),
         path("M 94 40 C 110 32 118 20 116 8 C 106 18 96 24 86 30 Z", fill="#fff4e0", stroke="#b69a7a", stroke_width=2.5),
         circle(70, 46, 26, fill=steel, stroke="#6f7b88", stroke_width=2.5),
         circle(70, 46, 26, fill="none", stroke=rim, stroke_width=5),
         path("M 70 22 L 70 70", stroke="#8d99a6", stroke_width=3)]
    return {"head": s, "top_head": t}


def tiara(k, g, gems=(RUBY, SAPPHIRE, EMERALD)):
    gd = f"{g}tia"
    s = [path("M 78 74 L 84 56 L 96 66 L 110 44 L 124 66 L 136 56 L 142 74 Q 110 66 78 74 Z",
              fill=f"url(#{gd})", stroke=GOLD_LINE, stroke_width=2.5, stroke_linejoin="round"),
         circle(110, 58, 5, fill=gems[0], stroke="#ffffff", stroke_width=1.5),
         circle(86, 65, 3.5, fill=gems[1]), circle(134, 65, 3.5, fill=gems[1])]
    t = [path("M 44 46 Q 70 26 96 46", fill="none", stroke=GOLD, stroke_width=6, stroke_linecap="round"),
         circle(70, 36, 4, fill=gems[0])]
    return {"head": s, "top_head": t, "defs": [_gold_defs(gd, 80, 44, 140, 74)]}


def pearls(k, g):
    s = []
    for i in range(11):
        u = i / 10
        x = 66 + 88 * u
        y = 146 + 14 * math.sin(math.pi * u)
        s.append(circle(x, y, 4.6, fill=PEARL, stroke="#d8c6b4", stroke_width=1.5))
        s.append(circle(x - 1.4, y - 1.5, 1.4, fill="#ffffff"))
    s.append(circle(110, 166, 6.5, fill=k.get("gem", RUBY), stroke="#ffffff", stroke_width=2))
    return {"neck": s}


def space_helmet(k, g):
    gd = f"{g}glass"
    s = [path("M 110 20 L 110 36", stroke="#8d99a6", stroke_width=4),
         circle(110, 16, 7, fill=RUBY, stroke="#a23a3f", stroke_width=2),
         circle(110, 110, 80, fill=f"url(#{gd})", stroke="#e9f4ff", stroke_width=6, stroke_opacity=0.9),
         path("M 58 74 C 70 52 90 40 112 38", fill="none", stroke="#ffffff", stroke_width=7,
              stroke_linecap="round", opacity=0.75),
         circle(156, 68, 5, fill="#ffffff", opacity=0.7)]
    ring = _band(176, 190, BODY_OUTER, 0)
    s.append(path(poly_d(ring), fill="#e6edf5", stroke="#8d99a6", stroke_width=3))
    defs = [radial(gd, 90, 80, 100, [(0, "#ffffff", 0.35), (0.7, "#bfe3ff", 0.18), (1, "#8fc4ff", 0.32)])]
    t = [circle(70, 44, 40, fill=f"url(#{g}tglass)", stroke="#e9f4ff", stroke_width=4, stroke_opacity=0.9),
         path("M 44 30 C 50 18 62 12 74 12", fill="none", stroke="#ffffff", stroke_width=5,
              stroke_linecap="round", opacity=0.75)]
    defs.append(radial(f"{g}tglass", 60, 36, 46, [(0, "#ffffff", 0.35), (1, "#8fc4ff", 0.3)]))
    return {"head": s, "top_head": t, "defs": defs}


def top_hat(k, g):
    c, band = "#3d2b4f", k.get("band", "#e8505b")
    s = [rect(84, 6, 52, 56, rx=6, fill=c, stroke="#22162e", stroke_width=3),
         rect(84, 42, 52, 12, fill=band),
         ellipse(110, 62, 44, 9, fill=c, stroke="#22162e", stroke_width=3),
         path("M 92 12 L 92 38", stroke="#6a5488", stroke_width=4, stroke_linecap="round")]
    t = [circle(70, 46, 28, fill=c, stroke="#22162e", stroke_width=2.5),
         circle(70, 46, 18, fill="#4e3a64", stroke=band, stroke_width=4)]
    return {"head": s, "top_head": t}


def monocle(k, g):
    x, y = EYES[1]
    s = [circle(x, y, 15, fill="#ffffff", fill_opacity=0.2, stroke=GOLD, stroke_width=3.5),
         path(f"M {x + 10} {y + 11} C {x + 22} {y + 30} {x + 10} {y + 44} {x + 24} {y + 56}",
              fill="none", stroke=GOLD, stroke_width=2)]
    return {"face": s}


def cape(k, g):
    c = k.get("cape", "#d8404f")
    lining = k.get("lining", shade(c, 0.3))
    trim = k.get("trim")
    line = shade(c, 0.5)
    s = [path("M 62 112 C 30 140 20 172 28 198 Q 110 214 192 198 C 200 172 190 140 158 112 Z", fill=c,
              stroke=line, stroke_width=3, stroke_linejoin="round"),
         path("M 70 122 C 48 146 40 174 44 198 L 60 201 C 58 170 64 146 80 128 Z", fill=lining, opacity=0.6),
         path("M 150 122 C 172 146 180 174 176 198 L 160 201 C 162 170 156 146 140 128 Z", fill=lining, opacity=0.6)]
    if trim:
        s.append(path("M 30 199 Q 110 215 190 199", fill="none", stroke=trim, stroke_width=6,
                      stroke_linecap="round"))
    # High collar behind the head.
    s.append(path("M 56 120 L 40 92 L 74 104 Z", fill=c, stroke=line, stroke_width=3, stroke_linejoin="round"))
    s.append(path("M 164 120 L 180 92 L 146 104 Z", fill=c, stroke=line, stroke_width=3, stroke_linejoin="round"))
    t = [path("M 42 66 C 28 96 22 126 26 152 Q 48 144 70 154 Q 92 144 114 152 C 118 126 112 96 98 66 Z",
              fill=c, stroke=line, stroke_width=2.5, stroke_linejoin="round"),
         path("M 56 76 C 50 104 48 128 50 146 M 84 76 C 90 104 92 128 90 146", fill="none", stroke=lining,
              stroke_width=3, opacity=0.45, stroke_linecap="round")]
    if trim:
        t.append(path("M 26 152 Q 48 144 70 154 Q 92 144 114 152", fill="none", stroke=trim, stroke_width=4.5,
                      stroke_linecap="round"))
    fr = {"back": s, "top_over": t}
    if k.get("clasp", True):
        fr["neck"] = [circle(110, 146, 6, fill=GOLD, stroke=GOLD_LINE, stroke_width=2)]
    return fr


def ermine(k, g):
    """The white fur collar of a royal cape: a fluffy capelet with little dark tail tips."""
    top = [(40 + 140 * i / 24, 0) for i in range(25)]
    top = [(x, 144 + 8 * math.sin(math.pi * (x - 40) / 140)) for x, _ in top]
    bottom = []
    for i in range(16, -1, -1):  # soft scallops along the lower edge
        x = 40 + 140 * i / 16
        base = 156 + 10 * math.sin(math.pi * (x - 40) / 140)
        bottom.append((x, base + (3.5 if i % 2 else 0)))
    pts = clip(top + bottom, BODY_OUTER)
    s = [path(poly_d(pts), fill="#fffaf2", stroke="#d8c6b4", stroke_width=3, stroke_linejoin="round")]
    for x in (64, 84, 136, 156):
        y = 152 + 9 * math.sin(math.pi * (x - 40) / 140)
        s.append(ellipse(x, y, 1.8, 3.4, fill="#3a2a26"))
    t = _top_band("#fffaf2", 62, 78, "#d8c6b4")
    for x in (40, 58, 82, 100):
        t.append(ellipse(x, 70, 1.6, 3, fill="#3a2a26"))
    return {"neck": s, "top_over": t}


def plumed_hat(k, g):
    c, plume = k.get("hat", "#3f5fa8"), k.get("plume", "#ff9fb8")
    line = shade(c, 0.5)
    s = [path("M 96 40 C 70 30 40 24 24 40 C 44 38 66 44 90 56 Z", fill=plume, stroke=shade(plume, 0.4),
              stroke_width=2.5, stroke_linejoin="round"),
         path("M 40 36 C 56 36 70 40 86 48", fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.8),
         path("M 82 64 C 80 34 140 30 140 62 Z", fill=c, stroke=line, stroke_width=3),
         ellipse(108, 66, 62, 12, fill=c, stroke=line, stroke_width=3, transform="rotate(-6 108 66)"),
         path("M 84 58 Q 112 50 139 56 L 140 62 Q 112 56 83 64 Z", fill=GOLD, stroke=GOLD_LINE, stroke_width=1.5)]
    t = [ellipse(70, 46, 36, 30, fill=c, stroke=line, stroke_width=2.5),
         circle(70, 46, 16, fill=shade(c, 0.15), stroke=GOLD, stroke_width=3),
         path("M 56 50 C 40 70 36 100 28 120 C 42 104 54 80 64 56 Z", fill=plume,
              stroke=shade(plume, 0.4), stroke_width=2)]
    return {"head": s, "top_head": t}


def medal(k, g):
    s = [path("M 100 146 L 106 164 L 114 164 L 120 146 Z", fill="#4f8ff0", stroke="#2b5fa8", stroke_width=2),
         circle(110, 172, 10, fill=GOLD, stroke=GOLD_LINE, stroke_width=2.5),
         path(poly_d(star_points(110, 172, 6, 2.6)), fill="#fff6c8")]
    return {"neck": s}


def halo(k, g, y=30):
    s = [ellipse(110, y, 36, 10, fill="none", stroke="#fff3b0", stroke_width=12, stroke_opacity=0.45),
         ellipse(110, y, 36, 10, fill="none", stroke=GOLD, stroke_width=6),
         ellipse(110, y - 1, 36, 9, fill="none", stroke="#fffbe0", stroke_width=2)]
    t = [circle(70, 46, 27, fill="none", stroke="#fff3b0", stroke_width=10, stroke_opacity=0.45),
         circle(70, 46, 27, fill="none", stroke=GOLD, stroke_width=4.5)]
    return {"head": s, "top_head": t}


def _wing(cx, cy, side, colour, line, feathers=3, size=1.0):
    """One feathered wing rooted at (cx, cy); side -1 spreads left, 1 right."""
    w, h = 50 * size * side, 48 * size
    d = (f"M {cx} {cy} C {cx + w * 0.5} {cy - h * 1.1} {cx + w * 1.1} {cy - h * 0.9} {cx + w} {cy - h * 0.35} "
         f"C {cx + w * 0.95} {cy} {cx + w * 0.7} {cy + h * 0.45} {cx + w * 0.35} {cy + h * 0.5} "
         f"C {cx + w * 0.2} {cy + h * 0.4} {cx + w * 0.05} {cy + h * 0.2} {cx} {cy} Z")
    out = [path(d, fill=colour, stroke=line, stroke_width=3, stroke_linejoin="round")]
    for i in range(feathers):
        u = (i + 1) / (feathers + 1)
        out.append(path(f"M {cx + w * (0.25 + 0.15 * u)} {cy - h * 0.2 + h * 0.55 * u} "
                        f"Q {cx + w * (0.55 + 0.2 * u)} {cy - h * 0.1 + h * 0.35 * u} {cx + w * (0.82 - 0.15 * u)} {cy - h * 0.25 + h * 0.5 * u}",
                        fill="none", stroke=line, stroke_width=2, opacity=0.55, stroke_linecap="round"))
    return out


def wings(k, g):
    c = k.get("wing", "#ffffff")
    line = k.get("wing_line", "#c9b9a6")
    size = k.get("wing_size", 1.0)
    s = _wing(62, 128, -1, c, line, 3, size) + _wing(158, 128, 1, c, line, 3, size)
    t = _wing(34, 84, -1, c, line, 2, 0.55 * size) + _wing(106, 84, 1, c, line, 2, 0.55 * size)
    return {"back": s, "top_under": t}


FAIRY = [(0, "#ffd1e8", 0.85), (0.5, "#d5f1ff", 0.85), (1, "#fff1b8", 0.85)]


def _fairy_pair(cx0, reach, fill, width, lobes):
    """Mirrored see-through wings about x = cx0; each lobe is (root y, three control points
    (dx, dy) the same for both sides, end dy)."""
    out = []
    for side in (-1, 1):
        cx = cx0 + side * reach
        for y0, pts, y1 in lobes:
            (ax, ay), (bx, by), (ex, ey), (fx, fy), (gx, gy) = pts
            out.append(path(f"M {cx} {y0} C {cx + side * ax} {ay} {cx + side * bx} {by} {cx + side * ex} {ey} "
                            f"C {cx + side * fx} {fy} {cx + side * gx} {gy} {cx} {y1} Z", fill=fill,
                            stroke="#ffffff", stroke_width=width))
    return out


def fairy_wings(k, g):
    defs = [linear(f"{g}fw", 0, 60, 220, 180, FAIRY), linear(f"{g}tfw", 0, 50, 140, 110, FAIRY)]
    s = _fairy_pair(110, 44, f"url(#{g}fw)", 3, [
        (120, ((30, 62), (72, 70), (62, 110), (56, 132), (30, 132)), 124),
        (130, ((30, 136), (56, 150), (46, 172), (34, 184), (14, 160)), 136)])
    t = _fairy_pair(70, 26, f"url(#{g}tfw)", 2.5, [(80, ((30, 50), (50, 70), (44, 92), (30, 104), (14, 96)), 86)])
    return {"back": s, "top_under": t, "defs": defs}


def flame(k, g):
    gd = f"{g}fl"
    defs = [linear(gd, 110, 70, 110, 10, [(0, "#ff6a3d"), (0.55, "#ffb03a"), (1, "#fff0a0")]),
            linear(f"{g}tfl", 70, 40, 70, 110, [(0, "#ff6a3d"), (0.55, "#ffb03a"), (1, "#fff0a0")])]
    s = [path("M 110 72 C 84 70 86 44 100 30 C 100 42 106 44 108 36 C 110 24 118 16 126 8 "
              "C 122 26 140 34 134 54 C 132 66 124 72 110 72 Z", fill=f"url(#{gd})", stroke="#d9542c",
              stroke_width=3, stroke_linejoin="round"),
         path("M 110 68 C 100 66 100 52 108 44 C 110 54 118 54 120 60 C 120 66 116 68 110 68 Z", fill="#fff4c2")]
    t = [path("M 70 34 C 56 40 54 60 62 78 C 64 70 68 70 68 80 C 70 96 74 106 72 120 "
              "C 84 100 90 76 82 52 C 80 42 76 36 70 34 Z", fill=f"url(#{g}tfl)", stroke="#d9542c",
              stroke_width=2.5)]
    return {"head": s, "top_head": t, "defs": defs}


def ice_crown(k, g):
    ice, line = "#e6f8ff", "#7fb8d8"
    s = []
    for x, h, w in ((84, 22, 8), (97, 32, 9), (110, 42, 10), (123, 32, 9), (136, 22, 8)):
        s.append(path(f"M {x - w} 72 L {x} {72 - h} L {x + w} 72 Z", fill=ice, stroke=line,
                      stroke_width=2.5, stroke_linejoin="round"))
        s.append(path(f"M {x} {72 - h + 6} L {x + w * 0.4} 70", stroke="#ffffff", stroke_width=2, opacity=0.8))
    s.append(path("M 76 72 Q 110 64 144 72 L 144 78 Q 110 70 76 78 Z", fill="#bfe6f8", stroke=line, stroke_width=2))
    t = [path(poly_d(star_points(70, 46, 30, 18, 7)), fill=ice, stroke=line, stroke_width=2.5,
              stroke_linejoin="round"),
         circle(70, 46, 16, fill="#bfe6f8")]
    return {"head": s, "top_head": t}


def moon_pin(k, g):
    def moon(cx, cy, r):
        return path(f"M {cx} {cy - r} A {r} {r} 0 0 0 {cx} {cy + r} "
                    f"A {r * 1.3} {r * 1.3} 0 0 1 {cx} {cy - r} Z", fill=GOLD,
                    stroke=GOLD_LINE, stroke_width=2.5, stroke_linejoin="round")
    s = [moon(148, 64, 17), path(poly_d(star_points(168, 44, 7, 3)), fill="#fff3b0")]
    t = [moon(94, 48, 11)]
    return {"head": s, "top_head": t}


def star_band(k, g):
    """A headband with a star (the rainbow kind)."""
    s = [path("M 66 84 Q 110 46 154 84", fill="none", stroke="#ff9fb8", stroke_width=6, stroke_linecap="round"),
         path(poly_d(star_points(110, 56, 16, 7)), fill=GOLD, stroke=GOLD_LINE, stroke_width=2.5,
              stroke_linejoin="round")]
    t = [path("M 40 50 Q 70 36 100 50", fill="none", stroke="#ff9fb8", stroke_width=5, stroke_linecap="round"),
         path(poly_d(star_points(70, 42, 10, 4.5)), fill=GOLD, stroke=GOLD_LINE, stroke_width=2)]
    return {"head": s, "top_head": t}


def crown(k, g, size=1.0, points=3, gems=(RUBY, SAPPHIRE, EMERALD), velvet=None, tilt=0, cy=62):
    """A gold crown sitting on the head; grander with size and points."""
    gd = f"{g}cr"
    w, h = 38 * size, 36 * size
    x0, x1 = 110 - w, 110 + w
    top = cy - h
    pts = [(x0, cy)]
    n = points
    for i in range(n):
        u0, u1 = i / n, (i + 0.5) / n
        pts.append((x0 + 2 * w * u0, cy - h * 0.45 if i else top + h * 0.15))
        pts.append((x0 + 2 * w * u1, top))
    pts.append((x1, top + h * 0.15))
    pts.append((x1, cy))
    body = [(pts[0])] + pts[1:]
    s = []
    if velvet:
        s.append(path(f"M {x0 + 6} {cy - h * 0.3} C {x0 + 10} {top - 8} {x1 - 10} {top - 8} {x1 - 6} {cy - h * 0.3} Z",
                      fill=velvet, stroke=shade(velvet, 0.4), stroke_width=2.5))
    s.append(path(poly_d(body), fill=f"url(#{gd})", stroke=GOLD_LINE, stroke_width=3, stroke_linejoin="round"))
    s.append(path(f"M {x0} {cy - 6 * size} L {x1} {cy - 6 * size}", stroke=GOLD_DEEP, stroke_width=3))
    # Balls on the points and gems on the band.
    for i in range(n):
        u = (i + 0.5) / n
        s.append(circle(x0 + 2 * w * u, top, 4.5 * size, fill="#fff6c8", stroke=GOLD_LINE, stroke_width=2))
    for i, gem in enumerate(gems[: n]):
        u = (i + 0.5) / n
        s.append(ellipse(x0 + 2 * w * u, cy - h * 0.22, 5 * size, 6 * size, fill=gem, stroke="#ffffff",
                         stroke_width=1.5))
    s.append(path(f"M {x0 + 8} {cy - h * 0.55} L {x0 + 8} {cy - 10}", stroke="#ffffff", stroke_width=3,
                  opacity=0.6, stroke_linecap="round"))
    if tilt:
        s = [f'<g transform="rotate({tilt} 110 {cy})">' + "".join(s) + "</g>"]
    tr = 18 * size + 6
    t = [path(poly_d(star_points(70, 46, tr + 8 * size, tr, max(points, 4) + 1)), fill=f"url(#{g}tcr)",
              stroke=GOLD_LINE, stroke_width=2.5, stroke_linejoin="round"),
         circle(70, 46, tr - 5, fill=velvet or shade(k["fur"], 0.1))]
    for i, gem in enumerate(gems[: max(points, 4) + 1]):
        a = math.radians(-90 + 360 * i / (max(points, 4) + 1))
        t.append(circle(70 + (tr + 1) * math.cos(a), 46 + (tr + 1) * math.sin(a), 3 * size, fill=gem))
    defs = [_gold_defs(gd, x0, top, x1, cy), radial(f"{g}tcr", 62, 38, 40, [(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DEEP)])]
    return {"head": s, "top_head": t, "defs": defs}


def sceptre(k, g, top="heart"):
    gem = k.get("gem", RUBY)
    s = [path("M 118 180 L 166 100", stroke=GOLD_DEEP, stroke_width=7, stroke_linecap="round"),
         path("M 118 180 L 166 100", stroke=GOLD, stroke_width=3.5, stroke_linecap="round"),
         circle(166, 100, 8, fill=GOLD, stroke=GOLD_LINE, stroke_width=2.5)]
    if top == "heart":
        s.append(path(heart_d(170, 86, 22), fill=gem, stroke="#ffffff", stroke_width=2.5))
    else:
        s.append(circle(170, 86, 11, fill=gem, stroke="#ffffff", stroke_width=2.5))
        s.append(path(poly_d(star_points(170, 70, 8, 3.5)), fill=GOLD, stroke=GOLD_LINE, stroke_width=1.5))
    s.append(path(sparkle_d(188, 76, 6), fill="#ffffff"))
    return {"held": s}


# --- rarity: glow, rays and sparkles ----------------------------------------------------------


def aura(k, g):
    """The kind's rarity glow: none below the fancy tier, rays for the royals."""
    lvl, colour = k["aura"], k.get("aura_colour", "#fff0a0")
    if lvl <= 0:
        return {}
    gd = f"{g}au"
    strength = {1: 0.45, 2: 0.65, 3: 0.8}[lvl]
    defs = [radial(gd, 110, 124, 104, [(0, colour, strength), (0.55, colour, strength * 0.55), (1, colour, 0)]),
            radial(f"{g}tau", 70, 86, 72, [(0, colour, strength * 0.9), (1, colour, 0)])]
    s = []
    if lvl >= 3:
        for i in range(12):
            a = math.radians(i * 30 + 15)
            a0, a1 = a - 0.11, a + 0.11
            s.append(path(f"M 110 124 L {110 + 112 * math.cos(a0):.1f} {124 + 112 * math.sin(a0):.1f} "
                          f"L {110 + 112 * math.cos(a1):.1f} {124 + 112 * math.sin(a1):.1f} Z",
                          fill=colour, opacity=0.32))
    s.append(circle(110, 124, 104, fill=f"url(#{gd})"))
    if lvl >= 2:
        s.append(dashed(circle_outline(110, 124, 96), "2 10", stroke=colour, stroke_width=3, stroke_opacity=0.55,
                        stroke_linecap="round"))
    t = [ellipse(70, 86, 70, 76, fill=f"url(#{g}tau)")]
    return {"aura": s, "top_aura": t, "defs": defs}


SPARKLE_SPOTS = [(28, 56, 12), (196, 70, 10), (188, 168, 8), (30, 150, 9), (110, 8, 8), (200, 120, 6)]


def sparkles(k, g):
    n = k.get("sparkles", 0)
    s = []
    for x, y, r in SPARKLE_SPOTS[:n]:
        s.append(path(sparkle_d(x, y, r + 4), fill="#fff3b0", opacity=0.6))
        s.append(path(sparkle_d(x, y, r), fill="#ffffff"))
    return {"fx": s}


ITEMS = {f.__name__: f for f in (seed, sprout, bow, flower, wreath, glasses, beanie, party_hat, bow_tie,
                                 bandana, scarf, long_scarf, neckerchief, chef_hat, cookie, sailor_cap,
                                 headphones, goggles, wizard_hat, star_wand, viking_helmet, tiara, pearls,
                                 space_helmet, top_hat, monocle, cape, ermine, plumed_hat, medal, halo,
                                 wings, fairy_wings, flame, ice_crown, moon_pin, star_band, crown, sceptre)}


def gear_layers(k, gid):
    """Every layer of the kind's gear, in the order the items are listed."""
    layers = {}
    items = [("aura", {})] + list(k.get("gear", [])) + [("sparkles", {})]
    for name, opts in items:
        f = aura if name == "aura" else sparkles if name == "sparkles" else ITEMS[name]
        got = f(k, f"{gid}{len(layers.get('defs', []))}", **opts)
        for layer, els in got.items():
            layers.setdefault(layer, []).extend(els)
    return layers


_ = (clip, mix, ellipse_poly, TOP_POLY)
