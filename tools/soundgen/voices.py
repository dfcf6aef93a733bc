"""The hamsters' drag voices: six cute squeaks and two little chirps, each its own.

A squeak is a voiced tone with a pitch contour, a little breath and a faint flutter; a chirp is a
nearly pure whistle swept fast, as small birds sing.
"""

import math

from . import dsp


def contour(points):
    """A pitch path through (seconds, Hz) points, moving evenly in musical pitch."""

    def f(t):
        if t <= points[0][0]:
            return points[0][1]
        for (t0, f0), (t1, f1) in zip(points, points[1:]):
            if t <= t1:
                u = (t - t0) / (t1 - t0)
                return f0 * (f1 / f0) ** u
        return points[-1][1]

    return f


def syllable(points, rng, vibrato=(0.0, 0.0), flutter=0.12, breath=0.05, voiced=True):
    """One squeak or chirp along a pitch path, with soft ends."""
    length = points[-1][0]
    path = contour(points)
    rate, depth = vibrato

    def f(t):
        return path(t) * (1.0 + depth * math.sin(dsp.TAU * rate * t))

    partials = ((1.0, 1.0, None), (2.0, 0.28, None), (3.0, 0.09, None)) if voiced else (
        (1.0, 1.0, None), (2.0, 0.04, None))
    x = dsp.tone(length, f, partials)
    n = len(x)
    attack = min(0.012, length / 4)
    env = dsp.envelope(n, [(0, 0.0), (attack, 1.0), (length * 0.7, 0.85), (length, 0.0)])
    # A faint flutter of the throat makes a tone sound like a voice rather than a beep.
    shake = [1.0 - flutter * (0.5 + 0.5 * math.sin(dsp.TAU * 48 * i / dsp.RATE)) for i in range(n)]
    air = dsp.svf(dsp.white(n, rng), 3200.0, 0.8, "band")
    return [(a * s + breath * b) * e for a, s, b, e in zip(x, shake, air, env)]


def voice(parts, rng, level, **kw):
    """Syllables placed at their start times, ending at zero, at a peak level in dBFS."""
    x = []
    for at, points in parts:
        dsp.mix(x, syllable(points, rng, **kw), at)
    x = dsp.remove_dc(x + [0.0] * dsp.samples(0.01))
    return dsp.normalize(x, level)


def cute_1(rng):  # "eep!": a quick rise
    return voice([(0.0, [(0, 1500), (0.05, 2200), (0.13, 2350), (0.16, 2150)])], rng, -12.0)


def cute_2(rng):  # "ee-ee": two little rises
    return voice([(0.0, [(0, 1750), (0.085, 2150)]), (0.12, [(0, 1850), (0.1, 2450)])], rng, -12.0)


def cute_3(rng):  # "eeww": a wobbly fall
    return voice([(0.0, [(0, 2500), (0.06, 2300), (0.25, 1450)])], rng, -12.0,
                 vibrato=(16.0, 0.025))


def cute_4(rng):  # "wee-eep?": a dip, then a rise like a question
    return voice([(0.0, [(0, 1350), (0.06, 1250), (0.2, 2300), (0.27, 2600)])], rng, -12.0)


def cute_5(rng):  # "eeeeh": a happy trill
    return voice([(0.0, [(0, 1900), (0.32, 2050)])], rng, -12.5, vibrato=(26.0, 0.06), flutter=0.2)


def cute_6(rng):  # "chit-chit-chit": three chitters climbing
    return voice([(0.0, [(0, 1600), (0.05, 1900)]), (0.08, [(0, 1750), (0.05, 2100)]),
                  (0.16, [(0, 1950), (0.05, 2350)])], rng, -12.0, breath=0.08)


def tweet_1(rng):  # "tweet-tweet": two up-and-down whistles
    return voice([(0.0, [(0, 2600), (0.025, 3600), (0.07, 2900)]),
                  (0.12, [(0, 2700), (0.025, 3800), (0.075, 3000)])], rng, -13.0, flutter=0.0,
                 breath=0.01, voiced=False)


def tweet_2(rng):  # a trill of five falling chirps
    parts = []
    for k in range(5):
        top = 3800.0 * 0.96**k
        parts.append((0.055 * k, [(0, top), (0.035, top * 0.71)]))
    return voice(parts, rng, -13.0, flutter=0.0, breath=0.01, voiced=False)


VOICES = {
    "Drag_Cute_1": cute_1,
    "Drag_Cute_2": cute_2,
    "Drag_Cute_3": cute_3,
    "Drag_Cute_4": cute_4,
    "Drag_Cute_5": cute_5,
    "Drag_Cute_6": cute_6,
    "Drag_Tweet_1": tweet_1,
    "Drag_Tweet_2": tweet_2,
}
