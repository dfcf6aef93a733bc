"""The sound effects, one function per SoundName member; each returns mono samples.

Levels are peak dBFS, set by how often a sound plays: the lap coin and the buttons are heard
constantly and stay soft; the rare celebrations are fuller.
"""

import math

from . import dsp
from . import instruments as ins

hz = dsp.midi_hz


def finish(x, length, level):
    """Trims or pads to the length, ends at zero, and sets the peak level."""
    n = dsp.samples(length)
    x = list(x[:n]) + [0.0] * max(0, n - len(x))
    x = dsp.remove_dc(dsp.fade_out(x, min(0.06, length / 4)))
    return dsp.normalize(x, level)


def sparkle(x, rng, start, end, count, notes, gain):
    """Tiny high tings scattered over a stretch of time, fading as they go."""
    for k in range(count):
        t = start + (end - start) * (k + rng.random()) / count
        g = gain * (1.0 - 0.6 * k / count) * rng.uniform(0.6, 1.0)
        dsp.mix(x, ins.coin(hz(rng.choice(notes)), rng.uniform(0.05, 0.1)), t, g)


def warm_chord(notes, length, attack=0.12):
    """A soft swell of sine tones under a celebration."""
    x = dsp.silence(dsp.samples(length))
    for k, m in enumerate(notes):
        dsp.mix(x, dsp.tone(length, hz(m), ((1.0, 1.0, None), (2.0, 0.15, None)), 0.3 * k), 0.0,
                1.0 / len(notes))
    env = dsp.envelope(len(x), [(0, 0.0), (attack, 1.0), (length * 0.5, 0.6), (length, 0.0)])
    return dsp.times(x, env)


def knock(freq, decay, rng, q=3.0):
    """A hollow knock: a burst of noise rung through a resonance."""
    n = dsp.samples(decay * 6)
    x = dsp.svf(dsp.white(n, rng), freq, q, "band")
    return dsp.times(x, dsp.perc(n, 0.0005, decay, 0.005))


def blip(length, freq, decay):
    """A soft UI tone: nearly pure, quick to rise and to fall."""
    x = dsp.tone(length, freq, ((1.0, 1.0, None), (2.0, 0.12, None), (3.0, 0.04, None)))
    return dsp.times(x, dsp.perc(len(x), 0.002, decay, 0.01))


# --- Money -----------------------------------------------------------------------------------------


def add_money(rng):
    """A lap's pay: two light coin tings, the second higher and longer."""
    x = []
    dsp.mix(x, ins.coin(hz(95), 0.06), 0.0, 0.5)
    dsp.mix(x, ins.coin(hz(100), 0.13), 0.05, 0.85)
    return finish(x, 0.34, -9.0)


def bonus_coins(rng):
    """A little shower of coins, quick at first, then thinning out."""
    x = []
    t = 0.0
    notes = (91, 93, 96, 98, 100, 103)
    for k in range(13):
        g = (0.95 - 0.05 * k) * rng.uniform(0.7, 1.0)
        dsp.mix(x, ins.coin(hz(rng.choice(notes)), rng.uniform(0.07, 0.14)), t, g)
        t += 0.028 + 0.006 * k * rng.uniform(0.6, 1.4)
    return finish(x, 1.0, -5.0)


def shop_money_buy(rng):
    """A till: the drawer's clack-clack, then two bright bells and a coin."""
    x = []
    for t, g in ((0.0, 0.5), (0.02, 0.35), (0.04, 0.6)):
        dsp.mix(x, knock(3400, 0.004, rng, 2.0), t, g)
    dsp.mix(x, knock(260, 0.03, rng, 4.0), 0.05, 0.7)
    bell = ((1.0, 1.0, 0.35), (2.4, 0.4, 0.15), (3.9, 0.2, 0.08), (5.3, 0.08, 0.05))
    for m, t, g in ((88, 0.085, 0.55), (92, 0.1, 0.5)):
        b = dsp.tone(0.7, hz(m), bell)
        dsp.mix(x, dsp.times(b, dsp.perc(len(b), 0.001, 10.0, 0.05)), t, g)
    dsp.mix(x, ins.coin(hz(100), 0.1), 0.2, 0.25)
    return finish(x, 0.8, -4.0)


