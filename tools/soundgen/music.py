"""The two music loops, arranged from the tune in song.py and rendered as seamless stereo loops.

A loop is rendered into a buffer of exactly its length, and everything that would sound past the
end (a note's tail, the reverb) wraps round to the start, as it would when the loop plays again.
So the last sample leads into the first with no step, and the loop is a whole number of bars.
"""

import math
import random
from dataclasses import dataclass

from . import dsp
from . import instruments as ins
from . import song

RATE = dsp.RATE


@dataclass(frozen=True)
class Style:
    name: str
    bpm: int  # chosen so that a beat is a whole number of samples
    transpose: int  # semitones from the written key
    swing: float  # share of a beat taken by its first eighth
    busy: bool  # the faster variation: driving bass and drums, extra sparkle
    seed: int


COMMON = Style("Common", 112, 0, 0.57, False, 11)
SPEED_UP = Style("SpeedUp", 140, 2, 0.54, True, 23)


def loop_samples(style):
    beat = RATE * 60 // style.bpm
    assert beat * style.bpm == RATE * 60, "a beat must be a whole number of samples"
    return beat * 4 * song.BARS


class Loop:
    """A stereo loop buffer with a reverb send, mixed circularly."""

    def __init__(self, style):
        self.style = style
        self.n = loop_samples(style)
        self.beat = self.n // (4 * song.BARS)
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n
        self.send = [0.0] * self.n
        self.rng = random.Random(style.seed)

    def at(self, eighths):
        """The sample where a grid position (in eighths, may be fractional) falls, swung."""
        beats = math.floor(eighths / 2)
        e = eighths / 2 - beats  # 0..1 within the beat
        r = self.style.swing
        within = e / 0.5 * r if e <= 0.5 else r + (e - 0.5) / 0.5 * (1 - r)
        return int(round((beats + within) * self.beat))

    def seconds(self, start, length):
        return (self.at(start + length) - self.at(start)) / RATE

    def add(self, sound, eighths, gain, pan=0.0, send=0.0, jitter=0.002, offset=0):
        """Mixes a mono sound at a grid position, a touch early or late so it breathes."""
        start = self.at(eighths) + offset + int(self.rng.uniform(-jitter, jitter) * RATE)
        gl = math.cos((pan + 1) * math.pi / 4) * gain
        gr = math.sin((pan + 1) * math.pi / 4) * gain
        n = self.n
        left, right, sends = self.left, self.right, self.send
        gs = send * gain
        for i, v in enumerate(sound):
            j = (start + i) % n
            left[j] += v * gl
            right[j] += v * gr
            if gs:
                sends[j] += v * gs

    def vary(self, amount=0.08):
        return 1.0 + self.rng.uniform(-amount, amount)


# --- The parts -----------------------------------------------------------------------------------


def lead(loop):
    t = loop.style.transpose
    for start, length, midi in song.events(song.MELODY):
        b_section = start >= 8 * song.EIGHTHS_PER_BAR
        loop.add(ins.marimba(midi + t), start, 0.4 * loop.vary(), 0.05, 0.22)
        if b_section or loop.style.busy:
            loop.add(ins.glock(midi + t + 12, 1.2, 0.6), start, 0.11 * loop.vary(), 0.35, 0.4)


def chords(loop):
    t = loop.style.transpose
    for start, length, voicing in song.chord_events():
        for off in range(1, length, 2):  # the off-beats
            accent = 1.0 if (start + off) % 4 == 3 else 0.8
            for k, midi in enumerate(voicing):
                strum = int(0.007 * RATE * k)
                loop.add(ins.uke(midi + t, 0.6, k), start + off, 0.24 * accent * loop.vary(), -0.35,
                         0.18, offset=strum)


def pad(loop):
    t = loop.style.transpose
    for start, length, voicing in song.chord_events():
        if not loop.style.busy and start < 8 * song.EIGHTHS_PER_BAR:
            continue  # the A section of the calm loop stays light
        notes = tuple(m + t - 12 for m in voicing)
        loop.add(ins.pad(notes, round(loop.seconds(start, length), 3)), start, 0.09, 0.0, 0.35,
                 jitter=0)


