"""The six background decorations, their album icons, and the shed's two looks.

Each drawing function returns (width, height, defs, shapes) so that the same drawing serves the
decoration itself and its icon. The decoration's picture is centred on its position, the
food bowl's drawing a little left of it so that it stays on narrow screens."""

import math

from .palette import P
from .svg import (circle, document, ellipse, group, linear, path, poly_d, radial, rect, shade, sparkle_d,
                  star_points, tint)
from . import track


def _shadow(cx, cy, rx, ry=None):
    return ellipse(cx, cy, rx, ry or rx * 0.16, fill=P.shadow, opacity=0.18)


def shed(full=False):
    """A little barn over the right lane: runners run in at its door and out under its roof."""
    w, h = 210, 210
    wall, roof = "#d8745a", "#8a5a32"
    defs = [linear("sw", 0, 60, 0, 200, [(0, tint(wall, 0.15)), (1, shade(wall, 0.12))])]
    s = [_shadow(105, 200, 100, 10)]
    # Walls either side of the lane, the lane passing through the open middle.
    s += [rect(8, 86, 48, 112, rx=6, fill="url(#sw)", stroke=P.ink, stroke_width=4),
          rect(154, 86, 48, 112, rx=6, fill="url(#sw)", stroke=P.ink, stroke_width=4)]
    for x in (8, 154):
        for i in range(1, 5):
            s.append(path(f"M {x + 4} {86 + i * 22} L {x + 44} {86 + i * 22}", stroke=shade(wall, 0.3), stroke_width=2.5,
                          opacity=0.6))
        s.append(path(f"M {x + 6} {110} L {x + 42} {150} M {x + 42} {110} L {x + 6} {150}", stroke=P.chalk, stroke_width=5,
                      stroke_linecap="round"))
    # The shaded inside over the lane (see-through, so a runner inside shows, dimmed).
    s.append(rect(56, 96, 98, 102, fill=P.shadow, opacity=0.32))
    # The gable above the opening, with a round window.
    s += [path("M 24 96 L 105 34 L 186 96 Z", fill="url(#sw)", stroke=P.ink, stroke_width=4, stroke_linejoin="round"),
          path("M 56 96 L 154 96", stroke=P.ink, stroke_width=4),
          circle(105, 70, 14, fill="#ffe7a0" if full else "#8a5a48", stroke=P.ink, stroke_width=3.5),
          path("M 105 56 L 105 84 M 91 70 L 119 70", stroke=P.ink, stroke_width=3)]
    if full:
        s.append(circle(105, 70, 22, fill=P.gold, opacity=0.35))
    # Roof.
    s += [path("M 0 96 L 105 14 L 210 96 L 186 96 L 105 36 L 24 96 Z", fill=roof, stroke=P.ink, stroke_width=4,
               stroke_linejoin="round")]
    for i in range(1, 4):
        y = 14 + i * 20
        s.append(path(f"M {105 - (y - 14) * 1.28:.1f} {y} L {105 + (y - 14) * 1.28:.1f} {y}", stroke=shade(roof, 0.3),
                      stroke_width=2.5, opacity=0.5))
    s.append(path("M 14 90 L 105 20", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.35))
    if full:
        # Party lights along the eaves and a star on the ridge.
        for i in range(9):
            u = i / 8
            x = 8 + 97 * u if u <= 0.5 else 105 + 97 * (u - 0.5) * 2 - 97 * 0
            x = 6 + 198 * u
            y = 96 - 82 * (1 - abs(2 * u - 1)) + 6
            c = [P.gold, "#ff9fb8", "#7fd6a0", "#8cc8f0"][i % 4]
            s.append(circle(x, y, 8, fill=c, opacity=0.45))
            s.append(circle(x, y, 4.5, fill=c, stroke=P.ink, stroke_width=1.5))
        s.append(path(poly_d(star_points(105, 10, 16, 7)), fill=P.gold, stroke=P.gold_line, stroke_width=3,
                      stroke_linejoin="round"))
        for x, y, r in ((30, 30, 9), (182, 36, 8), (196, 170, 7)):
            s.append(path(sparkle_d(x, y, r), fill="#ffffff", stroke=P.gold_deep, stroke_width=1.5))
    return w, h, defs, s


def wheel_stand():
    w, h = 200, 200
    s = [_shadow(100, 188, 86, 11),
         path("M 100 100 L 34 186 M 100 100 L 166 186", stroke=P.ink, stroke_width=16, stroke_linecap="round"),
         path("M 100 100 L 34 186 M 100 100 L 166 186", stroke=P.wood, stroke_width=10, stroke_linecap="round"),
         rect(20, 178, 160, 14, rx=7, fill=P.wood_dark, stroke=P.ink, stroke_width=3.5)]
    return w, h, [], s


