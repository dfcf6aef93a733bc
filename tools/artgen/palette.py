"""The game's palette: every colour the art uses by name. docs/art.md lists the same table."""


class P:
    # Lines and lights
    ink = "#5a3b22"          # outlines everywhere: warm dark brown, never black
    cream = "#fff4e4"        # the lightest fill: bellies, puffs, clouds
    shadow = "#3a2214"       # shadows, always see-through

    # Fur and faces
    honey = "#f2b066"        # the first hamster
    blush = "#ff9aa2"        # cheeks
    blush_deep = "#ff7f96"   # hearts
    nose = "#e0707a"
    paw = "#ffc9c0"

    # Gold (coins, crowns, stars)
    gold = "#ffd24a"
    gold_deep = "#eba521"
    gold_line = "#b0701c"

    # The meadow
    grass = "#9fd37a"
    grass_light = "#b6e08c"
    grass_deep = "#7fb85a"
    grass_shade = "#6aa84c"
    leaf = "#7fcf5a"

    # The track
    clay = "#e39a62"
    clay_light = "#f2b98d"
    clay_deep = "#c97a48"
    curb_red = "#e8645a"
    chalk = "#fff7e8"

    # Wood (sheds, posts, the home, sawdust)
    wood = "#c98a4b"
    wood_light = "#e8bf86"
    wood_dark = "#8a5a32"
    sawdust = "#f0d6a6"

    # The board
    cushion = "#fff0d2"
    cushion_rim = "#d9a066"
    hint_same = "#7fd6a0"    # a hamster of the dragged kind
    hint_target = "#ffc23a"  # letting go here merges

    # Boxes and ribbons
    box_blue = "#8cc8f0"
    box_yellow = "#ffd45a"
    ribbon_red = "#e8505b"
    sky = "#9fd8f0"


def table():
    """(name, colour, use) for the documentation."""
    out = []
    for name, value in vars(P).items():
        if not name.startswith("_") and isinstance(value, str) and value.startswith("#"):
            out.append((name, value))
    return out
