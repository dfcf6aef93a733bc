"""The stadium, its infield, the goal and start gates, and the meadow around them.

World geometry (100 SVG units per world unit): the track's middle is at world (0, 0); its lane
centre runs up the straight at x = +4.4, over the upper half circle (radius 4.4 about (0, 3)),
down the straight at x = -4.4 and under the lower half circle (about (0, -3)). The lane is 1.4
wide, so its edges are at radius 3.7 and 5.1.
"""

import math
import random

from .palette import P
from .svg import (circle, clip, document, ellipse, group, linear, mix, path, poly_d, radial, rect, shade,
                  sparkle_d, star_points, tiles, tint)

ECC = 3.0          # circle centres at y = +-3
RADIUS = 4.4       # lane centre
LANE = 1.4         # lane width
INNER = RADIUS - LANE / 2
OUTER = RADIUS + LANE / 2
GOAL_Y = 2.5       # the goal line crosses the left straight here, just after the upper curve
START_Y = 3.0      # runners join the loop at the top of the right straight

TRACK_W = 1080
TRACK_H = 1680


def stadium_d(r, cx, cy):
    """The stadium outline at radius r (world units) in an SVG whose world origin is (cx, cy)."""
    R, e = r * 100, ECC * 100
    return (f"M {cx + R:.1f} {cy - e:.1f} L {cx + R:.1f} {cy + e:.1f} "
            f"A {R:.1f} {R:.1f} 0 0 1 {cx - R:.1f} {cy + e:.1f} L {cx - R:.1f} {cy - e:.1f} "
            f"A {R:.1f} {R:.1f} 0 0 1 {cx + R:.1f} {cy - e:.1f} Z")


def stadium_poly(r, steps=48):
    """The stadium at radius r as a world-unit polygon, counter-clockwise."""
    pts = []
    for i in range(steps + 1):  # upper half circle, right to left
        a = math.pi * i / steps
        pts.append((r * math.cos(a), ECC + r * math.sin(a)))
    for i in range(steps + 1):  # lower half circle, left to right
        a = math.pi + math.pi * i / steps
        pts.append((r * math.cos(a), -ECC + r * math.sin(a)))
    return pts


def lap_point(u, offset=0.0):
    """The point a fraction u along the lap (counter-clockwise from the bottom of the right
    straight), `offset` outwards from the lane centre, and the direction of travel in degrees."""
    r = RADIUS + offset
    straight, arc = 2 * ECC, math.pi * r
    total = 2 * straight + 2 * arc
    d = (u % 1) * total
    if d < straight:
        return (r, -ECC + d), 90
    d -= straight
    if d < arc:
        a = d / r
        return (r * math.cos(a), ECC + r * math.sin(a)), 90 + math.degrees(a)
    d -= arc
    if d < straight:
        return (-r, ECC - d), 270
    d -= straight
    a = math.pi + d / r
    return (r * math.cos(a), -ECC + r * math.sin(a)), 90 + math.degrees(a)


def to_svg(x, y, cx, cy):
    return cx + 100 * x, cy - 100 * y


