"""Small helpers for writing SVG that the game's reader (nanosvg) draws correctly.

Rules the helpers keep: colours as attributes (no <style>), no <use>, no <text>, gradients in
user-space units, no clip paths or filters. Shapes that must stay inside another convex shape are
clipped here, in Python, before they are written.
"""

import math

# --- numbers and colours ------------------------------------------------------------------


def num(v):
    """A short decimal: one place after the point, no trailing zeros."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def rgb(hexcolour):
    h = hexcolour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def mix(a, b, t):
    """t = 0 gives a, 1 gives b."""
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


INK = "#5a3b22"  # the one outline colour: warm dark brown, never black (palette.P.ink)


def shade(c, t):
    """Darker towards the warm ink, not towards grey."""
    return mix(c, "#3a2214", t)


def tint(c, t):
    return mix(c, "#fffaf2", t)


# --- elements -----------------------------------------------------------------------------


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def circle(cx, cy, r, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)


def rect(x, y, w, h, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def group(children, transform=None, **kw):
    a = attrs(transform=transform, **kw)
    return f"<g {a}>" + "".join(children) + "</g>" if a else "<g>" + "".join(children) + "</g>"


def radial(gid, cx, cy, r, stops):
    """stops: [(offset, colour) or (offset, colour, opacity)]."""
    s = "".join(_stop(*st) for st in stops)
    return (f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" '
            f'gradientUnits="userSpaceOnUse">{s}</radialGradient>')


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join(_stop(*st) for st in stops)
    return (f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" '
            f'y2="{num(y2)}" gradientUnits="userSpaceOnUse">{s}</linearGradient>')


def _stop(offset, colour, opacity=None):
    op = "" if opacity is None else f' stop-opacity="{num(opacity) if opacity not in (0, 1) else opacity}"'
    return f'<stop offset="{offset}" stop-color="{colour}"{op}/>'


def _visible(body, window=None):
    """Shapes of a body; an entry (x, y, r, shape) is a small shape kept only when it reaches
    the window (x0, y0, x1, y1)."""
    out = []
    for b in body:
        if isinstance(b, tuple):
            x, y, r, shape = b
            if window and (x + r < window[0] or x - r > window[2] or y + r < window[1] or y - r > window[3]):
                continue
            b = shape
        out.append(b)
    return out


def _svg_text(view, body, defs, comment):
    """A whole SVG file showing the window view = (x, y, width, height) of its drawing."""
    x, y, w, h = view
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(w)}" height="{num(h)}" '
            f'viewBox="{num(x)} {num(y)} {num(w)} {num(h)}">\n')
    if comment:
        head += f"  <!-- {comment} -->\n"
    d = ""
    if defs:
        d = "  <defs>\n" + "".join(f"    {e}\n" for e in defs) + "  </defs>\n"
    return head + d + "".join(f"  {e}\n" for e in body) + "</svg>\n"


def document(width, height, body, defs=(), comment=None):
    return _svg_text((0, 0, width, height), _visible(body), defs, comment)


# --- dashed strokes -----------------------------------------------------------------------
# The reader dashes some curved strokes (a dashed <circle>) from memory it never wrote: the file
# comes out differently each time it is drawn (stray bars, boxes, missing dashes). Such an outline
# is written instead as one path of its separate dash pieces, which it draws alike every time. An outline is a list of
# pieces ("L", start, end) and ("A", centre, radius, from_angle, to_angle); angles in radians in
# the drawing's own y-down frame, to_angle > from_angle turning clockwise on screen.


def circle_outline(cx, cy, r):
    """Where and which way SVG's <circle> runs: from its rightmost point, clockwise."""
    return [("A", (cx, cy), r, 0.0, 2 * math.pi)]


def _piece_length(p):
    if p[0] == "L":
        return math.dist(p[1], p[2])
    return p[2] * (p[4] - p[3])


def _point_on(p, t):
    """The point a length t along a piece."""
    if p[0] == "L":
        (x0, y0), (x1, y1) = p[1], p[2]
        f = t / max(_piece_length(p), 1e-9)
        return x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
    (cx, cy), r, a0 = p[1], p[2], p[3]
    a = a0 + t / r
    return cx + r * math.cos(a), cy + r * math.sin(a)


