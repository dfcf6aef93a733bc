"""The popups' art and templates: the panel, buttons, ribbon and pills (nine-sliced, so one small
picture serves every size), the loading wheel, the speed-up flourish, the board-full notice, and
the house advert that the desktop shows in place of a rewarded advertisement. Canvas units are
those of a 1080 x 1920 reference screen."""

import math

from .palette import P
from .svg import circle, document, ellipse, linear, path, poly_d, radial, rect, shade, sparkle_d, star_points, tint
from .templates import animator, node

UI = "Art/UI"
HAMSTERS = "SpriteAtlas/HamsterSpriteAtlas.atlas.json"

# --- pictures -------------------------------------------------------------------------------


def panel():
    """A cushion-like card: cream, a wooden rim, a stitched seam. Sliced 56 on every side."""
    defs = [linear("pg", 0, 0, 0, 200, [(0, "#fffaf0"), (1, P.cushion)])]
    s = [rect(6, 10, 188, 186, rx=46, fill=P.shadow, opacity=0.22),
         rect(4, 4, 192, 188, rx=46, fill=P.cushion_rim, stroke=P.ink, stroke_width=4),
         rect(16, 16, 168, 164, rx=36, fill="url(#pg)"),
         rect(26, 26, 148, 144, rx=28, fill="none", stroke=P.cushion_rim, stroke_width=3,
              stroke_dasharray="10 8", stroke_linecap="round", opacity=0.8)]
    return document(200, 200, s, defs, "A popup's card, nine-sliced 56 on every side.")


def button(colour, deep, comment):
    """A chubby pill with a lighter top. Sliced 56 left and right, 50 top and bottom."""
    defs = [linear("bg", 0, 8, 0, 112, [(0, tint(colour, 0.35)), (0.55, colour), (1, deep)])]
    s = [rect(6, 16, 228, 100, rx=50, fill=P.shadow, opacity=0.25),
         rect(4, 4, 232, 104, rx=52, fill=shade(deep, 0.15), stroke=P.ink, stroke_width=4),
         rect(8, 6, 224, 92, rx=46, fill="url(#bg)"),
         path("M 40 26 Q 60 16 110 16", fill="none", stroke="#ffffff", stroke_width=8, stroke_linecap="round",
              opacity=0.6)]
    return document(240, 120, s, defs, comment)


def close_button():
    s = [circle(50, 54, 44, fill=P.shadow, opacity=0.25),
         circle(48, 48, 44, fill=shade(P.curb_red, 0.1), stroke=P.ink, stroke_width=4),
         circle(48, 45, 37, fill=P.curb_red),
         path("M 33 32 L 63 62 M 63 32 L 33 62", stroke=P.cream, stroke_width=10, stroke_linecap="round"),
         path("M 24 36 Q 28 22 42 17", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
              opacity=0.55)]
    return document(100, 100, s, comment="The close button of a popup and of the house advert.")


def ribbon(red=P.ribbon_red, comment="A title ribbon, nine-sliced 96 left and right, 40 top and bottom."):
    """A title banner with folded tails. Sliced 96 left and right, 40 top and bottom."""
    deep = shade(red, 0.25)
    s = [path("M 4 40 L 60 40 L 60 112 L 4 112 L 26 76 Z", fill=deep, stroke=P.ink, stroke_width=4,
              stroke_linejoin="round"),
         path("M 416 40 L 360 40 L 360 112 L 416 112 L 394 76 Z", fill=deep, stroke=P.ink, stroke_width=4,
              stroke_linejoin="round"),
         path("M 60 100 L 84 112 L 84 96 Z", fill=shade(red, 0.45), stroke=P.ink, stroke_width=3,
              stroke_linejoin="round"),
         path("M 360 100 L 336 112 L 336 96 Z", fill=shade(red, 0.45), stroke=P.ink, stroke_width=3,
              stroke_linejoin="round"),
         rect(40, 8, 340, 92, rx=14, fill=red, stroke=P.ink, stroke_width=4),
         rect(52, 18, 316, 12, rx=6, fill="#ffffff", opacity=0.3)]
    return document(420, 120, s, comment=comment)


