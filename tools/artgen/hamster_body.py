"""The one parameterised hamster: its body seen from the front (board, shop, album, photo) and
from above (running laps). Accessories live in hamster_gear.py; the kinds in hamster_kinds.py."""

from .svg import (INK, bezier_d, bezier_loop, circle, clip, ellipse, ellipse_poly, mix, path,
                  poly_d, radial, shade, tint)

# Front view: a 220 x 220 drawing, feet on y = 200, the head's top at y = 60. The space above the
# head is for hats and crowns, the sides for wings.
FRONT_W = FRONT_H = 220
FEET_Y = 200
BODY_START = (110, 60)
BODY_SEGS = [((150, 60), (180, 92), (182, 134)),
             ((184, 174), (156, 200), (110, 200)),
             ((64, 200), (36, 174), (38, 134)),
             ((40, 92), (70, 60), (110, 60))]
BODY_D = bezier_d(BODY_START, BODY_SEGS)
BODY_POLY = bezier_loop(BODY_START, BODY_SEGS, 32)
EYES = ((86, 118), (134, 118))
EARS = ((66, 78, -24), (154, 78, 24))

# Top view: 140 x 170, nose up (the runner's direction of travel), tail at the bottom.
TOP_W, TOP_H = 140, 170
TOP_START = (70, 22)
TOP_SEGS = [((106, 22), (122, 56), (122, 92)),
            ((122, 132), (100, 150), (70, 150)),
            ((40, 150), (18, 132), (18, 92)),
            ((18, 56), (34, 22), (70, 22))]
TOP_D = bezier_d(TOP_START, TOP_SEGS)
TOP_EARS = ((46, -25), (94, 25))
TOP_POLY = bezier_loop(TOP_START, TOP_SEGS, 32)


def outline_colour(k):
    return mix(shade(k["fur"], 0.5), INK, 0.35)


def clipped(poly, within, **kw):
    pts = clip(poly, within)
    return path(poly_d(pts), **kw) if len(pts) >= 3 else None


def marking_shapes(k, view):
    """Fur markings as polygons in the view's coordinates, clipped to its silhouette."""
    within = BODY_POLY if view == "front" else TOP_POLY
    out = []
    for m in k.get("marks", []):
        kind, colour = m[0], m[1]
        op = m[2] if len(m) > 2 else None
        polys = []
        if kind == "cap":  # a darker crown of fur over the head and back
            polys = [ellipse_poly(110, 52, 76, 52)] if view == "front" else [ellipse_poly(70, 84, 52, 64)]
        elif kind == "stripe":  # the dwarf's line down the back
            if view == "front":
                polys = [ellipse_poly(110, 64, 8, 30)]
            else:
                polys = [ellipse_poly(70, 92, 7, 56)]
        elif kind == "saddle":  # a band round the middle
            polys = [[(0, 138), (220, 138), (220, 176), (0, 176)]] if view == "front" else \
                [[(0, 80), (140, 80), (140, 114), (0, 114)]]
        elif kind == "eyepatch":
            if view == "front":
                polys = [ellipse_poly(x, y + 1, 17, 15, r) for (x, y), r in zip(EYES, (-15, 15))]
            else:
                polys = [ellipse_poly(48, 37, 10, 9, -20), ellipse_poly(92, 37, 10, 9, 20)]
        elif kind == "ears_dark":
            continue  # handled by the ear colour
        elif kind == "split":  # two-tone: the left half
            polys = [[(0, 0), (110, 0), (110, 220), (0, 220)]] if view == "front" else \
                [[(0, 0), (70, 0), (70, 170), (0, 170)]]
        elif kind == "mask":  # a band across the eyes
            polys = [ellipse_poly(110, 116, 62, 19)] if view == "front" else [ellipse_poly(70, 38, 42, 10)]
        elif kind == "spots":
            pts = m[3]
            if view == "front":
                polys = [ellipse_poly(x, y, r, r * 0.85) for x, y, r in pts]
            else:
                polys = [ellipse_poly(70 + (x - 110) * 0.6, 60 + (y - 60) * 0.7, r * 0.8, r * 0.7)
                         for x, y, r in pts]
        elif kind == "bands":  # rainbow-like stripes across
            cols = m[3]
            polys = []
            if view == "front":
                top, step = 64, 20
                for i, c in enumerate(cols):
                    y0 = top + i * step
                    p = [(0, y0), (220, y0 - 8), (220, y0 + step - 8), (0, y0 + step)]
                    s = clipped(p, within, fill=c, opacity=op)
                    if s:
                        out.append(s)
            else:
                top, step = 40, 18
                for i, c in enumerate(cols):
                    y0 = top + i * step
                    p = [(0, y0), (140, y0), (140, y0 + step), (0, y0 + step)]
                    s = clipped(p, within, fill=c, opacity=op)
                    if s:
                        out.append(s)
            continue
        for p in polys:
            s = clipped(p, within, fill=colour, opacity=op)
            if s:
                out.append(s)
    return out


