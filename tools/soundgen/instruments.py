"""The instruments that the music and the effects share. Each returns one mono note.

Notes are cached by their arguments: songs repeat the same notes many times, and a cached note is
the same list every time, so callers must not change what they get (mix copies it).
"""

import functools
import math
import random

from . import dsp

RATE = dsp.RATE


@functools.lru_cache(maxsize=None)
def marimba(note, length=1.3):
    """A soft mallet on a wooden bar: a round fundamental, a quick fourth-harmonic knock."""
    f = dsp.midi_hz(note)
    ring = 0.55 * (440.0 / f) ** 0.35  # high bars ring shorter
    x = dsp.tone(length, f, ((1.0, 1.0, ring), (2.0, 0.05, ring * 0.5), (4.0, 0.22, 0.06),
                             (9.8, 0.05, 0.02)))
    env = dsp.perc(len(x), 0.0015, 10.0, 0.04)
    return tuple(dsp.times(x, env))


@functools.lru_cache(maxsize=None)
def glock(note, length=1.6, ring=0.9):
    """A glockenspiel bar: the inharmonic partials of a free metal bar, the high ones short."""
    f = dsp.midi_hz(note)
    x = dsp.tone(length, f, ((1.0, 1.0, ring), (2.76, 0.28, ring * 0.25), (5.40, 0.10, 0.06),
                             (8.93, 0.04, 0.03)))
    env = dsp.perc(len(x), 0.001, 10.0, 0.05)
    return tuple(dsp.times(x, env))


@functools.lru_cache(maxsize=None)
def kalimba(note, length=1.2):
    """A thumb-piano tine: nearly pure, with a faint high overtone that dies at once."""
    f = dsp.midi_hz(note)
    x = dsp.tone(length, f, ((1.0, 1.0, 0.45), (2.0, 0.08, 0.15), (5.9, 0.12, 0.025)))
    env = dsp.perc(len(x), 0.002, 10.0, 0.05)
    return tuple(dsp.times(x, env))


@functools.lru_cache(maxsize=None)
def coin(freq, ring=0.12):
    """A small coin's ting: a bright tone with two metallic overtones over a tiny click."""
    length = ring * 4.0
    x = dsp.tone(length, freq, ((1.0, 1.0, ring), (2.02, 0.30, ring * 0.5),
                                (3.17, 0.16, ring * 0.3)))
    env = dsp.perc(len(x), 0.0008, 10.0, 0.02)
    return tuple(dsp.times(x, env))


@functools.lru_cache(maxsize=None)
def uke(note, length=0.7, seed=0):
    """A plucked nylon string, lightly damped so off-beat strums stay short."""
    rng = random.Random(note * 101 + seed)
    x = dsp.pluck(dsp.midi_hz(note), length, rng, brightness=0.35, damping=0.993)
    x = dsp.lowpass(x, 4200)
    return tuple(dsp.fade_out(dsp.normalize(x, 0.0), 0.08))


@functools.lru_cache(maxsize=None)
def harp(note, length=1.4, seed=0):
    """A brighter, longer-ringing string for glissandi."""
    rng = random.Random(note * 77 + seed)
    x = dsp.pluck(dsp.midi_hz(note), length, rng, brightness=0.6, damping=0.9985)
    return tuple(dsp.fade_out(dsp.normalize(dsp.lowpass(x, 6000), 0.0), 0.1))


_BASS_TABLE = dsp.wavetable([1.0, 0.32, 0.10, 0.04])


@functools.lru_cache(maxsize=None)
def bass(note, hold):
    """A round plucked bass held for `hold` seconds, then let go."""
    length = hold + 0.12
    x = dsp.play_table(_BASS_TABLE, length, dsp.midi_hz(note))
    n = len(x)
    pl = dsp.perc(n, 0.006, 0.45, 0.001)
    rel = dsp.envelope(n, [(0, 1.0), (hold, 1.0), (length, 0.0)])
    return tuple(a * b * c for a, b, c in zip(x, pl, rel))


_PAD_TABLE = dsp.wavetable([1.0 / k**1.6 for k in range(1, 9)])


@functools.lru_cache(maxsize=None)
def pad(notes, hold):
    """A soft sustained chord: two slightly detuned voices per note, slow to rise and to fade."""
    length = hold + 0.9
    out = dsp.silence(dsp.samples(length))
    for i, note in enumerate(notes):
        f = dsp.midi_hz(note)
        for cents, ph in ((-5.0, 0.0), (5.0, 0.37 + 0.11 * i)):
            v = dsp.play_table(_PAD_TABLE, length, f * 2 ** (cents / 1200.0), ph)
            dsp.mix(out, v, 0.0, 1.0 / len(notes))
    env = dsp.envelope(len(out), [(0, 0.0), (0.35, 1.0), (hold, 0.85), (length, 0.0)])
    return tuple(dsp.lowpass(dsp.times(out, env), 1800))


_BRASS_TABLE = dsp.wavetable([1.0 / k for k in range(1, 13)])


def brass(note, hold, bright=3500.0):
    """A warm horn: a rich tone that opens up as it is blown, with a gentle late vibrato."""
    f = dsp.midi_hz(note)
    length = hold + 0.25

    def freq(t):
        depth = 0.006 * min(1.0, max(0.0, (t - 0.15) / 0.2))
        return f * (1.0 + depth * math.sin(dsp.TAU * 5.5 * t))

    x = dsp.play_table(_BRASS_TABLE, length, freq)
    x = dsp.svf(x, lambda t: 600.0 + bright * min(1.0, t / 0.04) * math.exp(-t * 1.2), 0.9, "low")
    env = dsp.envelope(len(x), [(0, 0.0), (0.025, 1.0), (0.12, 0.8), (hold, 0.7), (length, 0.0)])
    return dsp.times(x, env)


@functools.lru_cache(maxsize=None)
def kick(level=1.0):
    """A soft, round kick: a falling sine with a faint click, no boom."""
    length = 0.32

    def freq(t):
        return 48.0 + 70.0 * math.exp(-t / 0.03)

    x = dsp.tone(length, freq)
    env = dsp.perc(len(x), 0.002, 0.11, 0.02)
    click = dsp.lowpass(dsp.white(dsp.samples(0.004), random.Random(5)), 2500)
    x = dsp.times(x, env)
    dsp.mix(x, dsp.scale(click, 0.15), 0.0)
    return tuple(dsp.scale(x, level))


@functools.lru_cache(maxsize=None)
def snap(variant=0):
    """A light finger snap: a bright crack of noise over a short woody ring."""
    rng = random.Random(300 + variant)
    n = dsp.samples(0.14)
    noise = dsp.svf(dsp.white(n, rng), 2600.0, 1.2, "band")
    x = dsp.times(noise, dsp.perc(n, 0.0008, 0.022, 0.01))
    body = dsp.tone(0.14, 1750.0 + 40 * variant)
    dsp.mix(x, dsp.times(body, dsp.perc(n, 0.0005, 0.012, 0.01)), 0.0, 0.35)
    return tuple(x)


@functools.lru_cache(maxsize=None)
def shaker(variant=0, decay=0.035):
    """A shaker grain: high noise that swells in for a few milliseconds and falls away."""
    rng = random.Random(700 + variant)
    n = dsp.samples(decay * 4 + 0.01)
    noise = dsp.highpass(dsp.highpass(dsp.white(n, rng), 5500), 5500)
    env = dsp.envelope(n, [(0, 0.0), (0.006, 1.0)])
    fall = dsp.perc(n, 0.006, decay, 0.01)
    return tuple(a * b * c for a, b, c in zip(noise, env, fall))