def track_drawing():
    """(width, height, defs, shapes) of the stadium. Opaque wherever it is not empty, so that it
    can be cut into tiles."""
    cx, cy = TRACK_W / 2, TRACK_H / 2
    d = stadium_d(RADIUS, cx, cy)
    edge = mix(P.grass, P.grass_shade, 0.45)
    s = [path(d, fill="none", stroke=edge, stroke_width=LANE * 100 + 34),
         path(d, fill="none", stroke=P.chalk, stroke_width=LANE * 100 + 18),
         path(stadium_d(OUTER + 0.04, cx, cy), fill="none", stroke=P.curb_red, stroke_width=9,
              stroke_dasharray="28 28"),
         path(d, fill="none", stroke=P.clay, stroke_width=LANE * 100),
         path(stadium_d(OUTER - 0.07, cx, cy), fill="none", stroke=mix(P.clay, P.clay_deep, 0.35), stroke_width=14),
         path(stadium_d(INNER + 0.06, cx, cy), fill="none", stroke=mix(P.clay, P.clay_light, 0.55), stroke_width=12)]
    # Speckles of grit, never on the white lines.
    rnd = random.Random(7)
    for _ in range(520):
        (x, y), _dir = lap_point(rnd.random(), rnd.uniform(-0.58, 0.58))
        px, py = to_svg(x, y, cx, cy)
        col = P.clay_light if rnd.random() < 0.55 else P.clay_deep
        s.append((px, py, 6, ellipse(px, py, rnd.uniform(2, 5), rnd.uniform(1.5, 3.5),
                                     fill=mix(P.clay, col, round(rnd.uniform(0.25, 0.55), 2)))))
    # Lane dividers (runners keep their own lanes within a few tenths of the middle).
    for off in (-0.35, 0.35):
        s.append(path(stadium_d(RADIUS + off, cx, cy), fill="none", stroke=mix(P.clay, P.chalk, 0.45),
                      stroke_width=3.5, stroke_dasharray="34 30", stroke_linecap="round"))
    s.append(path(stadium_d(INNER, cx, cy), fill="none", stroke=P.chalk, stroke_width=9))
    # The start line where runners join, and chevrons showing the way round.
    x0, y0 = to_svg(INNER, START_Y, cx, cy)
    s.append(rect(x0, y0 - 6, LANE * 100, 12, fill=P.chalk))
    for u in (0.12, 0.37, 0.62, 0.87):
        (x, y), direction = lap_point(u)
        px, py = to_svg(x, y, cx, cy)
        rot = 90 - direction  # the chevron is drawn pointing up the page
        s.append(group([path("M -22 34 L 0 12 L 22 34", fill="none", stroke=mix(P.clay, P.chalk, 0.35),
                             stroke_width=9, stroke_linecap="round", stroke_linejoin="round"),
                        path("M -22 12 L 0 -10 L 22 12", fill="none", stroke=mix(P.clay, P.chalk, 0.55),
                             stroke_width=9, stroke_linecap="round", stroke_linejoin="round")],
                       transform=f"translate({px:.1f} {py:.1f}) rotate({rot:.1f})"))
    return TRACK_W, TRACK_H, [], s


TRACK_COMMENT = ("The stadium: lane centre at x = +-4.4 world units, half circles of radius 4.4 about y = +-3, "
                 "lane 1.4 wide. Generated by tools/make_art.py")


def _stadium_radius(x, y):
    """Distance of a world point from the segment joining the circle centres."""
    cy = max(-ECC, min(ECC, y))
    return math.hypot(x, y - cy)


def _keep_ring(w, h, r_in, r_out):
    """A tile predicate: keep tiles that reach the ring between r_in and r_out."""
    def keep(x0, y0, x1, y1):
        for i in range(9):
            for j in range(9):
                x = (x0 + (x1 - x0) * i / 8 - w / 2) / 100
                y = (h / 2 - (y0 + (y1 - y0) * j / 8)) / 100
                if r_in <= _stadium_radius(x, y) <= r_out:
                    return True
        return False
    return keep


def track_tiles():
    w, h, defs, s = track_drawing()
    return list(tiles(w, h, s, defs, TRACK_COMMENT, _keep_ring(w, h, INNER - 0.1, 99)))


def track_svg():
    """The whole stadium in one picture (for previews; the game shows the tiles)."""
    w, h, defs, s = track_drawing()
    return document(w, h, s, defs, TRACK_COMMENT)


INFIELD_R = INNER + 0.05
INFIELD_W = round(2 * INFIELD_R * 100)
INFIELD_H = round(2 * (ECC + INFIELD_R) * 100)


def _world_poly_to_svg(poly, w, h):
    return [(w / 2 + 100 * x, h / 2 - 100 * y) for x, y in poly]


