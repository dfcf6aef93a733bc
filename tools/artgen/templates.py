"""Object templates and animator clips of everything but the hamsters: the game scene's world,
the decorations, the boxes, the tutorial finger and the particle effects."""

import math

from . import track
from .palette import P
from .decorations import home, forest, food, wheel_rim, wheel_stand

PROPS = "SpriteAtlas/PropsAtlas.atlas.json"


def sprite(name=None, address=None, layer="Default", order=0, **extra):
    c = {"type": "SpriteRenderer"}
    if name:
        c.update(atlas=PROPS, sprite=name)
    else:
        c["sprite"] = address
    c.update(layer=layer, order=order)
    c.update(extra)
    return c


def animator(clip, **extra):
    return dict({"type": "Animator", "clip": clip}, **extra)


def key(t, v, ease=None):
    k = {"time": round(t, 3), "value": v}
    if ease:
        k["ease"] = ease
    return k


# --- twinkles and dust (looping sprite effects, one clip per phase) ----------------------------


def twinkle_clip(phase):
    """A sparkle that flares and fades, then rests; phases a quarter of its period apart."""
    period = 2.0
    t0 = phase * 0.35
    on = [t0, t0 + 0.25, t0 + 0.6]
    keys_s, keys_a, keys_r = [key(0, 0)], [key(0, 0)], [key(0, 0)]
    if t0 > 0:
        keys_s.append(key(t0, 0))
        keys_a.append(key(t0, 0))
        keys_r.append(key(t0, 0))
    keys_s += [key(on[0], 0, "OutBack"), key(on[1], 1, "InQuad"), key(on[2], 0), key(period, 0)]
    keys_a += [key(on[0], 0), key(on[0] + 0.1, 1), key(on[2], 0), key(period, 0)]
    keys_r += [key(on[0], 0), key(on[2], 90), key(period, 90)]
    return {"default": "Twinkle", "states": {"Twinkle": {"loop": True, "length": period, "scale": keys_s,
                                                           "alpha": keys_a, "rotation": keys_r}}}


def _periodic_keys(f, period, t0, life, steps=8):
    """Keys of f(age) for a loop of `period` whose event starts at t0 and lasts `life`; the
    value outside the event is f(life). Wraps round the loop's end when it must."""
    t0 = round(t0, 3)
    times = {0.0, period}
    for i in range(steps + 1):
        times.add(round((t0 + life * i / steps) % period, 3))
    if t0 > 0:
        times.add(round(t0 - 0.005, 3))  # the event starts at once, not by a fade from before
    out = []
    for t in sorted(times):
        age = round((t - t0) % period, 6)
        if abs(t - period) < 1e-9 and t0 == 0:
            age = life  # the loop's end: the event is over
        out.append((t, f(min(age, life))))
    return out


def dust_clip(phase):
    """A puff kicked up behind a runner: it drifts back (local -y), grows and fades. Three phases
    a third of the loop apart make a steady trail."""
    period, life = 0.54, 0.42
    t0 = phase * period / 3
    side = 0.05 * (phase - 1)

    def pos(a):
        u = a / life
        return [round(side * (1 + u), 3), round(-0.36 - 0.4 * (1 - (1 - u) ** 2), 3)]

    keys = _periodic_keys(lambda a: a, period, t0, life)
    return {"default": "Dust", "states": {"Dust": {
        "loop": True, "length": period,
        "position": [key(t, pos(a)) for t, a in keys],
        "scale": [key(t, round(0.35 + 0.65 * a / life, 3)) for t, a in keys],
        "alpha": [key(t, round(0.75 * (1 - a / life), 3)) for t, a in keys]}}}


# --- particles ---------------------------------------------------------------------------------


def emitter(sprite_name=None, **kw):
    e = {"type": "ParticleEmitter"}
    e.update(kw)
    if sprite_name:
        e.update(atlas=PROPS, sprite=sprite_name)
    e.setdefault("layer", "Effect")
    return e