# --- Rewards ---------------------------------------------------------------------------------------


def ads_finish(rng):
    """A reward arrives: a quick run up the glockenspiel and a sprinkle of glitter."""
    x = dsp.scale(warm_chord((72, 76, 79), 0.9, 0.15), 0.25)
    for k, m in enumerate((84, 86, 88, 91, 96)):
        dsp.mix(x, ins.glock(m, 1.0, 0.5), 0.055 * k, 0.45 + 0.1 * k)
    sparkle(x, rng, 0.28, 0.8, 8, (96, 98, 100, 103, 105), 0.18)
    return finish(x, 1.15, -4.0)


def offline(rng):
    """Welcome back: a harp sweeps up and a few coins chink on top of a warm chord."""
    x = dsp.scale(warm_chord((65, 69, 72), 1.3, 0.3), 0.22)
    for k, m in enumerate((65, 69, 72, 77, 81, 84)):
        dsp.mix(x, ins.harp(m, 1.2, k), 0.05 * k, 0.3 + 0.06 * k)
    for t, m in ((0.36, 96), (0.44, 100), (0.55, 103)):
        dsp.mix(x, ins.coin(hz(m), 0.09), t, 0.2)
    return finish(x, 1.45, -5.0)


def level_up(rng):
    """A small horn fanfare up the major chord, landing on a held chord with a glitter fall."""
    x = []
    for m, t, hold in ((67, 0.0, 0.08), (72, 0.1, 0.08), (76, 0.2, 0.08), (79, 0.3, 0.1)):
        dsp.mix(x, ins.brass(m, hold), t, 0.3)
    for m in (72, 76, 79, 84):
        dsp.mix(x, ins.brass(m, 0.75, 3000.0), 0.45, 0.2)
    dsp.mix(x, ins.kick(), 0.45, 0.5)
    # A soft cymbal swell of high noise under the held chord.
    n = dsp.samples(1.0)
    cym = dsp.highpass(dsp.highpass(dsp.white(n, rng), 6000), 6000)
    dsp.mix(x, dsp.times(cym, dsp.perc(n, 0.004, 0.3, 0.05)), 0.45, 0.18)
    for k, m in enumerate((96, 91, 88, 84)):
        dsp.mix(x, ins.glock(m, 0.9, 0.5), 0.55 + 0.08 * k, 0.22)
    return finish(x, 1.85, -3.0)


def rate(rng):
    """A star twinkles: two glockenspiel notes up a fifth, then a shimmer."""
    x = []
    dsp.mix(x, ins.glock(88, 1.2, 0.8), 0.0, 0.7)
    dsp.mix(x, ins.glock(95, 1.2, 0.8), 0.13, 0.8)
    dsp.mix(x, ins.glock(100, 0.8, 0.4), 0.3, 0.25)
    n = dsp.samples(0.5)
    flutter = dsp.tone(0.5, 3520.0)
    trem = [0.5 + 0.5 * math.sin(dsp.TAU * 17 * i / dsp.RATE) for i in range(n)]
    env = dsp.envelope(n, [(0, 0.0), (0.15, 1.0), (0.5, 0.0)])
    dsp.mix(x, [a * b * c for a, b, c in zip(flutter, trem, env)], 0.35, 0.06)
    return finish(x, 1.2, -6.0)


# --- Hamsters --------------------------------------------------------------------------------------


