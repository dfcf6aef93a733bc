"""The tune behind both music loops: 16 bars in F major, written on a grid of eighth notes.

Bars 1-8 (A) state the tune, bars 9-16 (B) answer it a little higher and lead back to bar 1.
Each bar is a list of (note, eighths); a note is a name such as "Bb4" or None for a rest.
"""

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """MIDI number of a note name: letter, optional "b" or "#", octave (C4 = 60)."""
    letter, rest = name[0], name[1:]
    shift = 0
    if rest[0] == "b":
        shift, rest = -1, rest[1:]
    elif rest[0] == "#":
        shift, rest = 1, rest[1:]
    return 12 * (int(rest) + 1) + NAMES[letter] + shift


MELODY = [
    # A
    [("C5", 2), ("A4", 1), ("C5", 1), ("F5", 2), ("E5", 1), ("D5", 1)],
    [("D5", 3), ("C5", 1), ("A4", 2), ("F4", 2)],
    [("Bb4", 2), ("D5", 1), ("F5", 1), ("G5", 2), ("F5", 1), ("D5", 1)],
    [("E5", 3), ("D5", 1), ("C5", 4)],
    [("C5", 2), ("A4", 1), ("C5", 1), ("F5", 2), ("G5", 1), ("A5", 1)],
    [("A5", 3), ("G5", 1), ("E5", 2), ("C5", 2)],
    [("D5", 2), ("F5", 2), ("E5", 2), ("G5", 2)],
    [("F5", 4), (None, 1), ("A4", 1), ("Bb4", 1), ("C5", 1)],
    # B
    [("D5", 2), ("F5", 2), ("Bb5", 3), ("A5", 1)],
    [("G5", 2), ("E5", 2), ("C5", 3), ("D5", 1)],
    [("E5", 2), ("C5", 2), ("A4", 3), ("C5", 1)],
    [("D5", 4), (None, 1), ("D5", 1), ("E5", 1), ("F5", 1)],
    [("G5", 3), ("F5", 1), ("D5", 2), ("Bb4", 2)],
    [("C5", 2), ("E5", 2), ("G5", 3), ("E5", 1)],
    [("F5", 2), ("C5", 2), ("D5", 2), ("F5", 2)],
    [("G5", 3), ("F5", 1), ("E5", 2), ("D5", 2)],
]

# Root and fifth, with a last note that leads into the next bar's root.
BASS = [
    [("F2", 3), ("F2", 1), ("C3", 3), ("A2", 1)],
    [("D2", 3), ("D2", 1), ("A2", 3), ("A2", 1)],
    [("Bb2", 3), ("Bb2", 1), ("F2", 3), ("D2", 1)],
    [("C2", 3), ("C2", 1), ("G2", 3), ("E2", 1)],
    [("F2", 3), ("F2", 1), ("C3", 3), ("G2", 1)],
    [("A2", 3), ("A2", 1), ("E2", 3), ("A2", 1)],
    [("Bb2", 2), ("F2", 2), ("C3", 2), ("G2", 2)],
    [("F2", 3), ("F2", 1), ("C3", 2), ("A2", 2)],
    [("Bb2", 3), ("Bb2", 1), ("F2", 3), ("D3", 1)],
    [("C3", 3), ("C3", 1), ("G2", 3), ("G2", 1)],
    [("A2", 3), ("A2", 1), ("E2", 3), ("E2", 1)],
    [("D2", 3), ("D2", 1), ("A2", 3), ("A2", 1)],
    [("G2", 3), ("G2", 1), ("D2", 3), ("D2", 1)],
    [("C2", 3), ("C2", 1), ("G2", 3), ("G2", 1)],
    [("F2", 2), ("A2", 2), ("Bb2", 2), ("D3", 2)],
    [("C3", 3), ("C3", 1), ("G2", 2), ("E2", 2)],
]

# Close voicings around middle C for the strummed chords; the pad plays them an octave lower.
VOICINGS = {
    "F": ("A3", "C4", "F4"),
    "Dm": ("A3", "D4", "F4"),
    "Bb": ("Bb3", "D4", "F4"),
    "C": ("G3", "C4", "E4"),
    "Am": ("A3", "C4", "E4"),
    "Gm": ("G3", "Bb3", "D4"),
}

CHORDS = [
    [("F", 8)], [("Dm", 8)], [("Bb", 8)], [("C", 8)],
    [("F", 8)], [("Am", 8)], [("Bb", 4), ("C", 4)], [("F", 8)],
    [("Bb", 8)], [("C", 8)], [("Am", 8)], [("Dm", 8)],
    [("Gm", 8)], [("C", 8)], [("F", 4), ("Bb", 4)], [("C", 8)],
]

BARS = len(MELODY)
EIGHTHS_PER_BAR = 8


def events(part):
    """(start in eighths, length in eighths, MIDI note) for every sounding note of a part."""
    out = []
    for bar, content in enumerate(part):
        pos = bar * EIGHTHS_PER_BAR
        assert sum(length for _, length in content) == EIGHTHS_PER_BAR, (bar, content)
        for name, length in content:
            if name is not None:
                out.append((pos, length, note(name)))
            pos += length
    return out


def chord_events():
    """(start in eighths, length in eighths, chord voicing as MIDI notes)."""
    out = []
    for bar, content in enumerate(CHORDS):
        pos = bar * EIGHTHS_PER_BAR
        assert sum(length for _, length in content) == EIGHTHS_PER_BAR, (bar, content)
        for name, length in content:
            out.append((pos, length, tuple(note(n) for n in VOICINGS[name])))
            pos += length
    return out
