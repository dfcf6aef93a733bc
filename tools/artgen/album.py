"""The album's art and templates: an entry's card, the milestone bar's gift, its locked plate and
its lines, the album popup with its grid of kinds under the bar of six decoration gifts, one entry
of the grid, and the new-item popup that presents a decoration. Canvas units are those of a
1080 x 1920 reference screen."""

from . import celebrations
from .palette import P
from .svg import circle, document, linear, path, radial, rect, shade, sparkle_d, tint
from .templates import animator, key, node
from .ui import HAMSTERS, PROPS, UI, image, rt, stretch, text

ICONS = "SpriteAtlas/BackgroundIconAtlas.atlas.json"
CARD_W, CARD_H = 280, 320
CARD_SLICE = (40, 40, 40, 40)
SLOT_STEP = 150  # between the milestones' middles
SLOT_SIZE = 128

# --- pictures -------------------------------------------------------------------------------


def card():
    """An album entry: a cream card on a wooden rim with a soft sky inside. Sliced 40."""
    defs = [linear("ac", 0, 10, 0, 110, [(0, "#f6fbff"), (1, "#fff1d8")])]
    s = [rect(4, 8, 112, 110, rx=30, fill=P.shadow, opacity=0.16),
         rect(3, 3, 114, 110, rx=30, fill=P.wood_light, stroke=P.ink, stroke_width=3.5),
         rect(10, 10, 100, 94, rx=24, fill="url(#ac)"),
         rect(20, 15, 80, 6, rx=3, fill="#ffffff", opacity=0.7)]
    return document(120, 120, s, defs, "An album entry's card, nine-sliced 40 on every side.")


def gift():
    """A wrapped present: a red box with a gold ribbon and bow, a sparkle on its lid."""
    defs = [linear("gb", 0, 60, 0, 150, [(0, tint(P.ribbon_red, 0.25)), (1, shade(P.ribbon_red, 0.2))]),
            linear("gl", 0, 44, 0, 72, [(0, tint(P.ribbon_red, 0.4)), (1, P.ribbon_red)])]
    s = [rect(22, 70, 116, 84, rx=14, fill=P.shadow, opacity=0.22, transform="translate(3 6)"),
         rect(22, 70, 116, 84, rx=14, fill="url(#gb)", stroke=P.ink, stroke_width=4.5),
         rect(70, 70, 20, 84, fill=P.gold, stroke=P.gold_line, stroke_width=3),
         rect(14, 48, 132, 32, rx=12, fill="url(#gl)", stroke=P.ink, stroke_width=4.5),
         rect(68, 48, 24, 32, fill=P.gold, stroke=P.gold_line, stroke_width=3),
         path("M 80 50 C 60 18 30 22 40 42 C 46 54 66 52 80 50 Z", fill=P.gold, stroke=P.gold_line,
              stroke_width=3.5, stroke_linejoin="round"),
         path("M 80 50 C 100 18 130 22 120 42 C 114 54 94 52 80 50 Z", fill=P.gold, stroke=P.gold_line,
              stroke_width=3.5, stroke_linejoin="round"),
         circle(80, 50, 9, fill=P.gold_deep, stroke=P.gold_line, stroke_width=3),
         rect(26, 54, 40, 6, rx=3, fill="#ffffff", opacity=0.45),
         path(sparkle_d(130, 24, 12), fill="#ffffff"), path(sparkle_d(22, 100, 8), fill="#fff6c0")]
    return document(160, 164, s, defs, "A decoration gift waiting on the album's milestone bar.")


def plate():
    """A locked milestone: a round wooden plate with a carved ring; the level goes on it."""
    defs = [radial("pl", 56, 46, 70, [(0, tint(P.wood_light, 0.3)), (1, P.wood)])]
    s = [circle(63, 67, 54, fill=P.shadow, opacity=0.2),
         circle(60, 60, 54, fill="url(#pl)", stroke=P.ink, stroke_width=4.5),
         circle(60, 60, 42, fill="none", stroke=P.wood_dark, stroke_width=3, opacity=0.55),
         path("M 30 40 Q 40 22 62 18", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
              opacity=0.45)]
    return document(120, 124, s, defs, "A locked milestone of the album: the level it waits for goes on it.")


def line(on):
    """The bar between two milestones: gold once reached, a sunken groove before. Sliced 12."""
    if on:
        s = [rect(2, 2, 56, 20, rx=10, fill=P.gold, stroke=P.gold_line, stroke_width=3),
             rect(10, 6, 40, 4, rx=2, fill="#ffffff", opacity=0.6)]
        comment = "A reached stretch of the album's milestone bar, sliced 12 left and right."
    else:
        s = [rect(2, 2, 56, 20, rx=10, fill=P.cushion_rim, opacity=0.55, stroke=shade(P.cushion_rim, 0.25),
                  stroke_width=2.5)]
        comment = "The album's milestone bar before it is reached, sliced 12 left and right."
    return document(60, 24, s, comment=comment)