def fuse(rng):
    """A merge: two tones slide together into one, pop, and bloom into a bright chord."""
    meet = 0.22
    ring = meet + 0.2
    n = dsp.samples(ring)
    env = dsp.envelope(n, [(0, 0.0), (0.03, 0.5), (meet, 1.0), (ring, 0.0)])
    x = dsp.silence(n)
    for a in (660.0, 1180.0):

        def f(t, a=a):
            u = min(1.0, t / meet)
            return a + (880.0 - a) * (1 - (1 - u) ** 2)

        dsp.mix(x, dsp.times(dsp.tone(ring, f, ((1.0, 1.0, None), (2.0, 0.1, None))), env), 0.0,
                0.25)
    pop = dsp.tone(0.05, lambda t: 300.0 + 900.0 * math.exp(-t / 0.008))
    dsp.mix(x, dsp.times(pop, dsp.perc(len(pop), 0.0005, 0.012, 0.005)), meet, 0.6)
    thump = dsp.tone(0.25, lambda t: 90.0 + 110.0 * math.exp(-t / 0.04))
    dsp.mix(x, dsp.times(thump, dsp.perc(len(thump), 0.002, 0.07, 0.02)), meet, 0.5)
    for m in (81, 85, 88, 93):
        dsp.mix(x, ins.glock(m, 0.9, 0.45), meet + 0.01, 0.22)
        dsp.mix(x, ins.marimba(m - 12, 0.8), meet + 0.01, 0.15)
    sparkle(x, rng, meet + 0.1, 0.75, 6, (100, 102, 105), 0.12)
    return finish(x, 1.0, -4.0)


def new_hamster1(rng):
    """The new kind forms: a swirl of air rising under a quickening run of bells."""
    length = 1.2
    n = dsp.samples(0.9)
    swirl = dsp.svf(dsp.white(n, rng), lambda t: 400.0 * (9.0 ** (t / 0.9)), 2.0, "band")
    env = dsp.envelope(n, [(0, 0.0), (0.7, 1.0), (0.9, 0.0)])
    x = dsp.scale(dsp.times(swirl, env), 0.25)
    run = (72, 74, 76, 79, 81, 84, 86, 88, 91, 93)
    for k, m in enumerate(run):
        t = 0.78 * (k / len(run)) ** 0.75
        dsp.mix(x, ins.glock(m, 0.6, 0.3), t, 0.25 + 0.03 * k)
    dsp.mix(x, ins.glock(96, 0.9, 0.6), 0.86, 0.6)
    dsp.mix(x, ins.coin(hz(103), 0.12), 0.86, 0.3)
    return finish(x, length, -5.0)


def new_hamster2(rng):
    """Ta-da, a new hamster: a bright chord, a happy squeak, and glitter."""
    x = dsp.scale(warm_chord((65, 69, 72, 77), 1.2, 0.05), 0.3)
    for m in (77, 81, 84):
        dsp.mix(x, ins.marimba(m), 0.0, 0.3)
    dsp.mix(x, ins.glock(89, 1.2, 0.7), 0.0, 0.35)
    eep = dsp.tone(0.15, lambda t: 1500.0 + 850.0 * (1 - (1 - min(1.0, t / 0.11)) ** 2),
                   ((1.0, 1.0, None), (2.0, 0.25, None), (3.0, 0.08, None)))
    env = dsp.envelope(len(eep), [(0, 0.0), (0.012, 1.0), (0.11, 0.8), (0.15, 0.0)])
    dsp.mix(x, dsp.times(eep, env), 0.14, 0.22)
    sparkle(x, rng, 0.25, 1.0, 9, (96, 98, 101, 103, 105), 0.16)
    return finish(x, 1.35, -4.0)


def new_item(rng):
    """Something found: a thumb piano's "da-da-daa" over a warm hum."""
    x = dsp.scale(warm_chord((60, 64, 67), 1.1, 0.2), 0.2)
    dsp.mix(x, ins.kalimba(88), 0.0, 0.5)
    dsp.mix(x, ins.kalimba(91), 0.11, 0.55)
    dsp.mix(x, ins.kalimba(96), 0.24, 0.7)
    dsp.mix(x, ins.kalimba(88), 0.24, 0.3)
    dsp.mix(x, ins.glock(100, 0.9, 0.5), 0.36, 0.12)
    return finish(x, 1.25, -5.0)


# --- Things happening on the board ----------------------------------------------------------------


