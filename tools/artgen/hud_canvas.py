"""The main screen's controls: the layout of the main canvas and its six groups, and the little
animations of its badges and buttons. Canvas units are those of a 1080-wide reference screen; the
top groups hang from the top edge and the bottom ones stand on the bottom edge, and the screen
profile sets each one's height in code."""

from .palette import P
from .templates import animator, key, node
from .ui import image, rt, stretch

UI = "Art/UI"
PROPS = "SpriteAtlas/PropsAtlas.atlas.json"
ROUND = 150  # the round buttons' size
CORNER_X = 110  # the bottom corners' buttons, from the side
# The quick-buy and the shop stand side by side in the foot of the infield, where the lane's half
# circle leaves about 400 units across: the pair is centred, the buy button on the left.
BUY_SIZE = (260, 130)
SHOP = 120
BUY_X = -(BUY_SIZE[0] + 20 + SHOP) / 2 + BUY_SIZE[0] / 2
SHOP_X = BUY_X + BUY_SIZE[0] / 2 + 20 + SHOP / 2


def pic(name):
    return f"{UI}/{name}.svg"


def label(text, size, color, align="center", icons=False, key_=None):
    c = {"type": "UiText", "text": text, "font": "Rounded", "size": size, "color": color,
         "align": align, "verticalAlign": "middle"}
    if icons:
        c.update(iconAtlas=PROPS, icons=["Coin"])
    out = [c]
    if key_:
        out.append({"type": "CanvasTextLocalization", "localizationID": key_})
    return out


def button(**extra):
    return dict({"type": "UiButton", "pressedScale": 0.92, "pressedTint": "#e0d8c8",
                 "disabledTint": "#b4b4b4"}, **extra)


def round_button(name, anchor, pos, icon, children=(), animated=False, size=ROUND):
    k = size / ROUND
    icon_components = [rt(size=(112 * k, 112 * k)), image(pic(icon), aspect=True)]
    if animated:
        icon_components.append(animator("Prefab/UI/SpeedUpButton.anim.json"))
    return node(name, [rt(anchor, pos, (size, size)), image(pic("Hud_RoundButton"), raycast=True), button()],
                children=[node("Icon", icon_components), *children])


def mark(size=60):
    return node("Mark", [rt((1, 1), (-size * 0.37, -size * 0.37), (size, size)), image(pic("Hud_Mark"))],
                active=False)


def top_left():
    return node("TopLeft", [stretch(), {"type": "CanvasTopLeft"}], children=[
        node("Exp", [rt((0, 1), (270, -89), (200, 46)), image(pic("Hud_ExpBack"), slice_=(28, 0, 28, 0)),
                     {"type": "UiSlider", "fill": "Fill", "interactable": False, "raycastTarget": False}],
             children=[node("Fill", [rt((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)),
                                     image(pic("Hud_ExpFill"), slice_=(28, 0, 28, 0))])]),
        node("Level", [rt((0, 1), (100, -84), (150, 150)), image(pic("Hud_LevelBadge")),
                       animator("Prefab/UI/LevelBadge.anim.json")],
             children=[node("Text", [rt(pos=(0, 2), size=(120, 80)), *label("1", 60, P.cream)])]),
    ])


def top():
    # The money sits left of the middle so that the x5 badge has room at its right before the
    # settings button. The income plaque hangs from its height: under the money on tall screens, in
    # the top of the infield (narrow enough for the lane's curve) on the others.
    badge = node("X5", [rt((1, 0.5), (75, 0), (130, 90)), image(pic("Hud_BadgeX5"), aspect=True)], active=False,
                 children=[node("Sparkle", [rt(pos=(42, 26), size=(52, 52)), image(atlas=PROPS, sprite="Sparkle"),
                                            animator("Prefab/UI/BadgeX5.anim.json")])])
    return node("Top", [stretch(), {"type": "CanvasTop"}],
                children=[
        node("MoneyPer", [rt((0.5, 1), (0, -355), (410, 66), pivot=(0.5, 1)),
                          image(pic("Hud_PlaqueSmall"), slice_=(33, 0, 33, 0))],
             children=[node("Text", [stretch((30, 0)), *label("0/s", 50, P.cream, icons=True)])]),
        node("Money", [rt((0.5, 1), (30, -89), (370, 96)), image(pic("Hud_Plaque"), slice_=(48, 0, 48, 0))],
             children=[node("Text", [stretch((40, 0)), *label("0", 60, P.cream, icons=True)]), badge]),
    ])


def top_right():
    return node("TopRight", [stretch(), {"type": "CanvasTopRight"}], children=[
        round_button("Option", (1, 1), (-90, -90), "Hud_Icon_Settings"),
    ])


