"""The shop's art and templates: the row card and its lock, the advert and padlock icons, the
discount tag, the shop popup with its list, one row of the list, and the upgrade offer with its
burst. Canvas units are those of a 1080 x 1920 reference screen."""

from .palette import P
from .svg import circle, document, linear, path, poly_d, radial, rect, shade, sparkle_d, tint
from .templates import animator, key, node
from .ui import HAMSTERS, PROPS, UI, image, rt, stretch, text

ROW_W, ROW_H = 940, 220
ROW_SLICE = (44, 44, 44, 44)
BUTTON_SLICE = (56, 50, 56, 50)

# --- pictures -------------------------------------------------------------------------------


def row_card():
    """A shop row: a warm cream card on a wooden rim, lighter at the top. Sliced 44 on every side."""
    defs = [linear("rc", 0, 0, 0, 120, [(0, "#fffdf6"), (1, "#fff3dc")])]
    s = [rect(4, 8, 112, 110, rx=34, fill=P.shadow, opacity=0.18),
         rect(3, 3, 114, 110, rx=34, fill=P.wood_light, stroke=P.ink, stroke_width=3.5),
         rect(11, 10, 98, 94, rx=26, fill="url(#rc)"),
         rect(22, 16, 76, 7, rx=3.5, fill="#ffffff", opacity=0.7)]
    return document(120, 120, s, defs, "A shop row's card, nine-sliced 44 on every side.")


def row_shade():
    """The veil over a locked row: the card's shape, dark and see-through. Sliced as the card."""
    s = [rect(3, 3, 114, 110, rx=34, fill=P.shadow, opacity=0.62)]
    return document(120, 120, s, comment="The veil over a locked shop row, nine-sliced 44 on every side.")


def list_back():
    """The sunken tray the rows lie in. Sliced 40 on every side."""
    s = [rect(2, 2, 116, 116, rx=32, fill=P.cushion_rim, opacity=0.35),
         rect(2, 2, 116, 116, rx=32, fill="none", stroke=shade(P.cushion_rim, 0.2), stroke_width=3, opacity=0.6),
         rect(10, 6, 100, 10, rx=5, fill=P.shadow, opacity=0.12)]
    return document(120, 120, s, comment="The shop list's tray, nine-sliced 40 on every side.")


def padlock():
    """A gold padlock with a keyhole: what keeps a row closed."""
    defs = [linear("pl", 0, 60, 0, 140, [(0, "#fff0a0"), (0.45, P.gold), (1, P.gold_deep)])]
    s = [path("M 32 66 L 32 44 C 32 14 88 14 88 44 L 88 66", fill="none", stroke=P.ink, stroke_width=17,
              stroke_linecap="round"),
         path("M 32 66 L 32 44 C 32 14 88 14 88 44 L 88 66", fill="none", stroke="#d8ccbc", stroke_width=10,
              stroke_linecap="round"),
         path("M 40 40 C 44 28 56 24 64 25", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
              opacity=0.7),
         rect(12, 64, 96, 72, rx=18, fill=P.shadow, opacity=0.25, transform="translate(3 5)"),
         rect(12, 62, 96, 72, rx=18, fill="url(#pl)", stroke=P.gold_line, stroke_width=5),
         rect(22, 70, 40, 8, rx=4, fill="#ffffff", opacity=0.55),
         circle(60, 92, 10, fill=P.ink),
         path("M 55 95 L 52 118 L 68 118 L 65 95 Z", fill=P.ink)]
    return document(120, 144, s, defs, "The padlock over a locked shop row.")


def ad_icon():
    """A little screen with a play mark: this button shows an advert."""
    s = [rect(6, 12, 84, 64, rx=14, fill=P.shadow, opacity=0.25, transform="translate(2 4)"),
         rect(6, 12, 84, 64, rx=14, fill=P.curb_red, stroke=P.ink, stroke_width=4),
         rect(15, 20, 66, 48, rx=8, fill=P.cream),
         path(poly_d([(40, 30), (40, 58), (62, 44)]), fill=P.curb_red, stroke=P.ink, stroke_width=3,
              stroke_linejoin="round"),
         path("M 34 4 L 48 13 L 62 4", fill="none", stroke=P.ink, stroke_width=4, stroke_linecap="round",
              stroke_linejoin="round"),
         path("M 20 24 Q 24 21 30 21", fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round",
              opacity=0.8)]
    return document(96, 84, s, comment="An advert's mark on the buttons that show one.")


