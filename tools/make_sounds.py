#!/usr/bin/env python3
"""Writes every sound of the game: effects and voices as WAV, the two music loops as MP3.

    python3 tools/make_sounds.py                 # everything, into assets/Music
    python3 tools/make_sounds.py AddMoney Common # only these
    python3 tools/make_sounds.py --list

Synthesis uses the standard library only; the music is encoded with the `lame` command. The
output is the same on every run. Each file is checked after it is written: its length, that it
starts and ends at zero, and for the music that the decoded loop has exactly its length and joins
its end to its start without a step.
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from soundgen import dsp, effects, music, voices, wavfile  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "assets" / "Music"

# Joint stereo at 96 kbit/s keeps a half-minute loop near 400 KB. The rate is pinned: at this
# bitrate lame would otherwise drop to 32 kHz and the device would have to resample. lame writes
# its encoder delay and padding into the file's info frame, and the decoder behind SDL_mixer
# (mpg123) drops them, so the loop plays back at exactly its length.
LAME = ["lame", "--quiet", "--noreplaygain", "-m", "j", "-b", "96", "--resample", "44.1", "-q",
        "2"]

LOOPS = {"Common": music.COMMON, "SpeedUp": music.SPEED_UP}


def check_ends(name, channels):
    for c in channels:
        if abs(c[0]) > 1e-3 or abs(c[-1]) > 1e-3:
            raise SystemExit(f"{name}: does not start and end at zero")


def write_effect(name, make, folder):
    x = make(dsp.rng_for(name))
    check_ends(name, [x])
    seconds = len(x) / dsp.RATE
    if not 0.05 <= seconds <= 2.0:
        raise SystemExit(f"{name}: {seconds:.2f} s is not the length of a short effect")
    path = folder / f"{name}.wav"
    wavfile.write(path, [x])
    print(f"{shown(path)}: {seconds:.3f} s, peak {dsp.db(dsp.peak(x)):.1f} dBFS")


def shown(path):
    try:
        return path.resolve().relative_to(ROOT)
    except ValueError:
        return path


def seam_step(channels):
    """How much larger the jump from the last sample to the first is than the loop's usual
    sample-to-sample jump (its 99.9th percentile); a click shows as a ratio well above 1."""
    worst = 0.0
    for c in channels:
        steps = sorted(abs(b - a) for a, b in zip(c, c[1:]))
        typical = steps[int(len(steps) * 0.999)]
        worst = max(worst, abs(c[0] - c[-1]) / typical)
    return worst


def write_loop(name, style, folder):
    if shutil.which("lame") is None:
        raise SystemExit("the music needs the lame encoder: apt-get install lame")
    left, right = music.render(style)
    n = len(left)
    path = folder / f"{name}.mp3"
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "loop.wav"
        back = pathlib.Path(tmp) / "back.wav"
        wavfile.write(wav, [left, right])
        subprocess.run(LAME + [str(wav), str(path)], check=True)
        subprocess.run(["lame", "--quiet", "--decode", str(path), str(back)], check=True)
        rate, decoded = wavfile.read(back)
    if rate != dsp.RATE or len(decoded[0]) != n:
        raise SystemExit(f"{name}: decodes to {len(decoded[0])} samples at {rate} Hz, "
                         f"not the loop's {n} at {dsp.RATE}")
    step = seam_step(decoded)
    if step > 1.0:
        raise SystemExit(f"{name}: the loop's end jumps to its start ({step:.2f}x a usual step)")
    kb = path.stat().st_size / 1024
    print(f"{shown(path)}: {n} samples = {n / dsp.RATE:.4f} s at {style.bpm} BPM, "
          f"{kb:.0f} KB, seam step {step:.2f}x a usual one")


def main():
    everything = {**effects.EFFECTS, **voices.VOICES, **LOOPS}
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("names", nargs="*", help="sounds to write (default: all)")
    p.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT,
                   help="the Music folder (Sound/ and BGM/ go below it)")
    p.add_argument("--list", action="store_true", help="list the sounds and stop")
    args = p.parse_args()
    if args.list:
        print("\n".join(everything))
        return
    unknown = [n for n in args.names if n not in everything]
    if unknown:
        p.error("unknown sound: " + ", ".join(unknown))
    wanted = args.names or list(everything)
    sound_dir = args.out / "Sound"
    bgm_dir = args.out / "BGM"
    sound_dir.mkdir(parents=True, exist_ok=True)
    bgm_dir.mkdir(parents=True, exist_ok=True)
    for name in wanted:
        if name in LOOPS:
            write_loop(name, LOOPS[name], bgm_dir)
        else:
            make = effects.EFFECTS.get(name) or voices.VOICES[name]
            write_effect(name, make, sound_dir)


if __name__ == "__main__":
    main()