def pill():
    """A dark see-through pill behind a countdown, drawn at the height it is shown at (110): it
    is sliced 56 left and right only, so its round ends never stretch."""
    s = [rect(3, 3, 214, 104, rx=52, fill=P.shadow, opacity=0.72, stroke=P.cream, stroke_width=4)]
    return document(220, 110, s, comment="A pill behind a countdown, sliced 56 left and right.")


WHEEL_FRAMES = 8


def wheel(frame):
    """Eight seeds in a ring; the bright one goes round, frame by frame."""
    s = [circle(80, 80, 70, fill=P.cream, opacity=0.16)]
    for i in range(WHEEL_FRAMES):
        a = math.radians(i * 360 / WHEEL_FRAMES - 90)
        x, y = 80 + 50 * math.cos(a), 80 + 50 * math.sin(a)
        age = (frame - i) % WHEEL_FRAMES  # 0: the bright one, then fading behind it
        op = max(0.25, 1 - age * 0.16)
        colour = P.gold if age == 0 else P.cream
        rot = i * 360 / WHEEL_FRAMES
        s.append(ellipse(x, y, 11, 16, fill=colour, stroke=P.ink, stroke_width=3, opacity=round(op, 2),
                         transform=f"rotate({rot:.1f} {x:.2f} {y:.2f})"))
    return document(160, 160, s, comment=f"The loading wheel, frame {frame + 1} of {WHEEL_FRAMES}.")


def speed_burst():
    """A gold burst with a lightning bolt: the speed-up title's badge."""
    pts = []
    for i in range(32):
        r = 196 if i % 2 == 0 else 150
        a = math.radians(i * 360 / 32 - 90)
        pts.append((200 + r * math.cos(a), 200 + r * math.sin(a)))
    defs = [radial("sb", 170, 160, 220, [(0, "#fff6c0"), (0.55, P.gold), (1, P.gold_deep)])]
    bolt = [(226, 40), (120, 214), (190, 214), (160, 360), (290, 170), (216, 170), (262, 40)]
    s = [path(poly_d(pts), fill="url(#sb)", stroke=P.gold_line, stroke_width=5, stroke_linejoin="round"),
         circle(200, 200, 128, fill="none", stroke="#ffffff", stroke_width=6, opacity=0.5),
         path(poly_d([(x + 8, y + 10) for x, y in bolt]), fill=P.shadow, opacity=0.25),
         path(poly_d(bolt), fill=P.cream, stroke=P.ink, stroke_width=6, stroke_linejoin="round"),
         path(sparkle_d(96, 112, 26, 0.22), fill="#ffffff"),
         path(sparkle_d(312, 300, 20, 0.22), fill="#ffffff")]
    return document(400, 400, s, defs, "The speed-up badge: a gold burst with a lightning bolt.")


def speed_line():
    defs = [linear("sl", 0, 0, 400, 0, [(0, "#ffffff", 0), (0.7, "#ffffff", 0.85), (1, "#ffffff", 0)])]
    s = [path("M 0 12 Q 200 2 400 10 Q 200 22 0 12 Z", fill="url(#sl)")]
    return document(400, 24, s, defs, "A streak of the speed-up popup's rushing lines.")


def ad_sky():
    defs = [linear("sk", 0, 0, 0, 256, [(0, "#7fc4ea"), (0.7, P.sky), (1, "#dff3fb")])]
    return document(16, 256, [rect(0, 0, 16, 256, fill="url(#sk)")], defs, "The house advert's sky, stretched.")


def ad_hill():
    defs = [linear("hl", 0, 0, 0, 200, [(0, P.grass_light), (0.4, P.grass), (1, P.grass_deep)])]
    s = [path("M 0 60 Q 100 10 200 40 Q 300 70 400 30 L 400 200 L 0 200 Z", fill="url(#hl)"),
         path("M 0 60 Q 100 10 200 40 Q 300 70 400 30", fill="none", stroke=P.grass_shade, stroke_width=4)]
    return document(400, 200, s, defs, "The house advert's meadow, stretched across the screen.")