def infield_drawing():
    """The lawn inside the track, mown in stripes; the board stands on it."""
    w, h = INFIELD_W, INFIELD_H
    shape = _world_poly_to_svg(stadium_poly(INFIELD_R, 64), w, h)
    stops = [(0, P.grass_light), (0.7, "#aedb86"), (1, P.grass)]
    defs = [radial("lf", w / 2, h / 2, h * 0.62, stops),
            radial("ls", w / 2, h / 2, h * 0.62, [(o, mix(c, "#ffffff", 0.09)) for o, c in stops])]
    s = [path(stadium_d(INFIELD_R, w / 2, h / 2), fill="url(#lf)")]
    band = 90
    for i in range(0, h // band + 1, 2):
        pts = clip([(0, i * band), (w, i * band), (w, i * band + band), (0, i * band + band)], shape)
        if len(pts) >= 3:
            s.append(path(poly_d(pts), fill="url(#ls)"))
    # A darker rim where the lawn meets the track's inner line (under the track's own edge).
    s.append(path(stadium_d(INFIELD_R - 0.08, w / 2, h / 2), fill="none", stroke=mix(P.grass, P.grass_deep, 0.3),
                  stroke_width=16))
    return w, h, defs, s


def infield_tiles():
    w, h, defs, s = infield_drawing()
    return list(tiles(w, h, s, defs, "The infield lawn (inner radius 3.75). Generated by tools/make_art.py"))


def infield_svg():
    w, h, defs, s = infield_drawing()
    return document(w, h, s, defs, "The infield lawn (inner radius 3.75). Generated by tools/make_art.py.")


def sawdust_drawing():
    """The Sawdust decoration: the infield bedded with wood shavings."""
    w, h = INFIELD_W, INFIELD_H
    shape = _world_poly_to_svg(stadium_poly(INFIELD_R - 0.02, 64), w, h)
    defs = [radial("sd", w / 2, h / 2, h * 0.6, [(0, "#f6e2b8"), (0.75, P.sawdust), (1, "#e4c48c")])]
    s = [path(stadium_d(INFIELD_R, w / 2, h / 2), fill="url(#sd)")]
    rnd = random.Random(11)

    def inside(x, y):
        return len(clip([(x - 1, y - 1), (x + 1, y - 1), (x + 1, y + 1), (x - 1, y + 1)], shape)) >= 3

    placed = 0
    while placed < 420:
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        if not inside(x, y):
            continue
        placed += 1
        L = rnd.uniform(10, 26)
        a = rnd.uniform(0, 360)
        bend = rnd.uniform(-8, 8)
        col = rnd.choice([P.wood_light, "#fff0cf", P.wood, "#d9a866"])
        s.append((x, y, L / 2 + 4, path(f"M {-L / 2:.1f} 0 Q 0 {bend:.1f} {L / 2:.1f} 0", fill="none",
                                       stroke=mix(P.sawdust, col, round(rnd.uniform(0.55, 0.95), 2)),
                                       stroke_width=round(rnd.uniform(3, 6), 1), stroke_linecap="round",
                                       transform=f"translate({x:.1f} {y:.1f}) rotate({a:.0f})")))
    s.append(path(stadium_d(INFIELD_R - 0.06, w / 2, h / 2), fill="none", stroke=mix("#e4c48c", P.wood, 0.35),
                  stroke_width=14))
    return w, h, defs, s


SAWDUST_COMMENT = "Sawdust bedding over the infield. Generated by tools/make_art.py"


def sawdust_tiles():
    w, h, defs, s = sawdust_drawing()
    return list(tiles(w, h, s, defs, SAWDUST_COMMENT))


def sawdust_svg():
    w, h, defs, s = sawdust_drawing()
    return document(w, h, s, defs, SAWDUST_COMMENT)


# --- gates and the goal line ----------------------------------------------------------------


def goal_svg():
    """The goal line painted across the left straight (the node "SpriteGoal")."""
    w, h, sq = 160, 32, 16
    s = [rect(0, 0, w, h, rx=4, fill=P.chalk)]
    for row in range(2):
        for col in range(10):
            if (row + col) % 2:
                s.append(rect(col * sq, row * sq, sq, sq, fill=P.ink))
    s.append(rect(1, 1, w - 2, h - 2, rx=4, fill="none", stroke=P.ink, stroke_width=2))
    return document(w, h, s, comment="The goal line across the lane (1.6 x 0.32 world units).")


GATE_W, GATE_H = 200, 180


def _post(x, bottom, top, stripe, cap):
    out = [rect(x - 9, top, 18, bottom - top, rx=8, fill=P.chalk, stroke=P.ink, stroke_width=3.5)]
    y = top + 10
    while y < bottom - 14:
        out.append(path(f"M {x - 8} {y + 10} L {x + 8} {y} L {x + 8} {y + 8} L {x - 8} {y + 18} Z", fill=stripe))
        y += 22
    out.append(circle(x, top - 2, 11, fill=cap, stroke=P.ink, stroke_width=3.5))
    out.append(ellipse(x, bottom, 16, 6, fill=P.shadow, opacity=0.2))
    return out


def start_gate_svg(full=False):
    """The start gate over the right lane ("Flag"); "Flag_g" is its look while the track is full."""
    bottom, top = 172, 40
    s = []
    stripe = P.gold_deep if full else P.curb_red
    cap = P.gold if full else P.chalk
    for x in (20, 180):
        s += _post(x, bottom, top, stripe, cap)
    # Bunting on a string between the posts.
    s.append(path("M 20 52 Q 100 84 180 52", fill="none", stroke=P.ink, stroke_width=3))
    colours = ([P.gold, "#ff9fb8", P.gold, "#7fd6a0", P.gold, "#8cc8f0", P.gold] if full else
               [P.curb_red, P.chalk, "#7fd6a0", P.chalk, "#8cc8f0", P.chalk, P.curb_red])
    for i, c in enumerate(colours):
        u = (i + 0.5) / len(colours)
        x = 20 + 160 * u
        y = 52 + 32 * 4 * u * (1 - u) * 0.5 * 2 / 2 + 0
        y = 52 + 64 * u * (1 - u)
        s.append(path(f"M {x - 10:.1f} {y:.1f} L {x + 10:.1f} {y:.1f} L {x:.1f} {y + 22:.1f} Z", fill=c,
                      stroke=P.ink, stroke_width=2, stroke_linejoin="round"))
    # The flag on the left post: chequered, or gold with a star when the track is full.
    fx, fy = 26, 9
    if full:
        s.append(path(f"M {fx} {fy} C {fx + 30} {fy - 8} {fx + 50} {fy + 14} {fx + 76} {fy + 4} L {fx + 76} {fy + 40} "
                      f"C {fx + 50} {fy + 50} {fx + 30} {fy + 28} {fx} {fy + 36} Z", fill=P.gold, stroke=P.gold_line,
                      stroke_width=3, stroke_linejoin="round"))
        s.append(path(poly_d(star_points(fx + 38, fy + 22, 11, 5)), fill="#ffffff"))
        for x, y, r in ((fx + 96, fy + 6, 9), (fx + 118, fy + 30, 6), (fx + 150, fy + 10, 8)):
            s.append(path(sparkle_d(x, y, r), fill="#ffffff", stroke=P.gold_deep, stroke_width=1.5))
    else:
        # A chequered flag, rippling a little towards its free end.
        s.append(path(f"M {fx} {fy} L {fx + 40} {fy} Q {fx + 60} {fy - 4} {fx + 78} {fy + 2} L {fx + 78} {fy + 38} "
                      f"Q {fx + 60} {fy + 32} {fx + 40} {fy + 36} L {fx} {fy + 36} Z", fill=P.chalk, stroke=P.ink,
                      stroke_width=3, stroke_linejoin="round"))
        for i in range(4):
            for j in range(2):
                if (i + j) % 2 == 0:
                    x = fx + 2 + i * 19
                    s.append(rect(x, fy + 2 + j * 16.5, 19 if i < 3 else 16, 16.5, fill=P.ink, opacity=0.85))
    s.append(path(f"M {fx} {fy - 6} L {fx} {fy + 56}", stroke=P.ink, stroke_width=4, stroke_linecap="round"))
    s.append(circle(fx, fy - 6, 4, fill=P.gold, stroke=P.ink, stroke_width=2))
    what = "while the track is full" if full else "plain"
    return document(GATE_W, GATE_H, s, comment=f"The start gate over the right lane ({what}).")


def goal_gate_svg():
    """The plain goal marker ("BasicGoal"): an arch over the goal line with a trophy."""
    bottom, top = 172, 52
    s = []
    for x in (20, 180):
        s += _post(x, bottom, top, P.ink, P.gold)
    s.append(rect(14, 40, 172, 34, rx=10, fill=P.chalk, stroke=P.ink, stroke_width=3.5))
    for i in range(10):
        for j in range(2):
            if (i + j) % 2 == 0:
                s.append(rect(22 + i * 15.6, 46 + j * 11, 15.6, 11, fill=P.ink, opacity=0.85))
    # The trophy on top.
    s += [path("M 82 6 L 118 6 C 118 28 110 36 100 36 C 90 36 82 28 82 6 Z", fill=P.gold, stroke=P.gold_line,
               stroke_width=3, stroke_linejoin="round"),
          path("M 82 10 C 70 10 70 24 84 26 M 118 10 C 130 10 130 24 116 26", fill="none", stroke=P.gold_line,
               stroke_width=3),
          rect(94, 34, 12, 6, fill=P.gold_deep), rect(88, 38, 24, 6, rx=2, fill=P.gold, stroke=P.gold_line, stroke_width=2),
          path("M 90 10 L 92 24", stroke="#ffffff", stroke_width=3, stroke_linecap="round", opacity=0.8)]
    return document(GATE_W, GATE_H, s, comment="The plain goal marker over the goal line.")


# --- the meadow -------------------------------------------------------------------------------

def grass_blob_svg(light):
    """A soft patch of lighter or deeper grass; the meadow scatters these."""
    col = P.grass_light if light else P.grass_deep
    a = 0.6 if light else 0.45
    return document(400, 260, [ellipse(200, 130, 198, 128, fill="url(#g)")],
                    [radial("g", 200, 130, 198, [(0, col, a), (0.6, col, a * 0.6), (1, col, 0)])],
                    f"A soft patch of {'light' if light else 'deep'} grass.")


def meadow_blobs():
    """(light, x, y, scale) of the grass patches over the meadow, seeded so they stay put."""
    rnd = random.Random(3)
    out = []
    for i in range(44):
        x, y = rnd.uniform(-8, 8), rnd.uniform(-14.5, 14.5)
        out.append((i % 3 != 0, round(x, 2), round(y, 2), round(rnd.uniform(0.8, 1.8), 2)))
    return out


def tuft_svg():
    s = [ellipse(30, 38, 24, 4, fill=P.shadow, opacity=0.12)]
    for x, h, lean, col in ((14, 22, -8, P.grass_shade), (22, 32, -3, P.grass_light), (30, 36, 2, P.grass_shade),
                            (38, 30, 6, P.grass_light), (46, 20, 10, P.grass_shade)):
        s.append(path(f"M {x - 4} 38 Q {x + lean * 0.3} {38 - h * 0.6} {x + lean} {38 - h} Q {x + lean * 0.2 + 2} "
                      f"{38 - h * 0.5} {x + 4} 38 Z", fill=col))
    return document(60, 42, s, comment="A tuft of grass.")


def flowers_svg(palette=("#ffffff", "#ffd36a", "#ff9fb8")):
    rnd = random.Random(sum(map(ord, "".join(palette))))  # stable across runs, unlike hash()
    s = [ellipse(45, 50, 40, 8, fill=P.shadow, opacity=0.1)]
    spots = [(18, 36), (36, 26), (56, 34), (72, 24), (46, 44), (26, 48), (66, 46)]
    for i, (x, y) in enumerate(spots):
        s.append(path(f"M {x} {y} Q {x + 2} {y + 10} {x} {y + 18}", fill="none", stroke=P.grass_deep, stroke_width=2.5))
        s.append(ellipse(x + 5, y + 12, 5, 2.5, fill=P.leaf, transform=f"rotate(-30 {x + 5} {y + 12})"))
    for i, (x, y) in enumerate(spots):
        c = palette[i % len(palette)]
        for k in range(5):
            a = math.radians(k * 72 + rnd.uniform(0, 30))
            s.append(circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 4.2, fill=c, stroke=shade(c, 0.2),
                            stroke_width=1))
        s.append(circle(x, y, 3.2, fill="#ffcf4a" if c != "#ffd36a" else "#ff9f4a"))
    return document(90, 60, s, comment="A patch of meadow flowers.")


