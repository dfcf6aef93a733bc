"""Building blocks for the game's sounds: oscillators, envelopes, noise, filters, mixing.

Every signal is a plain list of floats at RATE samples per second, nominally within -1..1.
Everything is deterministic: noise comes from a random.Random that the caller seeds.
"""

import math
import random

RATE = 44100
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(n):
    return [0.0] * n


# --- Oscillators ---------------------------------------------------------------------------------


def tone(seconds, freq, partials=((1.0, 1.0, None),), phase=0.0):
    """A sum of partials over one phase, so glides move every partial together.

    freq: Hz, or a function of the time in seconds giving Hz.
    partials: (ratio, amplitude, decay time constant in seconds or None for no decay).
    """
    n = samples(seconds)
    out = [0.0] * n
    glide = callable(freq)
    step = TAU / RATE
    ph = phase
    # A partial above the highest frequency the rate can carry would fold back as a stray tone.
    if not glide:
        partials = [p for p in partials if p[0] * freq < 0.45 * RATE]
    parts = [(r, a, (math.exp(-1.0 / (d * RATE)) if d else 1.0)) for r, a, d in partials]
    gains = [a for _, a, _ in parts]
    for i in range(n):
        f = freq(i / RATE) if glide else freq
        s = 0.0
        for k, (r, _, g) in enumerate(parts):
            s += gains[k] * math.sin(r * ph)
            gains[k] *= g
        out[i] = s
        ph += step * f
    return out


def wavetable(harmonics, size=2048):
    """One cycle of a sum of sine harmonics: harmonics[k] is the level of harmonic k + 1."""
    table = [0.0] * (size + 1)
    for i in range(size):
        x = TAU * i / size
        table[i] = sum(a * math.sin((k + 1) * x) for k, a in enumerate(harmonics) if a)
    table[size] = table[0]
    return table


def play_table(table, seconds, freq, phase=0.0):
    """Reads a wavetable at a frequency (Hz or a function of time), interpolating linearly."""
    n = samples(seconds)
    size = len(table) - 1
    out = [0.0] * n
    pos = phase * size
    glide = callable(freq)
    inc = 0.0 if glide else freq * size / RATE
    for i in range(n):
        if glide:
            inc = freq(i / RATE) * size / RATE
        j = int(pos)
        frac = pos - j
        out[i] = table[j] + (table[j + 1] - table[j]) * frac
        pos += inc
        if pos >= size:
            pos -= size * int(pos / size)
    return out


def white(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """A plucked string (Karplus-Strong): a burst of noise circulating through a soft filter."""
    n = samples(seconds)
    # The averaging filter delays by half a sample; a one-pole all-pass takes up the fraction
    # that is left (kept between 0.5 and 1.5 samples, where it is well behaved), so chords stay
    # in tune.
    total = RATE / freq - 0.5
    length = max(2, int(total - 0.5))
    frac = total - length
    c = (1.0 - frac) / (1.0 + frac)
    noise = lowpass(white(length, rng), 800 + 9000 * brightness)
    mean = sum(noise) / length
    line = [x - mean for x in noise]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    ap_x = 0.0
    ap_y = 0.0
    for i in range(n):
        cur = line[idx]
        avg = damping * 0.5 * (cur + prev)
        prev = cur
        y = c * avg + ap_x - c * ap_y
        ap_x, ap_y = avg, y
        line[idx] = y
        out[i] = cur
        idx += 1
        if idx == length:
            idx = 0
    return out


# --- Envelopes -----------------------------------------------------------------------------------


def envelope(n, points):
    """A piecewise-linear envelope through (seconds, level) points; flat after the last."""
    out = [0.0] * n
    pts = [(samples(t), v) for t, v in points]
    k = 0
    for i in range(n):
        while k + 1 < len(pts) and i >= pts[k + 1][0]:
            k += 1
        if k + 1 < len(pts):
            (a, va), (b, vb) = pts[k], pts[k + 1]
            out[i] = va + (vb - va) * ((i - a) / (b - a) if b > a else 1.0)
        else:
            out[i] = pts[-1][1]
    return out


def perc(n, attack, decay, release=0.006):
    """A struck envelope: a short linear rise, an exponential fall, and a fade to zero at the end."""
    a = max(1, samples(attack))
    g = math.exp(-1.0 / (decay * RATE))
    out = [0.0] * n
    level = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = level
            level *= g
    return fade_out(out, release)


def adsr(n, attack, decay, sustain, release, hold):
    """Attack, decay to a sustain level held until `hold` seconds, then release to zero."""
    return envelope(
        n,
        [(0, 0.0), (attack, 1.0), (attack + decay, sustain), (max(hold, attack + decay), sustain),
         (max(hold, attack + decay) + release, 0.0)])


def fade_out(x, seconds):
    """Ends a sound at exactly zero with a raised-cosine fade, so the file never ends on a step."""
    m = min(len(x), max(1, samples(seconds)))
    start = len(x) - m
    for i in range(m):
        x[start + i] *= 0.5 * (1.0 + math.cos(math.pi * (i + 1) / m))
    return x


def fade_in(x, seconds):
    m = min(len(x), max(1, samples(seconds)))
    for i in range(m):
        x[i] *= 0.5 * (1.0 - math.cos(math.pi * i / m))
    return x


def times(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [a * g for a in x]


# --- Filters -------------------------------------------------------------------------------------


def lowpass(x, cutoff):
    """One-pole low-pass."""
    a = math.exp(-TAU * cutoff / RATE)
    out = [0.0] * len(x)
    y = 0.0
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def highpass(x, cutoff):
    """One-pole high-pass (the input less its low-pass)."""
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def svf(x, cutoff, q=0.7, mode="band"):
    """A state-variable filter whose cutoff (Hz, or a function of time) may move.

    mode: "low", "band" or "high". Runs twice oversampled to stay stable up to high cutoffs.
    """
    out = [0.0] * len(x)
    low = band = 0.0
    damp = 1.0 / q
    moving = callable(cutoff)
    f = 2.0 * math.sin(math.pi * min(cutoff, RATE / 4.5) / (2 * RATE)) if not moving else 0.0
    for i, v in enumerate(x):
        if moving:
            f = 2.0 * math.sin(math.pi * min(cutoff(i / RATE), RATE / 4.5) / (2 * RATE))
        for _ in range(2):
            high = v - low - damp * band
            band += f * high
            low += f * band
        out[i] = low if mode == "low" else band if mode == "band" else high
    return out


# --- Mixing --------------------------------------------------------------------------------------


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst as needed."""
    start = samples(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def db(v):
    return 20.0 * math.log10(max(v, 1e-9))


def normalize(x, level):
    """Scales to a peak level given in dBFS (negative)."""
    p = peak(x)
    if p == 0:
        return x
    return scale(x, 10 ** (level / 20.0) / p)


def remove_dc(x):
    """Takes out any offset, then fades both ends so the sound starts and ends at zero."""
    mean = sum(x) / len(x)
    y = [v - mean for v in x]
    fade_in(y, 0.002)
    return fade_out(y, 0.004)


def rng_for(name):
    """A generator seeded by the sound's name, so each sound is its own and repeatable."""
    seed = 0
    for ch in name.encode():
        seed = (seed * 131 + ch) % (2**31)
    return random.Random(seed)