def tag():
    """A red price tag with its hole on the left. Sliced 40 left, 24 right, nothing up or down."""
    red = P.ribbon_red
    s = [path("M 42 6 L 150 6 Q 158 6 158 14 L 158 50 Q 158 58 150 58 L 42 58 L 6 32 Z", fill=P.shadow,
              opacity=0.22, transform="translate(2 3)"),
         path("M 42 6 L 150 6 Q 158 6 158 14 L 158 50 Q 158 58 150 58 L 42 58 L 6 32 Z", fill=red, stroke=P.ink,
              stroke_width=3.5, stroke_linejoin="round"),
         circle(30, 32, 6, fill=P.cream, stroke=P.ink, stroke_width=2.5),
         rect(48, 12, 96, 6, rx=3, fill="#ffffff", opacity=0.35)]
    return document(164, 64, s, comment="The discount's tag, sliced 40 left and 24 right.")


def pictures():
    return [("Shop_Row", row_card()), ("Shop_RowShade", row_shade()), ("Shop_ListBack", list_back()),
            ("Shop_Lock", padlock()), ("Shop_AdIcon", ad_icon()), ("Shop_Tag", tag())]


# --- templates ------------------------------------------------------------------------------


def pic(name):
    return f"{UI}/{name}.svg"


def button(**extra):
    return dict({"type": "UiButton", "pressedScale": 0.92, "pressedTint": "#e0d8c8", "disabledTint": "#b4b4b4"},
                **extra)


def list_button(**extra):
    """A button in a scrolling list: it stays pressed until its click (Button_Stan)."""
    return dict({"type": "Button_Stan", "pressedScale": 0.94, "pressedTint": "#e0d8c8"}, **extra)


def label(default, size, color, align="center", font="Rounded"):
    return {"type": "UiText", "text": default, "font": font, "size": size, "color": color, "align": align,
            "verticalAlign": "middle"}


def offer_button(name, x, key_, default):
    """A gold advert button of a row: the advert's mark, then its word."""
    return node(name, [rt((0, 0.5), (x, -56), (176, 82), pivot=(0, 0.5)),
                       image(pic("Button_Gold"), slice_=BUTTON_SLICE, raycast=True), list_button()],
                active=False, children=[
                    node("Ad", [rt((0, 0.5), (36, 3), (46, 40)), image(pic("Shop_AdIcon"), aspect=True)]),
                    node("Text", [rt((0, 0), (30, 3), (-76, -14), anchor_max=(1, 1)),
                                  *text(default, key_, 32, P.ink)])])


def element_shop():
    """One row: the kind's icon on its cushion, its name and level, the two advert offers under
    them, the buy button with the price, the discount's tag over it, and the lock over all."""
    lock = node("Lock", [stretch(), image(pic("Shop_RowShade"), slice_=ROW_SLICE, raycast=True)], children=[
        # The label ends before the badge and starts past the level's box, below the name's.
        node("Label", [rt((1, 0.5), (-236, 0), (244, 60), pivot=(1, 0.5)),
                       *text("Unlocks at", "Shop_Unlock", 36, P.cream, align="right")]),
        node("Badge", [rt((1, 0.5), (-172, 0), (118, 118)), image(pic("Hud_LevelBadge"), aspect=True)],
             children=[node("Level", [rt(pos=(0, 2), size=(96, 70)), label("?", 50, P.cream)])]),
        node("Padlock", [rt((1, 0.5), (-64, 4), (96, 116)), image(pic("Shop_Lock"), aspect=True)])])
    buy = node("Buy", [rt((1, 0.5), (-26, 0), (292, 124), pivot=(1, 0.5)),
                       image(pic("Button_Green"), slice_=BUTTON_SLICE, raycast=True),
                       list_button()], children=[
        node("Coin", [rt((0, 0.5), (56, 4), (58, 58)), image("Coin", atlas=PROPS, aspect=True)]),
        node("Cost", [rt((0, 0.5), (94, 5), (182, 70), pivot=(0, 0.5)), label("0", 44, P.cream, "left", "Number")])])
    note = node("Note", [rt((1, 0.5), (-30, 78), (200, 56), pivot=(1, 0.5)),
                         image(pic("Shop_Tag"), slice_=(40, 0, 24, 0))], active=False, children=[
        node("Text", [rt((0, 0), (12, 1), (-40, 0), anchor_max=(1, 1)),
                      *text("20% off!", "Shop_DiscountNote", 30, P.cream)])])
    return node("ElementShop", [
        rt((0.5, 1), (0, 0), (ROW_W, ROW_H), pivot=(0.5, 1)),
        {"type": "ElementShop", "icon": "Icon", "name": "Name", "level": "Level", "buy": "Buy",
         "cost": "Buy/Cost", "lock": "Lock", "unlockLevel": "Lock/Badge/Level", "discount": "Discount",
         "free": "Free", "note": "Note", "bought": "Icon"}], children=[
        node("Card", [stretch(), image(pic("Shop_Row"), slice_=ROW_SLICE)]),
        node("IconBack", [rt((0, 0.5), (128, -6), (186, 186)), image("Place", atlas=PROPS, aspect=True)]),
        node("Icon", [rt((0, 0.5), (128, 16), (204, 204)), image("Hamster_01", atlas=HAMSTERS, aspect=True),
                      animator("Prefab/Element/ShopRow.anim.json")]),
        # The name ends before the buy button and above the level.
        node("Name", [rt((0, 0.5), (250, 56), (364, 52), pivot=(0, 0.5)), label("???", 40, P.ink, "left")]),
        node("Level", [rt((0, 0.5), (250, 8), (200, 42), pivot=(0, 0.5)), label("Lv.1", 32, P.wood_dark, "left")]),
        offer_button("Free", 246, "Shop_Free", "Free"),
        offer_button("Discount", 432, "Shop_Discount", "−20%"),
        buy, note, lock])