def wheel_rim():
    """The wheel itself, turned by its own animator about its middle."""
    w = h = 180
    c = 90
    rim, rung = "#7fd6c4", P.cream
    s = [circle(c, c, 82, fill="#ffffff", fill_opacity=0.35, stroke=P.ink, stroke_width=4),
         circle(c, c, 76, fill="none", stroke=rim, stroke_width=12),
         circle(c, c, 60, fill="none", stroke=shade(rim, 0.15), stroke_width=4, stroke_opacity=0.6)]
    for i in range(16):
        a = math.radians(i * 22.5)
        s.append(path(f"M {c + 62 * math.cos(a):.1f} {c + 62 * math.sin(a):.1f} L {c + 82 * math.cos(a):.1f} "
                      f"{c + 82 * math.sin(a):.1f}", stroke=rung, stroke_width=5, stroke_linecap="round"))
    for i in range(6):
        a = math.radians(i * 60 + 15)
        s.append(path(f"M {c} {c} L {c + 58 * math.cos(a):.1f} {c + 58 * math.sin(a):.1f}", stroke=shade(rim, 0.25),
                      stroke_width=5, stroke_linecap="round"))
    s += [circle(c, c, 82, fill="none", stroke=P.ink, stroke_width=4),
          circle(c, c, 13, fill=P.gold, stroke=P.ink, stroke_width=3.5),
          path(f"M {c - 60} {c - 40} Q {c - 44} {c - 66} {c - 12} {c - 74}", fill="none", stroke="#ffffff",
               stroke_width=5, stroke_linecap="round", opacity=0.7)]
    return w, h, [], s


def home():
    w, h = 240, 220
    wall, roof = "#f6dcae", "#e8645a"
    defs = [linear("hw", 0, 80, 0, 210, [(0, tint(wall, 0.3)), (1, wall)])]
    s = [_shadow(120, 206, 108, 12),
         rect(150, 22, 26, 50, rx=4, fill="#c98a6a", stroke=P.ink, stroke_width=4),  # chimney
         rect(36, 92, 168, 110, rx=10, fill="url(#hw)", stroke=P.ink, stroke_width=4)]
    for i in range(1, 5):
        s.append(path(f"M 40 {92 + i * 22} L 200 {92 + i * 22}", stroke=shade(wall, 0.15), stroke_width=2.5, opacity=0.6))
    s += [path("M 14 104 L 120 22 L 226 104 Q 226 112 216 112 L 24 112 Q 14 112 14 104 Z", fill=roof, stroke=P.ink,
               stroke_width=4, stroke_linejoin="round"),
          path("M 34 100 L 120 34 L 206 100", fill="none", stroke=tint(roof, 0.35), stroke_width=5, stroke_linecap="round"),
          # Round door with a step, a window with a flower box, a heart on the gable.
          path("M 100 202 L 100 156 C 100 128 140 128 140 156 L 140 202 Z", fill=P.wood, stroke=P.ink, stroke_width=4),
          circle(132, 172, 3.5, fill=P.gold),
          rect(92, 198, 56, 8, rx=3, fill=P.wood_dark),
          rect(54, 128, 34, 30, rx=6, fill="#bfe6f8", stroke=P.ink, stroke_width=3.5),
          path("M 71 128 L 71 158 M 54 143 L 88 143", stroke=P.ink, stroke_width=3),
          rect(50, 158, 42, 10, rx=3, fill=P.wood, stroke=P.ink, stroke_width=3)]
    for x, c in ((58, "#ff9fb8"), (70, "#ffffff"), (82, "#ffd36a")):
        s.append(circle(x, 154, 5, fill=c, stroke=shade(c, 0.3), stroke_width=1.5))
    s += [rect(152, 128, 34, 30, rx=6, fill="#bfe6f8", stroke=P.ink, stroke_width=3.5),
          path("M 169 128 L 169 158 M 152 143 L 186 143", stroke=P.ink, stroke_width=3),
          path("M 120 60 C 110 50 100 62 120 76 C 140 62 130 50 120 60 Z", fill="#ff9fb8", stroke=P.ink, stroke_width=2.5)]
    return w, h, defs, s