def pictures():
    return [("Album_Card", card()), ("Album_Gift", gift()), ("Album_Plate", plate()),
            ("Album_LineOn", line(True)), ("Album_LineOff", line(False))]


# --- templates ------------------------------------------------------------------------------


def pic(name):
    return f"{UI}/{name}.svg"


def button(**extra):
    return dict({"type": "UiButton", "pressedScale": 0.92, "pressedTint": "#e0d8c8"}, **extra)


def list_button(**extra):
    return dict({"type": "Button_Stan", "pressedScale": 0.9, "pressedTint": "#e0d8c8"}, **extra)


def number(value, size, color):
    return {"type": "UiText", "text": value, "font": "Number", "size": size, "color": color, "align": "center",
            "verticalAlign": "middle"}


def element_album():
    """One kind: the card, the cushion it sits on, its picture, its level on a badge at the top
    left and the share control at the bottom right."""
    return node("ElementAlbum", [rt((0.5, 1), (0, 0), (CARD_W, CARD_H), pivot=(0.5, 1)),
                                 {"type": "ElementAlbum", "image": "Image", "level": "Level/Text",
                                  "share": "Share"}], children=[
        node("Card", [stretch(), image(pic("Album_Card"), slice_=CARD_SLICE)]),
        node("Back", [rt((0.5, 0.5), (0, -34), (210, 210)), image("Place", atlas=PROPS, aspect=True)]),
        node("Image", [rt((0.5, 0.5), (0, 4), (236, 236)), image("Hamster_01", atlas=HAMSTERS, aspect=True)]),
        node("Level", [rt((0, 1), (58, -56), (96, 96)), image(pic("Hud_LevelBadge"), aspect=True)],
             children=[node("Text", [rt(pos=(0, 2), size=(80, 60)), number("1", 44, P.cream)])]),
        node("Share", [rt((1, 0), (-52, 52), (84, 84)), image(pic("Hud_RoundButton"), aspect=True, raycast=True),
                       list_button()], children=[
            node("Icon", [rt(pos=(0, 2), size=(52, 52)), image(pic("Icon_Share"), aspect=True)])])])


def milestone(k):
    """Slot k of the bar: the stretch into it, the locked plate with its level, the gift and
    the claimed decoration's icon."""
    children = []
    if k > 1:
        children.append(node("Line", [rt(pos=(-SLOT_STEP / 2, 0), size=(SLOT_STEP - 60, 22)),
                                      image(pic("Album_LineOn"), slice_=(12, 0, 12, 0))], active=False))
    children += [
        node("Circle", [rt(size=(110, 114)), image(pic("Album_Plate"))], children=[
            node("Number", [rt(pos=(0, 2), size=(96, 70)), number(str(4 * k), 48, P.cream)])]),
        node("Gift", [rt(size=(SLOT_SIZE, SLOT_SIZE)), image(pic("Album_Gift"), aspect=True, raycast=True),
                      button(), animator("Prefab/UI/AlbumGift.anim.json")], active=False),
        node("Item", [rt(size=(SLOT_SIZE, SLOT_SIZE)), image("Shed", atlas=ICONS, aspect=True, raycast=True),
                      button()], active=False)]
    x = (k - 3.5) * SLOT_STEP
    return node(f"Slot{k}", [rt(pos=(x, 0), size=(SLOT_SIZE, SLOT_SIZE))], children=children)


def album_popup():
    """The album: the card with its ribbon and close button, the milestone bar (a groove with six
    slots on it) and its hint, and the grid of kinds in a tray. Like the shop's, the card
    stretches with the screen, so a tall phone sees more rows. The dark block behind takes every
    touch."""
    groove = [node(f"Groove{k}", [rt(pos=((k - 4) * SLOT_STEP, 0), size=(SLOT_STEP - 60, 22)),
                                  image(pic("Album_LineOff"), slice_=(12, 0, 12, 0))]) for k in range(2, 7)]
    return node("PopupAlbum", [stretch(), {"type": "PopupAlbum", "group": "Group", "list": "Group/List",
                                           "close": "Group/Close", "milestones": "Group/Milestones", "columns": 3,
                                           "gap": 22, "padding": 22}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt((0, 0), (0, -20), (-50, -330), anchor_max=(1, 1))], children=[
            node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)]),
            node("Ribbon", [rt((0.5, 1), (0, 40), (800, 170)), image(pic("Ribbon"), slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-200, -40), anchor_max=(1, 1)),
                                         *text("Hamster Album", "Album_Title", 64, P.cream)])]),
            node("Milestones", [rt((0.5, 1), (0, -200), (940, 150))],
                 children=groove + [milestone(k) for k in range(1, 7)]),
            node("Hint", [rt((0.5, 1), (0, -306), (900, 56)),
                          *text("Collect hamsters to earn meadow gifts!", "Album_Gifts", 36, P.wood_dark)]),
            node("ListBack", [rt((0, 0), (0, -223), (-60, -484), anchor_max=(1, 1)),
                              image(pic("Shop_ListBack"), slice_=(40, 40, 40, 40))]),
            node("List", [rt((0, 0), (0, -223), (-70, -494), anchor_max=(1, 1)),
                          {"type": "UiScrollView", "content": "Content"}, {"type": "DragScroll_Stan"}],
                 children=[node("Content", [rt((0.5, 1), (0, 0), (940, 100), pivot=(0.5, 1))])]),
            node("Close", [rt((1, 1), (-44, -44), (110, 110)), image(pic("Close"), raycast=True), button()])])])