def ad_lane():
    """A stretch of the running lane seen from the side: curbs, clay, a chalk line."""
    s = [rect(0, 0, 400, 120, fill=P.grass_shade),
         rect(0, 8, 400, 104, fill=P.clay),
         rect(0, 8, 400, 14, fill=P.clay_light),
         rect(0, 98, 400, 14, fill=P.clay_deep)]
    for i in range(10):
        s.append(rect(i * 40 + 4, 56, 24, 8, rx=4, fill=P.chalk, opacity=0.9))
    for i in range(8):
        s.append(rect(i * 50, 0, 25, 8, fill=P.curb_red))
        s.append(rect(i * 50 + 25, 0, 25, 8, fill=P.chalk))
    return document(400, 120, s, comment="The house advert's running lane, stretched across the screen.")


def ad_logo():
    """The game's emblem: a wooden running wheel with a gold coin for its hub."""
    defs = [radial("lg", 150, 140, 200, [(0, "#fffaf0"), (1, P.wood_light)])]
    s = [circle(184, 192, 170, fill=P.shadow, opacity=0.2),
         circle(180, 180, 170, fill=P.wood, stroke=P.ink, stroke_width=6),
         circle(180, 180, 140, fill="url(#lg)", stroke=P.ink, stroke_width=4)]
    for i in range(12):
        a = math.radians(i * 30)
        s.append(path(f"M {180 + 46 * math.cos(a):.1f} {180 + 46 * math.sin(a):.1f} "
                      f"L {180 + 138 * math.cos(a):.1f} {180 + 138 * math.sin(a):.1f}",
                      stroke=P.wood_dark, stroke_width=7, stroke_linecap="round", opacity=0.8))
    for i in range(24):
        a = math.radians(i * 15)
        s.append(circle(180 + 155 * math.cos(a), 180 + 155 * math.sin(a), 5, fill=P.wood_light))
    s += [circle(180, 180, 50, fill=P.gold_deep, stroke=P.gold_line, stroke_width=5),
          circle(180, 176, 40, fill=P.gold),
          path(poly_d(star_points(180, 178, 28, 12)), fill="#fff3a8", stroke=P.gold_line, stroke_width=3,
               stroke_linejoin="round"),
          path(sparkle_d(70, 70, 30, 0.2), fill="#ffffff"),
          path(sparkle_d(300, 290, 22, 0.2), fill="#ffffff")]
    return document(360, 360, s, defs, "The game's emblem on its house advert: a running wheel.")


def pictures():
    """(file name, svg text) of every UI picture."""
    out = [("Panel", panel()),
           ("Button_Green", button(P.leaf, P.grass_shade, "A confirming button, nine-sliced 56 left and right, "
                                   "50 top and bottom.")),
           ("Button_Gold", button(P.gold, P.gold_deep, "An advert's button, nine-sliced 56 left and right, "
                                  "50 top and bottom.")),
           ("Close", close_button()), ("Ribbon", ribbon()), ("Pill", pill()),
           ("SpeedBurst", speed_burst()), ("SpeedLine", speed_line()),
           ("AdSky", ad_sky()), ("AdHill", ad_hill()), ("AdLane", ad_lane()), ("AdLogo", ad_logo())]
    out += [(f"Wheel_{i}", wheel(i)) for i in range(WHEEL_FRAMES)]
    return out


# --- templates ------------------------------------------------------------------------------


def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), anchor_max=None, pivot=None):
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def stretch(inset=(0, 0)):
    return rt((0, 0), (0, 0), (-inset[0], -inset[1]), anchor_max=(1, 1))


def image(sprite=None, color=None, slice_=None, raycast=False, atlas=None, aspect=False):
    c = {"type": "UiImage"}
    if atlas:
        c["atlas"] = atlas
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if slice_:
        c["slice"] = list(slice_)
    if aspect:
        c["preserveAspect"] = True
    c["raycastTarget"] = raycast
    return c


def text(default, key, size, color=P.ink, font="Rounded", align="center", wrap=False):
    t = {"type": "UiText", "text": default, "font": font, "size": size, "color": color, "align": align,
         "verticalAlign": "middle"}
    if wrap:
        t["wrap"] = True
    return [t, {"type": "CanvasTextLocalization", "localizationID": key}]


def loading_popup():
    return node("PopupLoading", [stretch(), {"type": "PopupLoading", "block": "Block", "loading": "Loading"}],
                children=[
                    node("Block", [stretch(), image(color="#00000080", raycast=True)]),
                    node("Loading", [rt(pos=(0, 40), size=(220, 220)), image(f"{UI}/Wheel_0.svg"),
                                     animator("Prefab/UI/Loading.anim.json")])])