def star_spots(k, view):
    """Little stars and dots on magical furs (drawn over the markings)."""
    from .svg import star_points
    out = []
    for x, y, r in k.get("stars", []):
        if view == "top":
            x, y, r = 70 + (x - 110) * 0.6, 60 + (y - 60) * 0.7, r * 0.8
        pts = clip(star_points(x, y, r, r * 0.45), BODY_POLY if view == "front" else TOP_POLY)
        if len(pts) >= 3:
            out.append(path(poly_d(pts), fill=k.get("star_colour", "#fff3b0")))
    return out


def front_body(k, blink=False, gid="h"):
    """Defs and shapes of the body seen from the front, without gear."""
    fur, belly = k["fur"], k["belly"]
    line = outline_colour(k)
    defs = [radial(f"{gid}fur", 92, 92, 130, [(0, tint(fur, 0.45)), (0.5, fur), (1, shade(fur, 0.16))]),
            radial(f"{gid}bel", 110, 150, 70, [(0, tint(belly, 0.6)), (1, belly)])]
    if k.get("fur2"):  # a second fur colour blended from the bottom (ember, frost...)
        defs[0] = radial(f"{gid}fur", 110, 70, 150, [(0, tint(fur, 0.35)), (0.45, fur), (1, k["fur2"])])
    ear = k.get("ear", shade(fur, 0.12))
    inner = k.get("ear_inner", "#ffb7b2")
    s = []
    # Ears behind the head.
    for x, y, r in EARS:
        s.append(ellipse(x, y, 20, 19, fill=ear, stroke=line, stroke_width=4,
                         transform=f"rotate({r} {x} {y})"))
        s.append(ellipse(x + (2 if r < 0 else -2), y - 1, 11, 10, fill=inner,
                         transform=f"rotate({r} {x} {y})"))
    s.append(path(BODY_D, fill=f"url(#{gid}fur)"))
    s += marking_shapes(k, "front")
    # The pale bib: muzzle and belly.
    if not k.get("no_bib"):
        for poly in (ellipse_poly(110, 166, 52, 38), ellipse_poly(110, 133, 34, 21)):
            b = clipped(poly, BODY_POLY, fill=f"url(#{gid}bel)")
            if b:
                s.append(b)
    s += star_spots(k, "front")
    s.append(path(BODY_D, fill="none", stroke=line, stroke_width=4.5, stroke_linejoin="round"))
    # Face.
    blush = k.get("blush", "#ff9aa2")
    s.append(ellipse(66, 140, 12, 7.5, fill=blush, opacity=0.55))
    s.append(ellipse(154, 140, 12, 7.5, fill=blush, opacity=0.55))
    eye = k.get("eye", "#2b1a12")
    if k.get("eye_ring"):  # light rings keep the eyes readable on dark fur
        for x, y in EYES:
            s.append(ellipse(x, y + 1, 15, 15, fill=k["eye_ring"], opacity=0.9))
    for x, y in EYES:
        if blink:
            s.append(path(f"M {x - 10} {y + 1} Q {x} {y + 9} {x + 10} {y + 1}", fill="none",
                          stroke=eye, stroke_width=4, stroke_linecap="round"))
        else:
            s.append(ellipse(x, y, 10, 11, fill=eye))
            s.append(circle(x + 3.5, y - 4, 4, fill="#ffffff"))
            s.append(circle(x - 3.5, y + 4.5, 1.8, fill="#ffffff", opacity=0.85))
    s.append(ellipse(110, 131, 6, 4.2, fill=k.get("nose", "#e0707a")))
    s.append(path("M 101 137.5 Q 105.5 143 110 137.5 Q 114.5 143 119 137.5", fill="none",
                  stroke=INK, stroke_width=2.6, stroke_linecap="round", stroke_linejoin="round"))
    return defs, s