def node(name, components=(), children=(), **kw):
    n = {"name": name}
    n.update(kw)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def particles():
    """One-shot effects: each plays when switched on; the root's emitter lives longest, so the
    effect is over when it stops (the pool takes it back then)."""
    out = {}
    out["ParticleCloner"] = node("ParticleCloner", [emitter(
        "Star", count=16, lifetime=[0.55, 0.95], speed=[2.5, 4.8], spread=360, gravity=[0, -4],
        startSize=0.56, endSize=0.1, order=2)], [
        node("Sparkles", [emitter("Sparkle", count=12, lifetime=[0.3, 0.65], speed=[1, 2.6], spread=360,
                                  startSize=0.7, endSize=0, order=3)]),
        node("Hearts", [emitter("Heart", count=4, lifetime=[0.6, 0.9], speed=[0.8, 1.6], direction=90, spread=80,
                                gravity=[0, 1], startSize=0.34, endSize=0.2, order=4)])])
    out["ParticleSmoke"] = node("ParticleSmoke", [emitter(
        "Puff", count=10, lifetime=[0.45, 0.75], speed=[0.7, 1.8], spread=360, startSize=0.6, endSize=1.25,
        startAlpha=0.95, endAlpha=0, order=1)], [
        node("Grit", [emitter(None, count=8, lifetime=[0.3, 0.5], speed=[1.5, 3], spread=360, gravity=[0, -3],
                              startSize=0.12, endSize=0.04, color="#e8d2b0", order=0)])])
    out["ParticleRemove"] = node("ParticleRemove", [emitter(
        "Coin", count=9, lifetime=[0.7, 1.0], speed=[3, 5], direction=90, spread=80, gravity=[0, -11],
        startSize=0.34, endSize=0.3, startAlpha=1, endAlpha=0.5, order=2)], [
        node("Puff", [emitter("Puff", count=6, lifetime=[0.35, 0.6], speed=[0.6, 1.4], spread=360,
                              startSize=0.55, endSize=1.0, endAlpha=0, color="#f3e9dc", order=1)])])
    out["ParticleEarn"] = node("ParticleEarn", [emitter(
        "Coin", count=6, lifetime=[0.6, 0.85], speed=[2.2, 3.6], direction=90, spread=70, gravity=[0, -9],
        startSize=0.3, endSize=0.26, endAlpha=0.4, order=2)], [
        node("Sparkles", [emitter("Sparkle", count=6, lifetime=[0.3, 0.6], speed=[0.8, 1.8], spread=360,
                                  startSize=0.4, endSize=0, order=3)])])
    confetti = [node(f"Confetti{i + 1}", [emitter("Confetti", count=8, lifetime=[0.7, 1.05], speed=[2, 4.2],
                                                  direction=90, spread=150, gravity=[0, -5], startSize=0.2,
                                                  endSize=0.16, endAlpha=0.2, color=c, order=1 + i)])
                for i, c in enumerate(["#ff9fb8", "#ffd24a", "#7fd6a0", "#8cc8f0"])]
    out["ParticleBuyEffect"] = node("ParticleBuyEffect", [emitter(
        "Star", count=8, lifetime=[0.7, 1.2], speed=[1.5, 3.2], spread=360, gravity=[0, -2], startSize=0.36,
        endSize=0.06, order=5)], confetti)
    out["ParticleStar"] = node("ParticleStar", [emitter(
        "Star", count=16, lifetime=[0.8, 1.4], speed=[1, 3], spread=360, startSize=0.66, endSize=0.12, order=2)], [
        node("Sparkles", [emitter("Sparkle", count=10, lifetime=[0.5, 1.1], speed=[0.4, 1.6], spread=360,
                                  startSize=0.8, endSize=0, order=3)])])
    out["ParticleADUPgrade"] = node("ParticleADUPgrade", [emitter(
        "Arrow", count=8, lifetime=[0.8, 1.1], speed=[2, 3.4], direction=90, spread=30, gravity=[0, 1],
        startSize=0.4, endSize=0.22, endAlpha=0, order=2)], [
        node("Sparkles", [emitter("Sparkle", count=12, lifetime=[0.4, 0.9], speed=[1, 2.5], direction=90, spread=120,
                                  startSize=0.45, endSize=0, order=3)]),
        node("Stars", [emitter("Star", count=5, lifetime=[0.5, 0.9], speed=[1.5, 2.5], spread=360, gravity=[0, -3],
                               startSize=0.3, endSize=0.05, order=4)])])
    out["ParticleSmokeNewHamster"] = node("ParticleSmokeNewHamster", [emitter(
        "Puff", count=16, lifetime=[0.6, 1.0], speed=[1.2, 2.6], spread=360, startSize=0.8, endSize=1.6,
        startAlpha=0.95, endAlpha=0, order=1)], [
        node("Stars", [emitter("Star", count=10, lifetime=[0.5, 0.95], speed=[2.5, 4.5], spread=360, gravity=[0, -3],
                               startSize=0.4, endSize=0.06, order=3)]),
        node("Hearts", [emitter("Heart", count=5, lifetime=[0.6, 0.95], speed=[1, 2], direction=90, spread=120,
                                gravity=[0, 1], startSize=0.36, endSize=0.2, order=4)])])
    # The runner's dust: puffs that loop at its heels while it runs, and one burst as it sets off.
    puffs = [node(f"Puff{i + 1}", [sprite("Dust", layer="Runner", order=-1, color="#ffffff"),
                                    animator(f"Prefab/Particle/Dust_{'ABC'[i]}.anim.json")],
                  position=[0.04 * (i - 1), -0.36]) for i in range(3)]
    out["ParticleRunDust"] = node("ParticleRunDust", [emitter(
        "Dust", count=6, lifetime=[0.35, 0.6], speed=[0.5, 1.2], direction=270, spread=100, startSize=0.3,
        endSize=0.55, startAlpha=0.8, endAlpha=0, layer="Runner", order=-1)], puffs)
    out["ParticleFull"] = particle_full()
    return out