def loading_clip():
    return {"default": "Spin",
            "states": {"Spin": {"loop": True, "frameRate": 12,
                                "frames": [f"{UI}/Wheel_{i}.svg" for i in range(WHEEL_FRAMES)]}}}


SPEED_LINES = [(-560, 560, 700, 1.0), (-340, 200, 900, 0.8), (-120, 820, 600, 0.9), (80, -80, 760, 1.0),
               (260, 380, 640, 0.7), (420, -420, 880, 0.9), (600, 120, 700, 0.8), (-700, -260, 820, 0.7),
               (-460, -640, 600, 1.0), (180, -760, 760, 0.8)]


def speed_up_popup():
    lines = [node(f"Line{i + 1}", [rt(pos=(x, y), size=(w, 26 * sc)), image(f"{UI}/SpeedLine.svg")])
             for i, (x, y, w, sc) in enumerate(SPEED_LINES)]
    return node("PopupSpeedUp", [stretch(), {"type": "PopupSpeedUp", "title": "Title", "speedLine": "SpeedLine"}],
                children=[
                    node("SpeedLine", [stretch(), animator("Prefab/UI/SpeedLine.anim.json")], children=lines),
                    node("Title", [rt(pos=(0, 120), size=(560, 560)), image(f"{UI}/SpeedBurst.svg"),
                                   animator("Prefab/UI/SpeedUp.anim.json")],
                         children=[
                             node("Ribbon", [rt(pos=(0, -300), size=(760, 170)),
                                             image(f"{UI}/Ribbon.svg", slice_=(96, 40, 96, 40))],
                                  children=[node("Text", [rt((0, 0), (0, 14), (-200, -40), anchor_max=(1, 1)),
                                                          *text("Speed ×2", "SpeedUp_Title", 72, P.cream)])])])])


def speed_up_clips():
    show = {"default": "SpeedUpShow",
            "states": {"SpeedUpShow": {"scale": [{"time": 0, "value": 0, "ease": "OutBack"},
                                                 {"time": 0.35, "value": 1.12, "ease": "InOutSine"},
                                                 {"time": 0.6, "value": 1},
                                                 {"time": 1.2, "value": 1, "ease": "InQuad"},
                                                 {"time": 1.5, "value": 0.9}],
                                       "alpha": [{"time": 0, "value": 1}, {"time": 1.25, "value": 1},
                                                 {"time": 1.5, "value": 0}]}}}
    line = {"default": "SpeedLine",
            "states": {"SpeedLine": {"loop": True,
                                     "position": [{"time": 0, "value": [420, 0]}, {"time": 0.3, "value": [-420, 0]}]}}}
    return {"SpeedUp": show, "SpeedLine": line}


PROPS = "SpriteAtlas/PropsAtlas.atlas.json"
# The board-full notice's crowd on one place: (hamster, x, y, size), back ones first.
CROWD = [("Hamster_03", -110, 40, 200), ("Hamster_05", 110, 40, 200), ("Hamster_01", 0, 10, 230)]


