"""The settings, quit, rate and share popups: their icons (a music note, a speaker, a star for
the rate button, the door the hamster waves from, the photo's frame), their templates and their
clips. Canvas units are those of a 1080 x 1920 reference screen."""

from .celebrations import button, clip, label, pic
from .palette import P
from .svg import circle, document, ellipse, linear, path, poly_d, radial, rect, shade, sparkle_d, star_points
from .templates import animator, key, node
from .ui import HAMSTERS, PROPS, UI, button as pill_button, image, rt, stretch, text

PHOTOS = "SpriteAtlas/PhotoAtlas.atlas.json"

# --- pictures -------------------------------------------------------------------------------


def _disc(comment_body, defs=()):
    """A cream disc on a wooden lip: the ground of a settings row's icon."""
    d = [radial("dg", 70, 60, 90, [(0, "#fffdf6"), (0.65, P.cushion), (1, P.wood_light)])] + list(defs)
    s = [ellipse(80, 86, 70, 68, fill=P.shadow, opacity=0.22),
         circle(80, 80, 70, fill=P.wood, stroke=P.ink, stroke_width=4),
         circle(80, 74, 62, fill="url(#dg)")]
    return d, s + comment_body


def icon_music():
    """Two joined quavers on a disc."""
    body = [path("M 62 104 L 62 48 L 112 36 L 112 92", fill="none", stroke=P.ink, stroke_width=9,
                 stroke_linejoin="round"),
            path("M 62 48 L 112 36 L 112 52 L 62 64 Z", fill=P.ink),
            ellipse(52, 106, 15, 11, fill=P.curb_red, stroke=P.ink, stroke_width=4,
                    transform="rotate(-20 52 106)"),
            ellipse(102, 94, 15, 11, fill=P.curb_red, stroke=P.ink, stroke_width=4,
                    transform="rotate(-20 102 94)"),
            path("M 44 102 Q 46 96 52 96", fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
                 opacity=0.8)]
    defs, s = _disc(body)
    return document(160, 160, s, defs, "Option_Music: the music row's icon, two quavers on a disc.")


def icon_sound():
    """A speaker with two sound waves on a disc."""
    body = [path(poly_d([(40, 62), (60, 62), (86, 40), (86, 112), (60, 90), (40, 90)]), fill=P.gold,
                 stroke=P.ink, stroke_width=5, stroke_linejoin="round"),
            path("M 100 58 Q 112 76 100 94", fill="none", stroke=P.ink, stroke_width=7, stroke_linecap="round"),
            path("M 112 46 Q 132 76 112 106", fill="none", stroke=P.ink, stroke_width=7, stroke_linecap="round"),
            path("M 46 68 L 58 68", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.8)]
    defs, s = _disc(body)
    return document(160, 160, s, defs, "Option_Sound: the sound effects row's icon, a speaker on a disc.")


def icon_star():
    """A plump gold star with a shine: the rate buttons' mark and the rate popup's stars."""
    defs = [radial("st", 44, 38, 60, [(0, "#fff6c0"), (0.6, P.gold), (1, P.gold_deep)])]
    pts = star_points(50, 52, 46, 22)
    s = [path(poly_d([(x + 2, y + 4) for x, y in pts]), fill=P.shadow, opacity=0.25),
         path(poly_d(pts), fill="url(#st)", stroke=P.gold_line, stroke_width=5, stroke_linejoin="round"),
         path("M 36 40 Q 42 30 52 28", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
              opacity=0.85)]
    return document(100, 100, s, defs, "Rate_Star: a gold star on the rate buttons and over the rate popup.")


def door():
    """The meadow's little wooden door, ajar, with warm light inside: where the hamster goes home."""
    defs = [linear("dw", 0, 20, 0, 300, [(0, P.wood_light), (1, P.wood)]),
            linear("dl", 0, 20, 0, 300, [(0, "#fff2b8"), (1, "#ffd27a")])]
    s = [ellipse(120, 300, 110, 16, fill=P.shadow, opacity=0.22),
         path("M 20 300 L 20 110 Q 20 20 120 20 Q 220 20 220 110 L 220 300 Z", fill=P.wood_dark, stroke=P.ink,
              stroke_width=6, stroke_linejoin="round"),
         path("M 40 300 L 40 114 Q 40 42 120 42 Q 200 42 200 114 L 200 300 Z", fill="url(#dl)"),
         # The door itself, swung half open to the right.
         path("M 120 42 Q 176 48 196 110 L 196 300 L 140 316 L 140 80 Z", fill="url(#dw)", stroke=P.ink,
              stroke_width=5, stroke_linejoin="round"),
         path("M 156 130 L 156 280 M 176 128 L 176 292", stroke=P.wood_dark, stroke_width=4, opacity=0.6),
         circle(150, 206, 7, fill=P.gold, stroke=P.ink, stroke_width=3),
         path(sparkle_d(70, 90, 14, 0.24), fill="#ffffff", opacity=0.9)]
    return document(240, 320, s, defs, "Quit_Door: the little door the hamster waves from in the quit popup.")