def particle_full():
    """The full track's celebration: sparkles twinkling along both edges of the lane for as long
    as it is switched on, and each time it is switched on a burst of stars at the start gate and
    of confetti from the four ends of the straights. Its root stands where runners join the lap,
    so the burst does not cover the board."""
    ox, oy = track.RADIUS, track.START_Y

    def local(x, y):
        return [round(x - ox, 2), round(y - oy, 2)]

    twinkles = []
    for i in range(16):
        u = (i + 0.5) / 16
        off = 0.86 if i % 2 == 0 else -0.86
        (x, y), _d = track.lap_point(u, off)
        twinkles.append(node(f"Twinkle{i + 1}", [sprite("Sparkle", layer="Effect", order=1),
                                                 animator(f"Prefab/Particle/Twinkle_{'ABCD'[i % 4]}.anim.json")],
                             position=local(x, y)))
    bursts = []
    for i, (x, y) in enumerate([(4.4, -3), (4.4, 3), (-4.4, 3), (-4.4, -3)]):
        bursts.append(node(f"Burst{i + 1}", [emitter("Confetti", count=10, lifetime=[0.8, 1.2], speed=[2, 4],
                                                     direction=90, spread=160, gravity=[0, -5], startSize=0.2,
                                                     endSize=0.16, endAlpha=0.2,
                                                     color=["#ff9fb8", "#ffd24a", "#7fd6a0", "#8cc8f0"][i], order=2)],
                           position=local(x, y)))
    return node("ParticleFull", [emitter("Star", count=12, lifetime=[0.9, 1.3], speed=[1.5, 3.2], spread=360,
                                         gravity=[0, -2], startSize=0.45, endSize=0.06, order=3)],
                twinkles + bursts, position=[ox, oy])