def no_space_popup():
    """The board-full notice: a card with a title ribbon, three hamsters squeezed onto one place,
    the message, an OK button and a close button at the card's corner. The dark block behind
    takes every touch, so none reaches the board."""
    crowd = [node(f"Hamster{i + 1}", [rt(pos=(x, y), size=(sz, sz)), image(h, atlas=HAMSTERS, aspect=True)])
             for i, (h, x, y, sz) in enumerate(CROWD)]
    return node("PopupNoSpace", [stretch(), {"type": "PopupNoSpace", "group": "Group", "close": "Group/Close",
                                             "ok": "Group/OK"}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(860, 940))], children=[
            node("Panel", [stretch(), image(f"{UI}/Panel.svg", slice_=(56, 56, 56, 56), raycast=True)]),
            # Narrow enough to leave the close button the card's corner.
            node("Ribbon", [rt((0.5, 1), (0, -10), (590, 160)), image(f"{UI}/Ribbon.svg", slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-150, -40), anchor_max=(1, 1)),
                                         *text("Board full", "NoSpace_Title", 52, P.cream)])]),
            node("Crowd", [rt((0.5, 1), (0, -330), (440, 300))], children=[
                node("Place", [rt(pos=(0, -20), size=(280, 280)), image("Place", atlas=PROPS, aspect=True)]),
                *crowd]),
            node("Text", [rt((0, 0.5), (0, -130), (-100, 220), anchor_max=(1, 0.5)),
                          *text("There's no free spot on the board. Merge hamsters or send them to the track "
                                "to make room!", "NoSpace_Text", 40, P.ink, wrap=True)]),
            node("OK", [rt((0.5, 0), (0, 120), (400, 130)), image(f"{UI}/Button_Green.svg", slice_=(56, 50, 56, 50),
                                                                  raycast=True),
                        {"type": "UiButton", "pressedScale": 0.92}],
                 children=[node("Text", [rt((0, 0), (0, 6), (-60, -20), anchor_max=(1, 1)),
                                         *text("OK", "Button_OK", 60, P.cream)])]),
            node("Close", [rt((1, 1), (-14, -24), (110, 110)), image(f"{UI}/Close.svg", raycast=True),
                           {"type": "UiButton", "pressedScale": 0.92}])])])


# The runners of the advert's little race: (hamster, lane y, seconds a lap, start phase).
AD_RUNNERS = [("Hamster_01", 40, 3.2, 0.0), ("Hamster_05", -10, 2.6, 0.45), ("Hamster_09", -60, 3.8, 0.7)]
AD_SPAN = 760  # runners cross from -span to +span (canvas units from the middle)


def ad_runner_clip(seconds, phase):
    """A hamster hopping along the lane from left to right, again and again; phase is where along
    the lane it starts (0..1), so that the runners do not set off together."""
    hops = int(seconds / 0.25)
    start = -AD_SPAN + 2 * AD_SPAN * phase
    wrap = (AD_SPAN - start) / (2 * AD_SPAN) * seconds  # when it reaches the right edge
    keys = []
    for i in range(hops + 1):
        t = i * seconds / hops
        x = start + 2 * AD_SPAN * t / seconds
        keys.append((t, x - 2 * AD_SPAN if x > AD_SPAN else x, 34 if i % 2 else 0))
    if 0 < wrap < seconds:
        # Off at the right, on again at the left in the same instant.
        keys += [(wrap, AD_SPAN, 0), (wrap + 0.001, -AD_SPAN, 0)]
    keys.sort()
    pos = [{"time": round(t, 4), "value": [round(x, 1), y], "ease": "OutQuad" if y == 0 else "InQuad"}
           for t, x, y in keys]
    scale = [{"time": round(i * seconds / hops, 4), "value": [1, 1] if i % 2 else [1.08, 0.92]}
             for i in range(hops + 1)]
    return {"default": "Run", "states": {"Run": {"loop": True, "length": seconds, "position": pos,
                                                 "scale": scale}}}