def bonus_show(rng):
    """The bonus runner appears: a slide whistle up, and a ta-ding."""
    up = 0.3

    def f(t):
        u = min(1.0, t / up)
        return (520.0 * (1400.0 / 520.0) ** (u**1.4)) * (1.0 + 0.015 * math.sin(dsp.TAU * 9 * t))

    w = dsp.tone(up + 0.06, f, ((1.0, 1.0, None), (2.0, 0.12, None)))
    env = dsp.envelope(len(w), [(0, 0.0), (0.03, 0.8), (up, 1.0), (up + 0.06, 0.0)])
    x = dsp.scale(dsp.times(w, env), 0.45)
    dsp.mix(x, ins.glock(91, 0.8, 0.5), up, 0.5)
    dsp.mix(x, ins.glock(98, 0.8, 0.5), up + 0.09, 0.6)
    return finish(x, 0.95, -5.0)


def box_drop(rng):
    """A box falls: air rushing past, a soft cardboard thud, and one little bounce."""
    fall = 0.22
    n = dsp.samples(fall + 0.02)
    air = dsp.svf(dsp.white(n, rng), lambda t: 2800.0 * 0.25 ** (t / fall), 1.4, "band")
    env = dsp.envelope(n, [(0, 0.0), (fall - 0.03, 1.0), (fall + 0.02, 0.0)])
    x = dsp.scale(dsp.times(air, env), 0.6)

    # The body gives weight on good speakers; the knocks are what a phone's speaker can play.
    def thud(gain, at):
        body = dsp.tone(0.35, lambda t: 65.0 + 70.0 * math.exp(-t / 0.025),
                        ((1.0, 1.0, None), (2.0, 0.5, None), (3.0, 0.2, None)))
        dsp.mix(x, dsp.times(body, dsp.perc(len(body), 0.002, 0.08, 0.03)), at, 0.45 * gain)
        dsp.mix(x, knock(380, 0.025, rng), at, 2.2 * gain)
        dsp.mix(x, knock(1100, 0.006, rng, 1.5), at, 0.8 * gain)

    thud(1.0, fall)
    thud(0.3, fall + 0.14)
    return finish(x, 0.68, -3.0)


def open_box(rng):
    """A lid pops off: a round pop with a puff of air."""
    pop = dsp.tone(0.09, lambda t: 260.0 + 900.0 * math.exp(-t / 0.008),
                   ((1.0, 1.0, None), (2.0, 0.2, None)))
    x = dsp.times(pop, dsp.perc(len(pop), 0.0008, 0.02, 0.01))
    dsp.mix(x, knock(2500, 0.003, rng, 1.5), 0.0, 0.35)
    n = dsp.samples(0.2)
    puff = dsp.lowpass(dsp.lowpass(dsp.white(n, rng), 2500), 2500)
    dsp.mix(x, dsp.times(puff, dsp.perc(n, 0.004, 0.045, 0.02)), 0.003, 0.5)
    return finish(x, 0.28, -4.0)


# --- Buttons ---------------------------------------------------------------------------------------


def button_yes(rng):
    """A soft click that rises: yes."""
    x = blip(0.09, lambda t: 880.0 + 440.0 * (1 - math.exp(-t / 0.012)), 0.03)
    dsp.mix(x, knock(3000, 0.001, rng, 1.0), 0.0, 0.12)
    return finish(x, 0.09, -10.0)


def button_no(rng):
    """A soft click that falls: back, close."""
    x = blip(0.11, lambda t: 400.0 + 240.0 * math.exp(-t / 0.03), 0.035)
    dsp.mix(x, knock(2200, 0.001, rng, 1.0), 0.0, 0.12)
    return finish(x, 0.11, -10.0)


EFFECTS = {
    "AddMoney": add_money,
    "AdsFinish": ads_finish,
    "BonusCoins": bonus_coins,
    "BonusShow": bonus_show,
    "BoxDrop": box_drop,
    "ButtonNo": button_no,
    "ButtonYes": button_yes,
    "Fuse": fuse,
    "LevelUp": level_up,
    "NewHamster1": new_hamster1,
    "NewHamster2": new_hamster2,
    "NewItem": new_item,
    "Offline": offline,
    "OpenBox": open_box,
    "Rate": rate,
    "ShopMoneyBuy": shop_money_buy,
}