# --- decorations ------------------------------------------------------------------------------


def pop_clip(h, wait):
    """wait: the decoration's idle loop; show: its appearance, popping up from its base. Scaling
    keeps the base planted (the picture's pivot is its middle, h/2 above the base)."""
    def planted(t, sx, sy, ease=None, up=0.0):
        return key(t, [round(sx, 3), round(sy, 3)], ease), key(t, [0, round(-h / 2 * (1 - sy) + up, 4)], ease)

    show = [(0, 0.2, 0.2, "OutBack", 0), (0.28, 1.12, 1.12, "InOutSine", 0.12), (0.45, 0.94, 1.05, "InOutSine", 0),
            (0.6, 1.04, 0.96, "InOutSine", 0), (0.78, 1, 1, None, 0)]
    sk, pk = zip(*(planted(t, sx, sy, e, up) for t, sx, sy, e, up in show))
    states = {"wait": wait, "show": {"length": 0.8, "scale": list(sk), "position": list(pk),
                                     "alpha": [key(0, 0), key(0.12, 1)]}}
    return {"default": "wait", "states": states}


def breathing(h, period=3.2, amount=0.015):
    a = [(0, 1, 1), (period / 2, 1 + amount * 0.5, 1 - amount), (period, 1, 1)]
    sc = [key(t, [sx, sy], "InOutSine") for t, sx, sy in a]
    pos = [key(t, [0, round(-h / 2 * (1 - sy), 4)], "InOutSine") for t, sx, sy in a]
    return {"loop": True, "length": period, "scale": sc, "position": pos, "alpha": [key(0, 1)]}


def decorations():
    """(templates, clips) of the six decorations, each centred on its position."""
    t, clips = {}, {}
    sizes = {"Shed": 2.1, "Wheel": 2.0, "Home": home()[1] / 100, "Food": food()[1] / 100,
             "Forest": forest()[1] / 100}
    for name, h in sizes.items():
        clips[f"Prefab/Background/{name}.anim.json"] = pop_clip(h, breathing(h))
    # Sawdust lies flat: it only fades in.
    clips["Prefab/Background/Sawdust.anim.json"] = {"default": "wait", "states": {
        "wait": {"loop": True, "length": 1, "scale": [key(0, 1)]},
        "show": {"length": 0.9, "scale": [key(0, 0.6, "OutBack"), key(0.5, 1.03, "InOutSine"), key(0.9, 1)]}}}
    clips["Prefab/Background/WheelSpin.anim.json"] = {"default": "Spin", "states": {"Spin": {
        "loop": True, "length": 6, "rotation": [key(0, 0), key(6, 360)]}}}
    for i, phase in enumerate((0, 1.1)):
        period = 2.2
        base = [0.43, 0.98]
        pos = [key(0, base)] + ([key(phase, base)] if phase else []) + [
            key(phase + 0.02, base, "OutSine"), key(phase + 1.1, [base[0] + 0.18, base[1] + 0.7])]
        clips[f"Prefab/Background/HomeSmoke_{'AB'[i]}.anim.json"] = {"default": "Smoke", "states": {"Smoke": {
            "loop": True, "length": period, "position": pos,
            "scale": [key(0, 0.3)] + ([key(phase, 0.3)] if phase else []) + [key(phase + 0.02, 0.3, "OutSine"),
                                                                           key(phase + 1.1, 0.9)],
            "alpha": [key(0, 0)] + ([key(phase, 0)] if phase else []) + [key(phase + 0.05, 0.8),
                                                                       key(phase + 1.1, 0), key(period, 0)]}}}

    def body(spr, clip, children=()):
        return node("Body", [spr, animator(clip)], children)

    t["Shed"] = node("Shed", children=[body(sprite("Shed", layer="Board", order=1), "Prefab/Background/Shed.anim.json")])
    rim = node("Rim", [sprite(address="Art/Background/Wheel_Rim.svg", layer="Deco", order=0),
                       animator("Prefab/Background/WheelSpin.anim.json")])
    t["Wheel"] = node("Wheel", children=[body(sprite(address="Art/Background/Wheel_Stand.svg", layer="Deco", order=1),
                                              "Prefab/Background/Wheel.anim.json", [rim])])
    smoke = [node(f"Smoke{i + 1}", [sprite("Puff", layer="Deco", order=2, color="#f3ece6"),
                                    animator(f"Prefab/Background/HomeSmoke_{'AB'[i]}.anim.json")],
                  position=[0.43, 0.98]) for i in range(2)]
    t["Home"] = node("Home", children=[body(sprite(address="Art/Background/Home.svg", layer="Deco", order=1),
                                            "Prefab/Background/Home.anim.json", smoke)])
    t["Food"] = node("Food", children=[body(sprite(address="Art/Background/Food.svg", layer="Deco", order=1),
                                            "Prefab/Background/Food.anim.json")])
    t["Forest"] = node("Forest", children=[body(sprite(address="Art/Background/Forest.svg", layer="Deco", order=1),
                                                "Prefab/Background/Forest.anim.json")])
    t["Sawdust"] = node("Sawdust", children=[node("Body", [animator("Prefab/Background/Sawdust.anim.json")],
                                                  tile_nodes("Art/Background/Sawdust", track.sawdust_tiles(),
                                                             "Deco", 0))])
    _ = (wheel_rim, wheel_stand)
    return t, clips