def photo_frame():
    """A white instant photo with a strip of tape, drawn at the size the card shows it: the
    photo sits in its window (a 284 x 284 square from 28, 28)."""
    s = [rect(9, 14, 326, 382, rx=8, fill=P.shadow, opacity=0.25),
         rect(6, 6, 328, 386, rx=8, fill="#fffdf8", stroke=P.ink, stroke_width=4),
         rect(26, 26, 288, 288, rx=4, fill=P.cushion, stroke=P.cushion_rim, stroke_width=3),
         rect(128, 0, 84, 26, rx=4, fill=P.sky, opacity=0.75)]
    return document(340, 404, s, comment="Share_Frame: the share card's photo frame; the photo fills its "
                                         "window 284 x 284 from (28, 28).")


def pictures():
    return [("Option_Music", icon_music()), ("Option_Sound", icon_sound()), ("Rate_Star", icon_star()),
            ("Quit_Door", door()), ("Share_Frame", photo_frame()),
            ("Button_Red", pill_button(P.curb_red, shade(P.curb_red, 0.3), "A leaving button, nine-sliced 56 left "
                                       "and right, 50 top and bottom."))]


# --- the popups -----------------------------------------------------------------------------


def panel():
    return node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)])


def title(caption, key_, width=620, ribbon="Ribbon"):
    return node("Ribbon", [rt((0.5, 1), (0, -10), (width, 160)), image(pic(ribbon), slice_=(96, 40, 96, 40))],
                children=[node("Text", [rt((0, 0), (0, 14), (-160, -40), anchor_max=(1, 1)),
                                        *text(caption, key_, 54, P.cream)])])


def close_x():
    return node("Close", [rt((1, 1), (-14, -24), (110, 110)), image(pic("Close"), raycast=True), button()])


def wide_button(name, picture, pos, size, caption, key_, colour, icon=None):
    kids = []
    if icon:
        kids.append(node("Icon", [rt((0, 0.5), (76, 6), (84, 84)), image(pic(icon))]))
    kids.append(node("Text", [rt((0, 0), (40 if icon else 0, 6), (-130 if icon else -60, -20), anchor_max=(1, 1)),
                              *text(caption, key_, 52, colour)]))
    return node(name, [rt((0.5, 0), pos, size), image(pic(picture), slice_=(56, 50, 56, 50), raycast=True),
                       button()], children=kids)


def option_row(name, y, icon, caption, key_):
    return node(name, [rt((0, 1), (0, y), (-120, 170), anchor_max=(1, 1))], children=[
        node("Icon", [rt((0, 0.5), (85, 0), (150, 150)), image(pic(icon))]),
        # Clear of the switch with the longest name (Japanese, five wide letters).
        node("Label", [rt((0, 0), (180, 0), (290, 0), anchor_max=(0, 1), pivot=(0, 0.5)),
                       *text(caption, key_, 46, P.ink, align="left")]),
        node("Toggle", [rt((1, 0.5), (-130, 0), (240, 120)),
                        image(pic("Button_Green"), slice_=(56, 50, 56, 50), raycast=True), button()],
             children=[node("Text", [rt((0, 0), (0, 6), (-40, -20), anchor_max=(1, 1)),
                                     *text("On", "Option_On", 50, P.cream)])])])


def option_popup():
    return node("PopupOption", [stretch(), {
        "type": "PopupOption", "group": "Group", "musicIcon": "Group/Music/Icon", "musicToggle": "Group/Music/Toggle",
        "musicState": "Group/Music/Toggle/Text", "soundIcon": "Group/Sound/Icon",
        "soundToggle": "Group/Sound/Toggle", "soundState": "Group/Sound/Toggle/Text", "rate": "Group/Rate",
        "close": "Group/Close", "cheat": "Group/Cheat"}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(860, 900))], children=[
            panel(),
            title("Settings", "Option_Title", 560),
            option_row("Music", -270, "Option_Music", "Music", "Option_Music"),
            option_row("Sound", -460, "Option_Sound", "Sounds", "Option_Sound"),
            node("Line", [rt((0.5, 1), (0, -580), (640, 8)), image(color="#d9a06699")]),
            wide_button("Rate", "Button_Gold", (0, 120), (560, 140), "Rate us", "Option_Rate", P.ink, "Rate_Star"),
            close_x(),
            # The developers' spot (shown only with their cheats): the card's lower left corner.
            node("Cheat", [rt((0, 0), (70, 70), (110, 110)), image(color="#ffffff00", raycast=True),
                           button(pressedScale=1)])])])