def dashed(outline, pattern, **kw):
    """A stroke of the outline dashed by pattern ("7 5": on, off, ...), as separate pieces."""
    lengths = [float(v) for v in pattern.replace(",", " ").split()]
    if len(lengths) % 2:
        lengths *= 2  # as SVG repeats an odd list
    d, index, left, on = [], 0, lengths[0], True
    for p in outline:
        total, t = _piece_length(p), 0.0
        while t < total - 1e-9:
            step = min(left, total - t)
            if on and step > 1e-6:
                x0, y0 = _point_on(p, t)
                x1, y1 = _point_on(p, t + step)
                # A dash that runs on from the last piece continues its sub-path.
                if not (d and d[-1][1] and math.dist(d[-1][2], (x0, y0)) < 1e-6):
                    d.append([f"M {num(x0)} {num(y0)}", True, (x0, y0)])
                if p[0] == "L":
                    d[-1][0] += f" L {num(x1)} {num(y1)}"
                else:
                    big = 1 if step / p[2] > math.pi else 0
                    d[-1][0] += f" A {num(p[2])} {num(p[2])} 0 {big} 1 {num(x1)} {num(y1)}"
                d[-1][2] = (x1, y1)
            t += step
            left -= step
            if left <= 1e-9:
                index = (index + 1) % len(lengths)
                left, on = lengths[index], not on
                if d:
                    d[-1][1] = False  # a gap ends the dash
            elif d:
                d[-1][1] = on
    return path(" ".join(x[0] for x in d), fill="none", **kw)


# --- geometry -----------------------------------------------------------------------------


def cubic(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps):
        t = i / steps
        u = 1 - t
        x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
        y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
        pts.append((x, y))
    return pts


def bezier_loop(start, segments, steps=24):
    """A closed outline from cubic segments [(c1, c2, end), ...] as a polygon."""
    pts, p = [], start
    for c1, c2, end in segments:
        pts += cubic(p, c1, c2, end, steps)
        p = end
    return pts


def bezier_d(start, segments):
    d = f"M {num(start[0])} {num(start[1])} "
    for c1, c2, end in segments:
        d += "C " + " ".join(f"{num(a)} {num(b)}" for a, b in (c1, c2, end)) + " "
    return d + "Z"


def ellipse_poly(cx, cy, rx, ry, rot=0.0, steps=48):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def poly_d(pts):
    if not pts:
        return ""
    return "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"


def _signed_area(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly))) / 2


def clip(subject, clipper):
    """Sutherland-Hodgman: the part of `subject` inside the convex polygon `clipper`."""
    if _signed_area(clipper) < 0:
        clipper = list(reversed(clipper))

    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(cross(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(cross(s, e, a, b))
            s = e
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_d(cx, cy, r, thin=0.28):
    """A four-pointed twinkle with curved sides."""
    k = r * thin
    return (f"M {num(cx)} {num(cy - r)} Q {num(cx + k)} {num(cy - k)} {num(cx + r)} {num(cy)} "
            f"Q {num(cx + k)} {num(cy + k)} {num(cx)} {num(cy + r)} "
            f"Q {num(cx - k)} {num(cy + k)} {num(cx - r)} {num(cy)} "
            f"Q {num(cx - k)} {num(cy - k)} {num(cx)} {num(cy - r)} Z")


def heart_d(cx, cy, s):
    """A heart about s wide, its middle at (cx, cy)."""
    h = s / 2
    return (f"M {num(cx)} {num(cy + h * 0.85)} "
            f"C {num(cx - h * 1.3)} {num(cy - h * 0.05)} {num(cx - h * 0.75)} {num(cy - h * 1.05)} "
            f"{num(cx)} {num(cy - h * 0.45)} "
            f"C {num(cx + h * 0.75)} {num(cy - h * 1.05)} {num(cx + h * 1.3)} {num(cy - h * 0.05)} "
            f"{num(cx)} {num(cy + h * 0.85)} Z")


def write(path_, text):
    import os
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# --- tiles --------------------------------------------------------------------------------

# The software renderer draws a textured quad with 32-bit sums that overflow once the texture's
# width x the quad's on-screen area grows past about 5e8 (a picture of some 800 x 800 pixels on
# screen). Large pictures are therefore cut into tiles no bigger than this many SVG units.
MAX_TILE = 360
TILE_OVERLAP = 3  # units each tile repeats of its neighbours, so no seam shows between them


def tiles(width, height, body, defs=(), comment=None, keep=None, size=MAX_TILE):
    """Cuts a drawing into a grid of tiles. Yields (name, centre_x, centre_y, svg text) with the
    tile's centre in world units from the drawing's middle (y up). keep(x0, y0, x1, y1) in SVG
    units may drop tiles with nothing in them. The overlap doubles anything see-through, so
    tiled drawings must be opaque where tiles meet."""
    cols = max(1, math.ceil(width / size))
    rows = max(1, math.ceil(height / size))
    tw, th = width / cols, height / rows
    o = TILE_OVERLAP
    for r in range(rows):
        for c in range(cols):
            x0, y0 = c * tw, r * th
            if keep and not keep(x0, y0, x0 + tw, y0 + th):
                continue
            shown = _visible(body, (x0 - o, y0 - o, x0 + tw + o, y0 + th + o))
            note = f"{comment} (tile {r + 1}-{c + 1})" if comment else None
            text = _svg_text((x0 - o, y0 - o, tw + 2 * o, th + 2 * o), shown, defs, note)
            cx = (x0 + tw / 2 - width / 2) / 100
            cy = (height / 2 - (y0 + th / 2)) / 100
            yield f"{r + 1}{c + 1}", round(cx, 4), round(cy, 4), text