# --- boxes and the finger ----------------------------------------------------------------------

BOX_BOTTOM = -0.81  # from the box's middle (the place's middle) down to its bottom


def box_templates():
    clips = {
        "Animate/Box/BoxDrop.anim.json": {"default": "Drop", "states": {"Drop": {
            "length": 0.72,
            "position": [key(0, [0, BOX_BOTTOM + 2.6], "InQuad"), key(0.3, [0, BOX_BOTTOM], "OutQuad"),
                         key(0.42, [0, BOX_BOTTOM + 0.14], "InQuad"), key(0.52, [0, BOX_BOTTOM])],
            "scale": [key(0, [0.92, 1.1]), key(0.29, [0.92, 1.1], "OutQuad"), key(0.34, [1.2, 0.78], "OutQuad"),
                      key(0.45, [0.94, 1.07], "InOutSine"), key(0.56, [1.06, 0.95], "InOutSine"), key(0.72, [1, 1])]}}},
        "Animate/Box/BoxWobble.anim.json": {"default": "Wobble", "states": {"Wobble": {
            "loop": True, "length": 3.0,
            "rotation": [key(0, 0), key(1.9, 0, "InOutSine"), key(2.05, -7, "InOutSine"), key(2.25, 6, "InOutSine"),
                         key(2.45, -4, "InOutSine"), key(2.65, 2, "InOutSine"), key(2.8, 0)],
            "scale": [key(0, [1, 1]), key(1.9, [1, 1], "InOutSine"), key(2.1, [1.05, 0.94], "InOutSine"),
                      key(2.3, [0.97, 1.04], "InOutSine"), key(2.6, [1, 1])]}}},
        "Animate/Box/BoxShadow.anim.json": {"default": "Drop", "states": {"Drop": {
            "length": 0.5, "scale": [key(0, 0.3, "InQuad"), key(0.3, 1.1, "OutQuad"), key(0.5, 1)],
            "alpha": [key(0, 0.2), key(0.3, 1)]}}},
    }
    out = {}
    for colour in ("blue", "yellow"):
        name = f"Box_{colour}"
        out[name] = node(name, children=[
            node("Shadow", [sprite("BoxShadow", layer="Hamster", order=0), animator("Animate/Box/BoxShadow.anim.json")],
                 position=[0, BOX_BOTTOM]),
            node("Body", [animator("Animate/Box/BoxDrop.anim.json")], [
                node("Sprite", [sprite(name, layer="Hamster", order=1), animator("Animate/Box/BoxWobble.anim.json")])],
                 position=[0, BOX_BOTTOM])])
    return out, clips