def front_paws(k, holding=False):
    line = outline_colour(k)
    paw = k.get("paw", "#ffc9c0")
    s = []
    # Hands at the chest (a held item sits between them, drawn by the gear).
    for x, r in ((96, 20), (124, -20)):
        s.append(ellipse(x, 162, 8.5, 7, fill=paw, stroke=line, stroke_width=2.8,
                         transform=f"rotate({r} {x} 162)"))
        s.append(path(f"M {x - 3} {157} L {x - 3} {160} M {x + 3} {157} L {x + 3} {160}",
                      stroke=shade(paw, 0.35), stroke_width=1.6, stroke_linecap="round"))
    # Feet.
    for x in (82, 138):
        s.append(ellipse(x, 198, 15, 7.5, fill=paw, stroke=line, stroke_width=3))
        for dx in (-6, 0, 6):
            s.append(circle(x + dx, 195.5, 1.6, fill=shade(paw, 0.25), opacity=0.7))
    return s


def top_body(k, gid="t"):
    fur, belly = k["fur"], k["belly"]
    line = outline_colour(k)
    defs = [radial(f"{gid}fur", 58, 66, 110, [(0, tint(fur, 0.45)), (0.55, fur), (1, shade(fur, 0.16))])]
    if k.get("fur2"):
        defs[0] = radial(f"{gid}fur", 70, 60, 110, [(0, tint(fur, 0.35)), (0.5, fur), (1, k["fur2"])])
    ear = k.get("ear", shade(fur, 0.12))
    inner = k.get("ear_inner", "#ffb7b2")
    paw = k.get("paw", "#ffc9c0")
    s = [ellipse(70, 152, 7, 8, fill=paw, stroke=line, stroke_width=2.5),  # tail nub
         path(TOP_D, fill=f"url(#{gid}fur)")]
    s += marking_shapes(k, "top")
    if not k.get("no_bib"):  # the pale muzzle at the front
        m = clipped(ellipse_poly(70, 30, 28, 14), TOP_POLY, fill=belly)
        if m:
            s.append(m)
    s += star_spots(k, "top")
    s.append(path(TOP_D, fill="none", stroke=line, stroke_width=4, stroke_linejoin="round"))
    for x, r in TOP_EARS:
        s.append(ellipse(x, 57, 10.5, 9, fill=ear, stroke=line, stroke_width=2.8,
                         transform=f"rotate({r} {x} 57)"))
        s.append(ellipse(x, 56.5, 5.5, 4.8, fill=inner, transform=f"rotate({r} {x} 57)"))
    eye = k.get("eye", "#2b1a12")
    for x in (48, 92):
        s.append(ellipse(x, 36, 5.5, 6.5, fill=eye))
        s.append(circle(x + (1.5 if x > 70 else -1.5), 34, 2, fill="#ffffff"))
    s.append(ellipse(70, 20, 6, 4.5, fill=k.get("nose", "#e0707a")))
    for side in (-1, 1):
        for dy in (-2, 4):
            s.append(path(f"M {70 + side * 9} {22 + dy * 0.5} L {70 + side * 28} {18 + dy}",
                          stroke=line, stroke_width=1.6, stroke_linecap="round", opacity=0.6))
    return defs, s