def bottom():
    w, h = BUY_SIZE
    buy = node("Buy", [rt((0.5, 0), (BUY_X, 420), (w, h)), image(pic("Hud_BuyButton"), slice_=(56, 0, 56, 0),
                                                               raycast=True), button(pressedScale=0.95)],
               children=[
                   # On the button's face, which stands 12 above the middle of its lip.
                   node("Label", [rt(pos=(0, 34), size=(220, 44)), *label("Buy", 38, P.cream, key_="Hud_Buy")]),
                   node("Coin", [rt(pos=(-86, -10), size=(42, 42)), image(atlas=PROPS, sprite="Coin", aspect=True)]),
                   node("Price", [rt(pos=(22, -10), size=(170, 44)), *label("0", 40, P.cream, align="left")]),
               ])
    shop = round_button("Shop", (0.5, 0), (SHOP_X, 420), "Hud_Icon_Shop", children=[mark(50)], size=SHOP)
    return node("Bottom", [stretch(), {"type": "CanvasBottom"}], children=[buy, shop])


def bottom_left():
    time = node("Time", [rt(pos=(0, -96), size=(170, 56)), image(pic("Hud_TimerPill"), slice_=(28, 0, 28, 0))],
                active=False, children=[node("Text", [stretch((20, 0)), *label("0:00", 38, P.cream)])])
    return node("BottomLeft", [stretch(), {"type": "CanvasBottomLeft"}], children=[
        round_button("SpeedUp", (0, 0), (CORNER_X, 150), "Hud_Icon_SpeedUp", children=[time], animated=True),
    ])


def bottom_right():
    return node("BottomRight", [stretch(), {"type": "CanvasBottomRight"}], children=[
        node("Light", [rt((1, 0), (-CORNER_X, 150), (300, 300)), image(pic("Hud_Glow")),
                       animator("Prefab/UI/AlbumGlow.anim.json")], active=False),
        round_button("Album", (1, 0), (-CORNER_X, 150), "Hud_Icon_Album", children=[mark()]),
    ])


def canvas_main():
    return node("CanvasMain", [
        {"type": "Canvas", "sortOrder": 50, "referenceResolution": [1080, 1920], "match": 0.5},
        stretch(), {"type": "CanvasMain"}],
        children=[top_left(), top(), top_right(), bottom_left(), bottom(), bottom_right(),
                  # The developers' spot, a strip along the top edge: switched off in a player's
                  # game, so it takes no touch there.
                  node("MoneyCheat", [rt((0.5, 1), (0, -20), (240, 40)), image(color="#ffffff00", raycast=True),
                                      button(pressedScale=1), {"type": "MoneyCheat"}])])


def clips():
    """The badges' and buttons' little animations, by file name."""
    bounce = [key(0, 1, "OutQuad"), key(0.12, 1.18, "InOutSine"), key(0.3, 0.96, "InOutSine"), key(0.42, 1)]
    return {
        # The level badge hops when experience comes in.
        "LevelBadge": {"default": "Idle", "states": {
            "Idle": {"scale": [key(0, 1)]},
            "LV_Loop": {"scale": bounce}}},
        # The speed-up icon beckons while the boost is to be had and spins gently while it runs.
        "SpeedUpButton": {"default": "Tips", "states": {
            "Tips": {"loop": True, "rotation": [key(0, 0), key(1.4, 0, "InOutSine"), key(1.55, -12, "InOutSine"),
                                                key(1.7, 10, "InOutSine"), key(1.85, -6, "InOutSine"), key(2.0, 0)],
                     "scale": [key(0, 1), key(1.4, 1, "InOutSine"), key(1.6, 1.1, "InOutSine"), key(2.0, 1)]},
            "Loop": {"loop": True, "scale": [key(0, 1, "InOutSine"), key(0.35, 1.08, "InOutSine"), key(0.7, 1)]}}},
        # The x5 badge shimmers while the profit boost runs.
        "BadgeX5": {"default": "Shine", "states": {
            "Shine": {"loop": True, "alpha": [key(0, 0, "InOutSine"), key(0.5, 0.55, "InOutSine"), key(1.0, 0)],
                      "scale": [key(0, 1, "InOutSine"), key(0.5, 1.12, "InOutSine"), key(1.0, 1)]}}},
        # The glow behind the album button breathes while a decoration waits.
        "AlbumGlow": {"default": "Breathe", "states": {
            "Breathe": {"loop": True, "scale": [key(0, 0.9, "InOutSine"), key(1.0, 1.08, "InOutSine"), key(2.0, 0.9)],
                        "alpha": [key(0, 0.7, "InOutSine"), key(1.0, 1, "InOutSine"), key(2.0, 0.7)]}}},
    }


def generate(out, dump):
    out("Prefab/UI/CanvasMain.tmpl.json", dump(canvas_main()))
    for name, clip in clips().items():
        out(f"Prefab/UI/{name}.anim.json", dump(clip))