def quit_popup():
    return node("PopupQuit", [stretch(), {"type": "PopupQuit", "group": "Group", "quit": "Group/Quit",
                                          "stay": "Group/Stay", "close": "Group/Close"}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(860, 960))], children=[
            panel(),
            title("Leaving?", "Quit_Title", 560),
            node("Scene", [rt((0.5, 1), (0, -330), (440, 320))], children=[
                node("Door", [rt(pos=(70, 0), size=(240, 320)), image(pic("Quit_Door"))]),
                node("Hamster", [rt(pos=(-110, -40), size=(230, 230)),
                                 image("Hamster_01", atlas=HAMSTERS, aspect=True),
                                 animator(clip("QuitWave"))])]),
            node("Text", [rt((0, 0.5), (0, -110), (-120, 200), anchor_max=(1, 0.5)),
                          *text("Your hamsters keep running while you're away. See you soon!", "Quit_Text", 42,
                                P.ink, wrap=True)]),
            wide_button("Stay", "Button_Green", (-195, 120), (360, 140), "Stay", "Quit_Stay", P.cream),
            wide_button("Quit", "Button_Red", (195, 120), (360, 140), "Leave", "Quit_Leave", P.cream),
            close_x()])])


RATE_FACES = ["Hamster_07", "Hamster_09", "Hamster_12"]  # who asks: below 9, 9 to 11, from 12
RATE_STARS = [(-240, 40, 96), (-120, 80, 110), (0, 100, 126), (120, 80, 110), (240, 40, 96)]


def rate_popup():
    faces = [node(f"Face{i + 1}", [rt(size=(340, 340)), image(f, atlas=HAMSTERS, aspect=True),
                                   animator(clip("RateFace"))], active=i == 0)
             for i, f in enumerate(RATE_FACES)]
    stars = [node(f"Star{i + 1}", [rt(pos=(x, y), size=(s, s)), image(pic("Rate_Star")),
                                   animator(clip(f"RateStar{i + 1}"))])
             for i, (x, y, s) in enumerate(RATE_STARS)]
    return node("PopupRate", [stretch(), {"type": "PopupRate", "group": "Group", "glow": "Group/Glow",
                                          "stars": "Group/Stars", "faces": "Group/Faces", "rate": "Group/Rate",
                                          "close": "Group/Close"}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(860, 1180))], children=[
            panel(),
            title("Enjoying the laps?", "Rate_Title", 620),
            node("Glow", [rt((0.5, 1), (0, -520), (600, 440)), image(pic("Hud_Glow")), animator(clip("RateGlow"))],
                 active=False),
            node("Faces", [rt((0.5, 1), (0, -520), (340, 340))], children=faces),
            node("Stars", [rt((0.5, 1), (0, -330), (0, 0)), animator(clip("RateStars"))], active=False,
                 children=stars),
            node("Text", [rt((0, 0.5), (0, -200), (-120, 200), anchor_max=(1, 0.5)),
                          *text("If your hamsters make you smile, give them five stars!", "Rate_Text", 42, P.ink,
                                wrap=True)]),
            wide_button("Rate", "Button_Gold", (0, 120), (560, 140), "Rate now", "Rate_Button", P.ink, "Rate_Star"),
            close_x()])])