def bass(loop):
    t = loop.style.transpose
    for start, length, midi in song.events(song.BASS):
        if loop.style.busy:
            # Bouncing between the root and its octave on every eighth.
            for k in range(length):
                up = 12 if (start + k) % 2 else 0
                hold = round(loop.seconds(start + k, 1) * 0.8, 3)
                loop.add(ins.bass(midi + t + up, hold), start + k, 0.26 * loop.vary(0.05), 0.0,
                         0.03, jitter=0.001)
        else:
            hold = round(loop.seconds(start, length) * 0.85, 3)
            loop.add(ins.bass(midi + t, hold), start, 0.3 * loop.vary(0.05), 0.0, 0.03,
                     jitter=0.001)


def drums(loop):
    total = song.BARS * song.EIGHTHS_PER_BAR
    for pos in range(total):
        in_bar = pos % song.EIGHTHS_PER_BAR
        if in_bar in ((0, 2, 4, 6) if loop.style.busy else (0, 4)):
            loop.add(ins.kick(), pos, (0.42 if in_bar in (0, 4) else 0.3) * loop.vary(0.04), 0.0,
                     0.0, jitter=0.001)
        if in_bar in (2, 6):
            loop.add(ins.snap(pos % 3), pos, 0.11 * loop.vary(), 0.15, 0.2)
        steps = (0.0, 0.5) if loop.style.busy else (0.0,)
        for s in steps:
            off = pos % 2 == 1 or s == 0.5
            loop.add(ins.shaker(int(pos * 2 + s * 2) % 4), pos + s,
                     (0.075 if off else 0.045) * loop.vary(0.15), 0.45, 0.05)
    # A soft snap pickup at the end of each half, so the sections join smoothly.
    for bar in (7, 15):
        for k, e in enumerate((6.5, 7.0, 7.5)):
            loop.add(ins.snap(k), bar * song.EIGHTHS_PER_BAR + e, 0.06 + 0.02 * k, 0.15, 0.2)


def arpeggio(loop):
    """The faster loop's B section: rising sixteenths of the chord on a thumb piano."""
    t = loop.style.transpose
    for start, length, voicing in song.chord_events():
        if start < 8 * song.EIGHTHS_PER_BAR:
            continue
        tones = [m + t + 12 for m in voicing] + [voicing[0] + t + 24]
        for k in range(length * 2):
            midi = tones[k % len(tones)]
            loop.add(ins.kalimba(midi, 0.8), start + k / 2, 0.07 * loop.vary(), -0.45, 0.3,
                     jitter=0.001)


# --- Reverb --------------------------------------------------------------------------------------


def _circular_delay(x, delay, gain, damp=None):
    """A delay line run twice round the loop (the second lap is the steady state that the loop
    plays in): a damped feedback comb, or with damp None a Schroeder all-pass."""
    n = len(x)
    buf = [0.0] * delay
    out = [0.0] * n
    k = 0
    store = 0.0
    comb = damp is not None
    for lap in range(2):
        for i in range(n):
            d = buf[k]
            if comb:
                store = d * (1 - damp) + store * damp
                buf[k] = x[i] + store * gain
                y = d
            else:
                buf[k] = x[i] + d * gain
                y = d - x[i]
            k += 1
            if k == delay:
                k = 0
            if lap:
                out[i] = y
    return out


def reverb(send, spread):
    """A small, soft room (a few combs and all-passes); `spread` sets one channel apart."""
    combs = [1116, 1277, 1422, 1557]
    wet = [0.0] * len(send)
    for d in combs:
        c = _circular_delay(send, d + spread, 0.8, 0.35)
        for i, v in enumerate(c):
            wet[i] += v
    for d in (556, 341):
        wet = _circular_delay(wet, d + spread, 0.5)
    return [v * 0.12 for v in wet]


def render(style):
    """The loop as (left, right) lists of exactly loop_samples(style) samples."""
    loop = Loop(style)
    lead(loop)
    chords(loop)
    pad(loop)
    bass(loop)
    drums(loop)
    if style.busy:
        arpeggio(loop)
    wet_l = reverb(loop.send, 0)
    wet_r = reverb(loop.send, 23)
    left = [a + b for a, b in zip(loop.left, wet_l)]
    right = [a + b for a, b in zip(loop.right, wet_r)]
    # The whole loop is scaled at once: a fade or a limiter would make the seam audible.
    p = max(dsp.peak(left), dsp.peak(right))
    g = 10 ** (-4.0 / 20) / p
    return [v * g for v in left], [v * g for v in right]