def food():
    w, h = 190, 140
    bowl = "#8cc8f0"
    defs = [linear("fb", 0, 70, 0, 130, [(0, tint(bowl, 0.25)), (1, shade(bowl, 0.15))])]
    s = [_shadow(95, 128, 86, 10)]
    # A heap of seeds, then the bowl's front over it.
    rnd = [(52, 72, 10), (70, 60, -20), (88, 54, 30), (106, 58, -10), (124, 62, 20), (140, 72, -30), (62, 80, 40),
           (80, 70, 0), (98, 66, 60), (116, 72, -40), (132, 80, 10), (94, 78, -70)]
    s.append(path("M 34 86 C 44 48 146 44 156 86 Z", fill="#e8c48a"))
    for x, y, a in rnd:
        s.append(group([path("M 0 -10 C 7 -5 7 5 0 11 C -7 5 -7 -5 0 -10 Z", fill="#5b4a44", stroke=P.ink, stroke_width=1.8),
                        path("M 0 -6 C 2 -2 2 3 0 7", fill="none", stroke="#f3ece2", stroke_width=1.8)],
                       transform=f"translate({x} {y}) rotate({a})"))
    # A strawberry and a carrot on top.
    s += [path("M 120 50 C 106 50 104 72 122 84 C 140 72 136 50 120 50 Z", fill=P.curb_red, stroke=P.ink, stroke_width=3),
          path("M 112 50 L 120 42 L 128 50 L 120 54 Z", fill=P.leaf, stroke="#4f8a34", stroke_width=2),
          path("M 50 74 L 86 46 L 92 54 Z", fill="#ff9a4a", stroke=P.ink, stroke_width=3, stroke_linejoin="round"),
          path("M 88 48 L 98 36 M 90 50 L 102 44", stroke="#4f8a34", stroke_width=4, stroke_linecap="round")]
    for x, y in ((114, 62), (124, 68), (120, 76)):
        s.append(circle(x, y, 1.6, fill="#fff3b0"))
    s += [path("M 22 84 L 168 84 C 166 112 140 126 95 126 C 50 126 24 112 22 84 Z", fill="url(#fb)", stroke=P.ink,
               stroke_width=4, stroke_linejoin="round"),
          rect(18, 78, 154, 12, rx=6, fill=tint(bowl, 0.4), stroke=P.ink, stroke_width=4)]
    # A paw on the bowl's front.
    s.append(ellipse(95, 108, 8, 6, fill="#ffffff", opacity=0.85))
    for dx, dy in ((-9, -4), (-3, -9), (3, -9), (9, -4)):
        s.append(ellipse(95 + dx, 106 + dy, 3, 3.5, fill="#ffffff", opacity=0.85))
    return w, h, defs, s


def forest():
    w, h = 280, 250
    defs = [radial("tf", 110, 70, 150, [(0, P.grass_light), (0.55, P.leaf), (1, "#5f9a45")]),
            radial("tg", 200, 90, 120, [(0, "#c4e89a"), (0.6, "#8fd36a"), (1, "#5f9a45")])]
    s = [_shadow(140, 230, 128, 14)]

    def tree(x, base, r, fill, trunk=18):
        out = [rect(x - trunk / 2, base - r * 0.9, trunk, r * 0.9, rx=5, fill=P.wood_dark, stroke=P.ink, stroke_width=3.5)]
        out += [circle(x - r * 0.45, base - r * 1.05, r * 0.62, fill=fill, stroke="#4f8a34", stroke_width=3.5),
                circle(x + r * 0.45, base - r * 1.0, r * 0.6, fill=fill, stroke="#4f8a34", stroke_width=3.5),
                circle(x, base - r * 1.45, r * 0.7, fill=fill, stroke="#4f8a34", stroke_width=3.5)]
        out.append(path(f"M {x - r * 0.5:.1f} {base - r * 1.6:.1f} Q {x - r * 0.2:.1f} {base - r * 2.0:.1f} "
                        f"{x + r * 0.2:.1f} {base - r * 1.95:.1f}", fill="none", stroke="#ffffff", stroke_width=4,
                        stroke_linecap="round", opacity=0.45))
        return out

    s += tree(196, 206, 58, "url(#tg)")
    # A pine at the back left.
    s += [rect(58, 150, 16, 66, rx=4, fill=P.wood_dark, stroke=P.ink, stroke_width=3.5),
          path("M 66 24 L 112 110 L 20 110 Z", fill="#6fb552", stroke="#3f7a30", stroke_width=3.5, stroke_linejoin="round"),
          path("M 66 62 L 122 160 L 10 160 Z", fill="#6fb552", stroke="#3f7a30", stroke_width=3.5, stroke_linejoin="round")]
    s += tree(126, 226, 66, "url(#tf)", 20)
    # Mushrooms and a few flowers at the foot.
    for x, base, sc in ((60, 228, 1.0), (250, 222, 0.8)):
        s += [path(f"M {x - 5 * sc} {base} L {x - 4 * sc} {base - 14 * sc} L {x + 4 * sc} {base - 14 * sc} L {x + 5 * sc} {base} Z",
                   fill=P.cream, stroke=P.ink, stroke_width=2.5),
              path(f"M {x - 14 * sc} {base - 12 * sc} C {x - 14 * sc} {base - 32 * sc} {x + 14 * sc} {base - 32 * sc} "
                   f"{x + 14 * sc} {base - 12 * sc} Z", fill=P.curb_red, stroke=P.ink, stroke_width=2.5),
              circle(x - 5 * sc, base - 20 * sc, 2.8 * sc, fill="#ffffff"), circle(x + 6 * sc, base - 18 * sc, 2.2 * sc, fill="#ffffff")]
    for x, y, c in ((96, 232, "#ffffff"), (170, 232, "#ffd36a"), (30, 214, "#ff9fb8")):
        for k in range(5):
            a = math.radians(k * 72)
            s.append(circle(x + 4.5 * math.cos(a), y + 4.5 * math.sin(a), 3.8, fill=c))
        s.append(circle(x, y, 2.6, fill="#ffcf4a"))
    # Berries in the big tree.
    for x, y in ((100, 110), (150, 96), (122, 70), (208, 108), (180, 86)):
        s.append(circle(x, y, 4.5, fill="#ff7f96", stroke=P.ink, stroke_width=1.5))
    return w, h, defs, s