def share_popup():
    feet = round(0.5 - 0.9 / 2.2, 3)  # the pictures' feet, 0.9 below their middle of 2.2
    return node("PopupShare", [stretch(), {
        "type": "PopupShare", "group": "Group", "figure": "Group/Figure/Body", "name": "Group/Ribbon/Text",
        "info": "Group/Info", "photo": "Group/Photo/Picture", "logo": "Group/Logo", "note": "Group/Note",
        "share": "Group/Share", "close": "Group/Close"}], children=[
        node("Block", [stretch(), image(color="#000000b8", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(900, 1220))], children=[
            panel(),
            node("Ribbon", [rt((0.5, 1), (0, -10), (680, 160)), image(pic("Ribbon_Blue"), slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-170, -40), anchor_max=(1, 1)),
                                         label("", 54, P.cream, "Rounded")])]),
            node("Figure", [rt((0.5, 1), (-200, -420), (340, 340))], children=[
                node("Floor", [rt(pos=(0, -60), size=(400, 400)), image("Place", atlas=PROPS, aspect=True)]),
                node("Body", [rt((0, 0), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, feet)),
                              image("Hamster_01", atlas=HAMSTERS, aspect=True), animator(clip("ShareIdle"))])]),
            node("Photo", [rt((0.5, 1), (210, -420), (340, 404)), image(pic("Share_Frame"))], children=[
                node("Picture", [rt((0.5, 1), (0, -28), (284, 284), pivot=(0.5, 1)), image("Photo_Hamster_01", atlas=PHOTOS,
                                                                           raycast=True),
                                 button(pressedScale=0.96)])]),
            node("Info", [rt((0, 1), (0, -740), (-140, 220), anchor_max=(1, 1)),
                          dict(label("", 42, P.wood_dark, "General"), wrap=True)]),
            node("Note", [rt((0, 0), (0, 290), (-140, 110), anchor_max=(1, 0)),
                          dict(label("", 32, P.wood_dark, "General"), wrap=True)], active=False),
            node("Share", [rt((0.5, 0), (0, 130), (480, 140)), image(pic("Button_Green"), slice_=(56, 50, 56, 50),
                                                                     raycast=True), button()], children=[
                node("Icon", [rt((0, 0.5), (82, 6), (84, 84)), image(pic("Icon_Share"))]),
                node("Text", [rt((0, 0), (44, 6), (-150, -20), anchor_max=(1, 1)),
                              *text("Share", "NewHamster_Share", 56, P.cream)])]),
            node("Logo", [rt((0.5, 0), (0, 130), (640, 170))], active=False, children=[
                node("Emblem", [rt((0, 0.5), (85, 0), (160, 160)), image(pic("AdLogo"))]),
                node("Name", [rt((0, 0), (90, 0), (-180, 0), anchor_max=(1, 1)),
                              *text("Hamster Laps", "AppName", 60, P.wood_dark)])]),
            close_x()])])


# --- clips ----------------------------------------------------------------------------------


def clips():
    breathe = {"loop": True, "length": 2.4,
               "scale": [key(0, [1, 1], "InOutSine"), key(0.7, [1.03, 0.97], "InOutSine"), key(1.4, [1, 1]),
                         key(1.7, [1.07, 0.92], "OutQuad"), key(1.9, [0.95, 1.06], "InOutSine"), key(2.4, [1, 1])]}
    out = {"ShareIdle": {"default": "Idle", "states": {"Idle": breathe}},
           "QuitWave": {"default": "Wave", "states": {"Wave": {"loop": True, "length": 1.6, "scale": [
               key(0, [1, 1], "InOutSine"), key(0.4, [0.96, 1.05], "InOutSine"), key(0.8, [1, 1], "InOutSine"),
               key(1.2, [1.04, 0.96], "InOutSine"), key(1.6, [1, 1])]}}},
           "RateFace": {"default": "Hope", "states": {"Hope": {"loop": True, "length": 2.0, "scale": [
               key(0, [1, 1], "InOutSine"), key(1.0, [1.04, 0.97], "InOutSine"), key(2.0, [1, 1])]}}},
           "RateGlow": {"default": "Wait", "states": {
               "Wait": {"alpha": [key(0, 0)]},
               "Show": {"loop": True, "length": 2.4,
                        "scale": [key(0, 0.92, "InOutSine"), key(1.2, 1.06, "InOutSine"), key(2.4, 0.92)],
                        "alpha": [key(0, 0.7, "InOutSine"), key(1.2, 1, "InOutSine"), key(2.4, 0.7)]}}},
           "RateStars": {"default": "Idle", "states": {
               "Idle": {"scale": [key(0, 1)]},
               "Show": {"scale": [key(0, 0.2, "OutBack"), key(0.45, 1)]}}}}
    for i in range(len(RATE_STARS)):
        t0 = 0.25 * i
        out[f"RateStar{i + 1}"] = {"default": "Twinkle", "states": {"Twinkle": {
            "loop": True, "length": 2.5,
            "scale": [key(0, 1, "InOutSine")] + [key(t0 + 0.01, 1, "OutBack"), key(t0 + 0.3, 1.2, "InOutSine"),
                                                 key(t0 + 0.6, 1)] + [key(2.5, 1)]}}}
    return out


def generate(out, dump):
    """Writes the four popups' pictures, templates and clips through out(relative path, text)."""
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
    out("Prefab/UI/PopupOption.tmpl.json", dump(option_popup()))
    out("Prefab/UI/PopupQuit.tmpl.json", dump(quit_popup()))
    out("Prefab/UI/PopupRate.tmpl.json", dump(rate_popup()))
    out("Prefab/UI/PopupShare.tmpl.json", dump(share_popup()))
    for name, c in clips().items():
        out(clip(name), dump(c))