def house_advert():
    runners = [node(f"Runner{i + 1}", [rt(pos=(0, 0), size=(220, 220)),
                                       image(h, atlas=HAMSTERS, aspect=True),
                                       animator(f"Prefab/UI/AdRunner{i + 1}.anim.json")])
               for i, (h, _y, _s, _p) in enumerate(AD_RUNNERS)]
    lanes = [node(f"Lane{i + 1}", [rt((0, 0.5), (0, y), (0, 0), anchor_max=(1, 0.5))], children=[r])
             for i, ((_h, y, _s, _p), r) in enumerate(zip(AD_RUNNERS, runners))]
    coins = [node(f"Coin{i + 1}", [rt(pos=(x, y), size=(70, 70)), image("Coin", atlas="SpriteAtlas/PropsAtlas.atlas.json"),
                                   animator("Prefab/UI/AdCoin.anim.json")])
             for i, (x, y) in enumerate([(-290, 60), (0, 250), (290, 60)])]
    return node("HouseAdvert", [
        {"type": "Canvas", "sortOrder": 2000, "referenceResolution": [1080, 1920], "match": 0.5},
        {"type": "HouseAdvert", "seconds": 15, "countdown": "Countdown", "countdownText": "Countdown/Number",
         "earned": "Earned", "close": "Close"}], children=[
        node("Sky", [stretch(), image(f"{UI}/AdSky.svg", raycast=True)]),
        node("Hill", [rt((0, 0), (0, 0), (0, 1000), anchor_max=(1, 0), pivot=(0.5, 0)), image(f"{UI}/AdHill.svg")]),
        # The race stands on the foot of the screen, the logo, the name and the tagline hang from its
        # top, so that the short screens keep them apart and the tall ones have sky between.
        node("Race", [rt((0, 0), (0, 300), (0, 420), anchor_max=(1, 0), pivot=(0.5, 0))], children=[
            node("Track", [stretch(), image(f"{UI}/AdLane.svg")]),
            node("Runners", [stretch()], children=lanes)]),
        node("Logo", [rt((0.5, 1), (0, -400), (440, 440)), image(f"{UI}/AdLogo.svg")], children=coins),
        node("Title", [rt((0, 1), (0, -700), (-120, 130), anchor_max=(1, 1)),
                       *text("Hamster Laps", "AppName", 86, P.ink)]),
        node("Tagline", [rt((0, 1), (0, -835), (-160, 120), anchor_max=(1, 1)),
                         *text("Merge hamsters, run laps, earn coins!", "HouseAd_Tagline", 40, P.wood_dark,
                               wrap=True)]),
        node("Play", [rt((0.5, 0), (0, 140), (640, 150)), image(f"{UI}/Button_Gold.svg", slice_=(56, 50, 56, 50))],
             children=[node("Text", [rt((0, 0), (0, 6), (-60, -20), anchor_max=(1, 1)),
                                     *text("Play free", "HouseAd_Play", 62, P.ink)])]),
        node("Countdown", [rt((1, 1), (-40, -40), (360, 110), pivot=(1, 1)),
                           image(f"{UI}/Pill.svg", slice_=(56, 0, 56, 0))], children=[
            node("Label", [rt((0, 0), (24, 0), (240, 0), anchor_max=(0, 1), pivot=(0, 0.5)),
                           *text("Reward in", "HouseAd_RewardIn", 36, P.cream, align="left")]),
            node("Number", [rt((1, 0), (-24, 0), (90, 0), anchor_max=(1, 1), pivot=(1, 0.5)),
                            {"type": "UiText", "text": "15", "font": "Number", "size": 56, "color": P.gold,
                             "align": "right", "verticalAlign": "middle"}])]),
        node("Earned", [rt((1, 1), (-40, -40), (400, 110), pivot=(1, 1)),
                        image(f"{UI}/Pill.svg", slice_=(56, 0, 56, 0))], children=[
            node("Text", [rt((0, 0), (0, 0), (-40, 0), anchor_max=(1, 1)),
                          *text("Reward earned!", "HouseAd_Earned", 40, P.gold)])]),
        node("Close", [rt((0, 1), (40, -40), (110, 110), pivot=(0, 1)), image(f"{UI}/Close.svg", raycast=True),
                       {"type": "UiButton", "pressedScale": 0.92}]),
    ])


def ad_coin_clip():
    return {"default": "Bob", "states": {"Bob": {"loop": True, "scale": [
        {"time": 0, "value": 1, "ease": "InOutSine"}, {"time": 0.6, "value": 1.15, "ease": "InOutSine"},
        {"time": 1.2, "value": 1}]}}}


def generate(out, dump):
    """Writes every UI picture, template and clip through out(relative path, text)."""
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
    out("Prefab/UI/PopupLoading.tmpl.json", dump(loading_popup()))
    out("Prefab/UI/Loading.anim.json", dump(loading_clip()))
    out("Prefab/UI/PopupSpeedUp.tmpl.json", dump(speed_up_popup()))
    for name, clip in speed_up_clips().items():
        out(f"Prefab/UI/{name}.anim.json", dump(clip))
    out("Prefab/UI/PopupNoSpace.tmpl.json", dump(no_space_popup()))
    out("Prefab/UI/HouseAdvert.tmpl.json", dump(house_advert()))
    for i, (_h, _y, seconds, phase) in enumerate(AD_RUNNERS):
        out(f"Prefab/UI/AdRunner{i + 1}.anim.json", dump(ad_runner_clip(seconds, phase)))
    out("Prefab/UI/AdCoin.anim.json", dump(ad_coin_clip()))