def sawdust_icon():
    """The icon of the sawdust decoration: a little sack of shavings."""
    w, h = 200, 200
    s = [_shadow(100, 186, 80, 10),
         path("M 46 80 C 30 120 34 176 60 184 L 140 184 C 166 176 170 120 154 80 Z", fill="#e9cfa0", stroke=P.ink,
              stroke_width=4, stroke_linejoin="round"),
         path("M 40 74 C 70 86 130 86 160 74 L 150 60 C 124 70 76 70 50 60 Z", fill="#d9b47a", stroke=P.ink,
              stroke_width=4, stroke_linejoin="round"),
         path("M 58 58 C 80 30 120 30 142 58 C 120 66 80 66 58 58 Z", fill=P.sawdust, stroke=P.ink, stroke_width=3)]
    for x, y, a, c in ((82, 48, 20, P.wood), (104, 42, -30, P.wood_light), (122, 50, 60, "#fff0cf"), (96, 54, 80, P.wood),
                       (70, 120, 10, P.wood_light), (120, 140, -20, P.wood), (100, 112, 40, "#fff0cf")):
        s.append(path("M -10 0 Q 0 -6 10 0", fill="none", stroke=c, stroke_width=5, stroke_linecap="round",
                      transform=f"translate({x} {y}) rotate({a})"))
    # A paw stamp on the sack.
    s.append(ellipse(100, 152, 12, 10, fill=P.wood_dark, opacity=0.75))
    for dx, dy in ((-13, -6), (-5, -14), (5, -14), (13, -6)):
        s.append(ellipse(100 + dx, 150 + dy, 4.5, 5.5, fill=P.wood_dark, opacity=0.75))
    return w, h, [], s


def as_doc(drawing, comment, shift_left=0):
    """shift_left: SVG units the drawing stands left of the picture's middle (an empty strip on
    the right), for a decoration whose fixed position is near the screen's edge."""
    w, h, defs, s = drawing
    return document(w + 2 * shift_left, h, s, defs, comment)


def wheel_whole():
    """Stand and wheel together, for the icon."""
    w1, h1, d1, s1 = wheel_stand()
    w2, h2, d2, s2 = wheel_rim()
    s = s1[:1] + [group(s1[1:3])] + [group(s2, transform="translate(10 4)")] + s1[3:]
    return 200, 200, d1 + d2, s


def icon(drawing, comment, frame="#ffe2b8"):
    """An album icon: the decoration on a round tile, 180 x 180."""
    w, h, defs, s = drawing
    size = 180
    k = min(132 / w, 132 / h)
    dx, dy = (size - w * k) / 2, (size - h * k) / 2 + 4
    defs = defs + [radial("ic", 90, 70, 110, [(0, "#fffaf0"), (1, frame)])]
    body = [rect(6, 10, 168, 168, rx=40, fill=P.shadow, opacity=0.15),
            rect(4, 4, 172, 168, rx=40, fill="url(#ic)", stroke=shade(frame, 0.35), stroke_width=5),
            group(s, transform=f"translate({dx:.1f} {dy:.1f}) scale({k:.4f})")]
    return document(size, size, body, defs, comment)


def sawdust_picture():
    return track.sawdust_svg()


_ = (star_points,)