def finger_templates():
    """The tutorial's hand: a UI layer of its own between the main screen (50) and the popups (100),
    so it points over the buttons and under every popup, and it catches no taps. The guide moves
    `Pointer` to its point; `Body` is the hand, its pivot the fingertip. Canvas units: a hundred to
    the world unit, as the game's cameras and canvases are matched."""
    clip = {"default": "Click", "atlas": PROPS, "states": {
        "Click": {"loop": True, "length": 1.1,
                  "frames": [{"time": 0, "sprite": "Finger"}, {"time": 0.42, "sprite": "Finger_Press"},
                             {"time": 0.72, "sprite": "Finger"}],
                  "position": [key(0, [14, -10], "InOutSine"), key(0.42, [0, 0], "OutQuad"),
                               key(0.72, [0, 0], "InOutSine"), key(1.1, [14, -10])],
                  "scale": [key(0, 1), key(0.42, 1, "OutQuad"), key(0.5, 0.9, "InOutSine"), key(0.72, 1)]},
        "Drag": {"loop": True, "length": 0.8, "frames": [{"time": 0, "sprite": "Finger_Press"}],
                 "position": [key(0, [0, 0])],
                 "scale": [key(0, 0.92, "InOutSine"), key(0.4, 0.96, "InOutSine"), key(0.8, 0.92)]}}}
    centre = {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
              "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    # The guide's points lie right of and below what they show (a hand reaching in from the lower
    # right): the fingertip sits this far up and to the left of the point.
    tip = {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
           "anchoredPosition": [-110, 55], "sizeDelta": [0, 0]}
    hand = {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [136, 122.4], "pivot": [0.23, 0.7778]}
    tmpl = node("FingerClick", [
        {"type": "Canvas", "sortOrder": 75, "referenceResolution": [1080, 1920], "match": 0.5},
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
         "sizeDelta": [0, 0]}],
        children=[node("Pointer", [centre], children=[node("Tip", [tip], children=[
            node("Body", [hand, {"type": "UiImage", "atlas": PROPS, "sprite": "Finger", "raycastTarget": False},
                          animator("Animate/Tutorial/FingerClick.anim.json")])])])])
    return {"FingerClick": tmpl}, {"Animate/Tutorial/FingerClick.anim.json": clip}


# --- the sell area ----------------------------------------------------------------------------

SELL_CLIP = "Animate/Sell/SellGroup.anim.json"
SELL_SIZE = [1.3, 1.3]  # the hit box, a little inside the tub's picture