def row_clip():
    """The icon hops when its kind is bought."""
    return {"default": "Idle", "states": {
        "Idle": {"scale": [key(0, 1)]},
        "Bought": {"scale": [key(0, 1, "OutQuad"), key(0.1, [1.22, 0.86], "InOutSine"),
                             key(0.24, [0.9, 1.14], "InOutSine"), key(0.38, 1.04, "InOutSine"), key(0.5, 1)]}}}


def shop_popup():
    """The shop: a card with its title ribbon, the money on a plaque, the list of rows in a
    tray, and the close button. The card stretches with the screen, so a tall phone sees more
    rows. The dark block behind takes every touch, so none reaches the board."""
    return node("PopupShop", [stretch(), {"type": "PopupShop", "group": "Group", "list": "Group/List",
                                          "money": "Group/Money/Text", "close": "Group/Close", "rowGap": 22,
                                          "listPadding": 18}], children=[
        node("Block", [stretch(), image(color="#00000099", raycast=True)]),
        node("Group", [rt((0, 0), (0, -20), (-50, -330), anchor_max=(1, 1))], children=[
            node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)]),
            node("Ribbon", [rt((0.5, 1), (0, 40), (800, 170)), image(pic("Ribbon"), slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-200, -40), anchor_max=(1, 1)),
                                         *text("Hamster Shop", "Shop_Title", 64, P.cream)])]),
            node("Money", [rt((0.5, 1), (0, -156), (480, 96)), image(pic("Hud_Plaque"), slice_=(48, 0, 48, 0))],
                 children=[node("Text", [stretch((48, 0)),
                                         dict(label("<sprite=0> 0", 56, P.cream), iconAtlas=PROPS,
                                              icons=["Coin"])])]),
            node("ListBack", [rt((0, 0), (0, -111), (-60, -252), anchor_max=(1, 1)),
                              image(pic("Shop_ListBack"), slice_=(40, 40, 40, 40))]),
            node("List", [rt((0, 0), (0, -111), (-70, -262), anchor_max=(1, 1)),
                          {"type": "UiScrollView", "content": "Content"}, {"type": "DragScroll_Stan"}],
                 children=[node("Content", [rt((0.5, 1), (0, 0), (ROW_W, 100), pivot=(0.5, 1))])]),
            node("Close", [rt((1, 1), (-44, -44), (110, 110)), image(pic("Close"), raycast=True), button()])])])


# The upgrade's burst: (sprite, x, y, size, delay) around the new hamster.
BURST = [("Arrow", -150, -40, 70, 0.0), ("Arrow", 140, -70, 60, 0.12), ("Arrow", -70, 60, 50, 0.24),
         ("Arrow", 90, 40, 64, 0.06), ("Sparkle", -120, 110, 70, 0.18), ("Sparkle", 150, 90, 56, 0.3),
         ("Star", 0, 150, 60, 0.1), ("Star", -170, 40, 44, 0.28), ("Star", 170, -10, 48, 0.2)]


def rise_clip(delay):
    """A piece of the burst: it rises and fades out once, after its delay."""
    def wait(value):  # the pose before the piece sets off (none when it sets off at once)
        return [key(0, value)] if delay > 0 else []
    return {"default": "Rise", "states": {"Rise": {
        "position": wait([0, 0]) + [key(delay, [0, 0], "OutQuad"), key(delay + 0.9, [0, 130])],
        "scale": wait(0) + [key(delay, 0.4, "OutBack"), key(delay + 0.25, 1.1, "InOutSine"),
                            key(delay + 0.9, 0.8)],
        "alpha": wait(0) + [key(delay, 1), key(delay + 0.55, 1, "InQuad"), key(delay + 0.9, 0)]}}}


