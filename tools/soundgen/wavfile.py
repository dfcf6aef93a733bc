"""Writing 16-bit PCM WAV files with the standard library."""

import struct
import wave

from . import dsp


def _pcm(x):
    return [max(-32767, min(32767, int(round(v * 32767)))) for v in x]


def write(path, channels, rate=dsp.RATE):
    """channels: one list of samples per channel, all the same length, within -1..1."""
    frames = len(channels[0])
    assert all(len(c) == frames for c in channels)
    data = [_pcm(c) for c in channels]
    interleaved = [data[c][i] for i in range(frames) for c in range(len(channels))]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(interleaved), *interleaved))


def read(path):
    """(rate, channels as lists of floats) of a 16-bit PCM WAV file."""
    with wave.open(str(path), "rb") as w:
        assert w.getsampwidth() == 2, "16-bit PCM expected"
        nch, rate, frames = w.getnchannels(), w.getframerate(), w.getnframes()
        raw = struct.unpack("<%dh" % (frames * nch), w.readframes(frames))
    return rate, [[v / 32767 for v in raw[c::nch]] for c in range(nch)]