def pebbles_svg():
    s = [ellipse(32, 30, 28, 5, fill=P.shadow, opacity=0.12),
         ellipse(22, 24, 14, 9, fill="#d9d0c4", stroke="#a89a8a", stroke_width=2.5),
         ellipse(40, 26, 10, 7, fill="#e8e0d4", stroke="#a89a8a", stroke_width=2.5),
         ellipse(50, 20, 7, 5, fill="#cfc4b6", stroke="#a89a8a", stroke_width=2),
         path("M 14 20 Q 18 16 24 17", fill="none", stroke="#ffffff", stroke_width=2.5, stroke_linecap="round")]
    return document(64, 36, s, comment="A few pebbles.")


def bush_svg():
    defs = [radial("bu", 70, 40, 90, [(0, P.grass_light), (0.6, P.leaf), (1, P.grass_deep)])]
    s = [ellipse(80, 100, 72, 10, fill=P.shadow, opacity=0.15)]
    for x, y, r in ((40, 70, 30), (80, 52, 38), (120, 70, 30), (60, 80, 28), (104, 82, 28)):
        s.append(circle(x, y, r, fill="url(#bu)", stroke=P.grass_shade, stroke_width=3.5))
    for x, y in ((56, 56), (92, 40), (118, 62), (76, 74)):
        s.append(circle(x, y, 4, fill="#ff7f96"))
        s.append(circle(x - 1, y - 1, 1.4, fill="#ffffff"))
    return document(160, 112, s, defs, "A round bush with berries.")


def mushroom_svg():
    s = [ellipse(26, 46, 18, 4, fill=P.shadow, opacity=0.14),
         path("M 20 44 L 22 26 L 30 26 L 32 44 Q 26 48 20 44 Z", fill=P.cream, stroke=P.ink, stroke_width=2.5),
         path("M 6 28 C 6 6 46 6 46 28 Q 26 34 6 28 Z", fill=P.curb_red, stroke=P.ink, stroke_width=2.5),
         circle(18, 18, 3.5, fill="#ffffff"), circle(32, 15, 3, fill="#ffffff"), circle(38, 24, 2.5, fill="#ffffff")]
    return document(52, 50, s, comment="A spotted mushroom.")


_ = (linear, tint)