def sell_group():
    """The sell area: its hit box on the root; Body carries the tub and its looks. Idle rests
    see-through; toOpaque (a sellable hamster is picked up) ends in Drag; Light (one is over it)
    opens the lid; toTranslucent ends in Idle; Loop is the tutorial's call for attention."""
    closed, opened = "Sell", "Sell_Open"

    def frames(name):
        return [{"time": 0, "sprite": name}]

    clip = {"default": "Idle", "atlas": PROPS, "states": {
        "Idle": {"loop": True, "length": 1, "frames": frames(closed), "alpha": [key(0, 0.5)], "scale": [key(0, 1)]},
        "toOpaque": {"length": 0.15, "frames": frames(closed), "alpha": [key(0, 0.7), key(0.15, 1)],
                     "scale": [key(0, 1, "OutQuad"), key(0.08, 1.08, "InOutSine"), key(0.15, 1)]},
        "Drag": {"loop": True, "length": 1.6, "frames": frames(closed), "alpha": [key(0, 1)],
                 "scale": [key(0, 1, "InOutSine"), key(0.8, 1.03, "InOutSine"), key(1.6, 1)]},
        "Light": {"loop": True, "length": 0.6, "frames": frames(opened), "alpha": [key(0, 1)],
                  "scale": [key(0, 1.12, "InOutSine"), key(0.3, 1.18, "InOutSine"), key(0.6, 1.12)],
                  "rotation": [key(0, -3, "InOutSine"), key(0.3, 3, "InOutSine"), key(0.6, -3)]},
        "toTranslucent": {"length": 0.2, "frames": frames(closed), "alpha": [key(0, 1), key(0.2, 0.5)],
                          "scale": [key(0, 1)]},
        "Loop": {"loop": True, "length": 0.9, "frames": frames(closed), "alpha": [key(0, 1)],
                 "scale": [key(0, 1, "InOutSine"), key(0.45, 1.15, "InOutSine"), key(0.9, 1)]},
    }}
    tmpl = node("SellGroup", [{"type": "SellGroup"}, {"type": "BoxCollider2D", "size": SELL_SIZE}], [
        node("Body", [sprite(closed, layer="Board", order=2), animator(SELL_CLIP)], position=[0, 0.15])])
    return tmpl, {SELL_CLIP: clip}


# --- the game scene's world --------------------------------------------------------------------

# Meadow dressing: (picture, x, y, scale, flip). Kept off the track (radius 5.3 about the circle
# centres, |x| > 5.4 along the straights), off the decorations' places and the sell area.
DRESSING = [
    ("Bush", -6.6, 5.6, 1.0, False), ("Bush", 6.7, -3.6, 1.1, True), ("Bush", -6.9, -2.4, 0.9, True),
    ("Bush", 6.6, 8.8, 0.9, False), ("Bush", -2.6, 12.6, 1.0, False), ("Bush", 2.8, -12.9, 1.0, True),
    ("Bush", 6.2, 12.2, 0.9, True), ("Bush", -6.3, -11.8, 1.0, False),
    ("Flowers_A", -1.7, 9.4, 1.0, False), ("Flowers_B", 1.9, 10.4, 0.9, True), ("Flowers_C", -5.9, 1.0, 1.0, False),
    ("Flowers_A", 6.1, 1.8, 0.9, True), ("Flowers_B", -3.0, -10.6, 1.0, False), ("Flowers_C", 3.4, -9.9, 0.9, False),
    ("Flowers_A", 0.6, 12.2, 0.8, False), ("Flowers_B", -0.9, -12.3, 0.9, True), ("Flowers_C", 5.9, -9.6, 0.8, True),
    ("Flowers_A", -6.0, 9.9, 0.9, True),
    ("Tuft", 2.6, 8.7, 1.0, False), ("Tuft", -2.4, 8.6, 0.9, True), ("Tuft", 5.6, -6.0, 1.0, False),
    ("Tuft", -5.7, -5.6, 0.8, True), ("Tuft", 5.7, 5.9, 0.9, True), ("Tuft", -5.8, 6.7, 1.0, False),
    ("Tuft", 0.2, 9.0, 0.8, False), ("Tuft", -0.3, -9.2, 0.9, True), ("Tuft", 1.3, -11.0, 1.0, False),
    ("Tuft", -1.8, 11.0, 0.8, True), ("Tuft", 6.4, -0.6, 0.9, False), ("Tuft", -6.3, 3.4, 0.9, True),
    ("Tuft", 4.3, 10.9, 1.0, True), ("Tuft", -4.2, -10.9, 0.9, False), ("Tuft", 3.0, 12.9, 0.8, False),
    ("Pebbles", 3.6, 9.3, 1.0, False), ("Pebbles", -3.6, -9.3, 0.9, True), ("Pebbles", 6.3, 3.9, 0.8, False),
    ("Pebbles", -6.2, -7.8, 0.9, True), ("Pebbles", -4.8, 11.2, 0.8, False),
    ("Mushroom", -2.9, 9.6, 0.9, False), ("Mushroom", 4.6, -10.4, 0.8, True), ("Mushroom", -6.5, 7.6, 0.8, False),
    ("Mushroom", 6.5, -7.2, 0.8, True),
]