def gift_clip():
    """A gift waiting to be opened hops and wiggles now and then."""
    return {"default": "Wait", "states": {"Wait": {"loop": True, "length": 1.8,
        "scale": [key(0, [1, 1], "InOutSine"), key(0.9, [1, 1], "OutQuad"), key(1.05, [1.12, 0.9], "InOutSine"),
                  key(1.25, [0.94, 1.1], "InOutSine"), key(1.45, [1.03, 0.97], "InOutSine"), key(1.6, [1, 1])],
        "rotation": [key(0, 0), key(1.2, 0, "InOutSine"), key(1.3, 6, "InOutSine"), key(1.4, -6, "InOutSine"),
                     key(1.5, 0)]}}}


ITEM_SIZE = 420


def new_item_popup():
    """The new decoration: rays and stars behind it, the title ribbon, the decoration's icon, its
    name, what it adds, and the close button on the card's corner."""
    return node("PopupNewItem", [stretch(), {"type": "PopupNewItem", "card": "Card", "item": "Card/Item",
                                             "itemImage": "Card/Item/Icon", "name": "Card/Name",
                                             "tip": "Card/Tip", "stars": "Card/Stars",
                                             "close": "Card/Close"}], children=[
        node("Block", [stretch(), image(color="#000000b8", raycast=True)]),
        node("Card", [rt(pos=(0, 40), size=(840, 980)), animator("Prefab/UI/NewItemCard.anim.json")], children=[
            node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)]),
            # Narrow enough to leave the close button the card's corner.
            node("Ribbon", [rt((0.5, 1), (0, 40), (680, 170)), image(pic("Ribbon_Blue"), slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 16), (-180, -40), anchor_max=(1, 1)),
                                         *text("New decoration!", "NewItem_Title", 50, P.cream)])]),
            celebrations.rays((0, 110), 700),
            celebrations.stars("Stars", (0, 110)),
            node("Item", [rt(pos=(0, 110), size=(ITEM_SIZE, ITEM_SIZE)), animator("Prefab/UI/NewItemItem.anim.json")],
                 children=[node("Icon", [stretch(), image("Shed", atlas=ICONS, aspect=True)])]),
            node("Name", [rt((0.5, 0), (0, 250), (760, 80)), {"type": "UiText", "text": "", "font": "Rounded",
                                                              "size": 56, "color": P.ink, "align": "center",
                                                              "verticalAlign": "middle"}]),
            node("TipBack", [rt((0.5, 0), (0, 130), (620, 110)), image(pic("Pill"), slice_=(56, 0, 56, 0))]),
            node("Tip", [rt((0.5, 0), (0, 130), (560, 100)), *text("Laps and income +10%", "NewItem_Tip", 44,
                                                                 P.gold)]),
            node("Close", [rt((1, 1), (-24, -24), (110, 110)), image(pic("Close"), raycast=True), button()])])])


def new_item_clips():
    pop = [key(0, 0, "OutBack"), key(0.35, 1.08, "InOutSine"), key(0.5, 1)]
    card_clip = {"default": "Wait", "states": {"Wait": {"scale": [key(0, 0.001)]}, "Show": {"scale": pop}}}
    bob = {"loop": True, "length": 2.4,
           "position": [key(0, [0, 110], "InOutSine"), key(1.2, [0, 124], "InOutSine"), key(2.4, [0, 110])],
           "scale": [key(0, 1)]}
    item_clip = {"default": "wait", "states": {
        "wait": {"scale": [key(0, 0.001)], "position": [key(0, [0, 110])]},
        "show": {"scale": [key(0, 0.2, "OutBack"), key(0.4, 1.15, "InOutSine"), key(0.6, 1)],
                 "position": [key(0, [0, 110])]},
        "NewItem_Furniture_idle": bob}}
    return {"NewItemCard": card_clip, "NewItemItem": item_clip}


def generate(out, dump):
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
    out("Prefab/UI/PopupAlbum.tmpl.json", dump(album_popup()))
    out("Prefab/Element/ElementAlbum.tmpl.json", dump(element_album()))
    out("Prefab/UI/AlbumGift.anim.json", dump(gift_clip()))
    out("Prefab/UI/PopupNewItem.tmpl.json", dump(new_item_popup()))
    for name, c in new_item_clips().items():
        out(f"Prefab/UI/{name}.anim.json", dump(c))