def burst_clip():
    return {"default": "Idle", "states": {
        "Idle": {"scale": [key(0, 1)]},
        "Burst": {"scale": [key(0, 0.6, "OutBack"), key(0.3, 1.1, "InOutSine"), key(0.5, 1)]}}}


def ads_upgrade_popup():
    """The upgrade offer: a card with its title, the two kinds taking turns on a golden glow, the
    message, the gold advert button and the close button."""
    holder = [rt((0.5, 1), (0, -150), (2.2, 2.2))]
    pieces = [node(f"Piece{i + 1}", [rt((0.5, 0.5), (x, y), (0, 0))], children=[
        node("Sprite", [rt(size=(sz, sz)), image(s, atlas=PROPS, aspect=True),
                        animator(f"Prefab/UI/UpgradeRise{i + 1}.anim.json")])])
        for i, (s, x, y, sz, _d) in enumerate(BURST)]
    return node("PopupAdsUpgrade", [stretch(), {"type": "PopupAdsUpgrade", "now": "Group/Stage/Now",
                                                "next": "Group/Stage/New", "nowPicture": "Group/Stage/Now/Hamster",
                                                "nextPicture": "Group/Stage/New/Hamster",
                                                "burst": "Group/Stage/Burst", "ads": "Group/Ads",
                                                "close": "Group/Close"}], children=[
        node("Block", [stretch(), image(color="#000000a6", raycast=True)]),
        node("Group", [rt(pos=(0, 20), size=(860, 1040))], children=[
            node("Panel", [stretch(), image(pic("Panel"), slice_=(56, 56, 56, 56), raycast=True)]),
            # The ribbon ends short of the close button on the card's corner.
            node("Ribbon", [rt((0.5, 1), (0, -10), (700, 160)), image(pic("Ribbon"), slice_=(96, 40, 96, 40))],
                 children=[node("Text", [rt((0, 0), (0, 14), (-200, -40), anchor_max=(1, 1)),
                                         *text("Upgrade!", "AdsUpgrade_Title", 64, P.cream)])]),
            node("Stage", [rt((0.5, 1), (0, -190), (760, 420), pivot=(0.5, 1))], children=[
                node("Glow", [rt((0.5, 1), (0, -160), (520, 520)), image(pic("Hud_Glow"))]),
                node("Place", [rt((0.5, 1), (0, -262), (300, 300)), image("Place", atlas=PROPS, aspect=True)]),
                node("New", holder, children=[node("Hamster", [stretch(), image("Hamster_02", atlas=HAMSTERS,
                                                                                aspect=True)])]),
                node("Now", holder, children=[node("Hamster", [stretch(), image("Hamster_01", atlas=HAMSTERS,
                                                                                aspect=True)])]),
                node("Burst", [rt((0.5, 1), (0, -150), (10, 10)), animator("Prefab/UI/UpgradeBurst.anim.json")],
                     active=False, children=pieces)]),
            node("Text", [rt((0, 0.5), (0, -170), (-110, 150), anchor_max=(1, 0.5)),
                          *text("Watch a short advert and your new hamster grows into the next kind!",
                                "AdsUpgrade_Text", 40, P.ink, wrap=True)]),
            node("Ads", [rt((0.5, 0), (0, 120), (500, 140)), image(pic("Button_Gold"), slice_=BUTTON_SLICE,
                                                                    raycast=True), button()], children=[
                node("Ad", [rt((0, 0.5), (78, 4), (76, 66)), image(pic("Shop_AdIcon"), aspect=True)]),
                node("Text", [rt((0, 0), (44, 6), (-150, -20), anchor_max=(1, 1)),
                              *text("Upgrade", "AdsUpgrade_Button", 56, P.ink)])]),
            node("Close", [rt((1, 1), (-24, -24), (110, 110)), image(pic("Close"), raycast=True), button()])])])


def generate(out, dump):
    """Writes the shop's pictures, templates and clips through out(relative path, text)."""
    for name, svg in pictures():
        out(f"{UI}/{name}.svg", svg)
    out("Prefab/UI/PopupShop.tmpl.json", dump(shop_popup()))
    out("Prefab/Element/ElementShop.tmpl.json", dump(element_shop()))
    out("Prefab/Element/ShopRow.anim.json", dump(row_clip()))
    out("Prefab/UI/PopupAdsUpgrade.tmpl.json", dump(ads_upgrade_popup()))
    out("Prefab/UI/UpgradeBurst.anim.json", dump(burst_clip()))
    for i, (_s, _x, _y, _sz, delay) in enumerate(BURST):
        out(f"Prefab/UI/UpgradeRise{i + 1}.anim.json", dump(rise_clip(delay)))