# The track's slots as two wings of paws in the infield's top, left then right, around the runner
# count between them (the quick-buy button has the infield's bottom): the centre they curve
# about, their radius and each wing's first and last angle.
RUN_PLACE_CENTRE = (0.0, 1.9)
RUN_PLACE_RADIUS = 3.4
RUN_PLACE_WINGS = ((162.0, 118.0), (62.0, 18.0))


def tile_nodes(prefix, tiles, layer, order):
    """One sprite node per tile of a cut-up picture ("<prefix>_<row><col>.svg")."""
    return [node(f"Tile{name}", [sprite(address=f"{prefix}_{name}.svg", layer=layer, order=order)], position=[x, y])
            for name, x, y, _text in tiles]


def run_place_positions():
    cx, cy = RUN_PLACE_CENTRE
    out = []
    for a0, a1 in RUN_PLACE_WINGS:
        for i in range(5):
            a = math.radians(a0 + (a1 - a0) * i / 4)
            out.append((round(cx + RUN_PLACE_RADIUS * math.cos(a), 3), round(cy + RUN_PLACE_RADIUS * math.sin(a), 3)))
    return out


def meadow():
    dressing = []
    for i, (pic, x, y, s, flip) in enumerate(DRESSING):
        c = sprite(address=f"Art/Game/{pic}.svg", layer="Background", order=3 if pic == "Bush" else 2)
        if flip:
            c["flipX"] = True
        dressing.append(node(f"{pic}{i + 1}", [c], position=[x, y], scale=s))
    run_places = [node(f"RunPlace{i}", [sprite("RunPlace_Free", layer="Track", order=2)], position=list(p), scale=0.92)
                  for i, p in enumerate(run_place_positions())]
    goal_gate_y = track.GOAL_Y + 0.9 - 0.08  # the posts stand on the goal line
    blobs = [node(f"Patch{i + 1}", [sprite(address=f"Art/Game/Grass{'Light' if light else 'Deep'}.svg",
                                           layer="Background", order=1)], position=[x, y], scale=sc)
             for i, (light, x, y, sc) in enumerate(track.meadow_blobs())]
    # The decorations' keeper, with the dressing it swaps: the shed stands in for the start gate,
    # the home for the goal arch (the goal line itself stays).
    keeper = {"type": "BackgroundSystem", "basicStart": "BasicStart", "basicGoal": "BasicGoal",
              "decoRoot": "Deco", "startSprite": "BasicStart", "goal": "SpriteGoal"}
    # No grass fill: the screen is cleared to the meadow's colour (P.grass) before every frame.
    return node("Meadow", [keeper], children=[
        node("Patches", children=blobs),
        node("Dressing", children=dressing),
        node("Infield", children=tile_nodes("Art/Game/Infield", track.infield_tiles(), "Background", 4)),
        node("Deco"),
        node("Track", children=tile_nodes("Art/Game/Track", track.track_tiles(), "Track", 0) + [
            node("RunPlaces", children=run_places),
            {"name": "ParticleFull", "include": "Prefab/Particle/ParticleFull.tmpl.json", "active": False}]),
        node("SpriteGoal", [sprite(address="Art/Game/Goal.svg", layer="Track", order=3),
                            {"type": "BoxCollider2D", "size": [1.6, 0.3], "trigger": True}],
             position=[-track.RADIUS, track.GOAL_Y]),
        node("BasicGoal", [sprite(address="Art/Game/GoalGate.svg", layer="Board", order=0)],
             position=[-track.RADIUS, round(goal_gate_y, 3)]),
        node("BasicStart", [sprite("Flag", layer="Board", order=0)], position=[4.4, 4.2]),
    ])
