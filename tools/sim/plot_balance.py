#!/usr/bin/env python3
"""The balance curves of docs/balance.md: runs `hamster-laps --simulate` for the four scripted
players (or reads CSV files it wrote) and draws their money, income, progress and board against
simulated time into docs/balance/*.png.

    python3 tools/sim/plot_balance.py --binary build/release/app/hamster-laps
    python3 tools/sim/plot_balance.py --csv-dir /tmp/curves     # CSVs made before, none run

Needs python3-matplotlib (scripts/setup installs it)."""

import argparse
import csv
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# Each player, the hours it is simulated for and its line's colour and style.
PLAYERS = [
    ("attentive", 8, "#1f77b4", "-"),
    ("attentive-ads", 8, "#1f77b4", "--"),
    ("casual", 72, "#d62728", "-"),
    ("casual-ads", 72, "#d62728", "--"),
]
SEED = 1


def run(binary, name, hours, folder):
    """One simulation into folder/<name>.csv; returns what it said and the seconds it took."""
    path = os.path.join(folder, name + ".csv")
    began = time.monotonic()
    done = subprocess.run([binary, "--simulate", name, "--hours", str(hours), "--csv", path,
                           "--seed", str(SEED)], check=True, stdout=subprocess.PIPE, text=True)
    return done.stdout, time.monotonic() - began


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"{path}: no rows")
    return {key: [float(r[key]) for r in rows] for key in rows[0]}


def draw(curves, out, name, title, series, log=False):
    """A figure of two panels, the attentive players' hours and the casual players' days."""
    fig, panels = plt.subplots(1, 2, figsize=(11, 4), constrained_layout=True)
    for panel, group in zip(panels, ("attentive", "casual")):
        for player, _, colour, style in PLAYERS:
            if not player.startswith(group) or player not in curves:
                continue
            c = curves[player]
            hours = [m / 60 for m in c["minutes"]]
            for key, label, shade in series:
                panel.plot(hours, c[key], style, color=colour, alpha=shade, linewidth=1.2,
                           label=f"{player}: {label}" if len(series) > 1 else player)
        panel.set_xlabel("simulated hours")
        panel.set_title(f"{group} players")
        if log:
            panel.set_yscale("log")
        panel.grid(True, alpha=0.3)
        panel.legend(fontsize=8)
    fig.suptitle(title)
    path = os.path.join(out, name + ".png")
    fig.savefig(path, dpi=90)
    plt.close(fig)
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--binary", help="the game to simulate with (a Release build)")
    source.add_argument("--csv-dir", help="a folder holding <player>.csv for each player")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                      "docs", "balance"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    with tempfile.TemporaryDirectory() as scratch:
        folder = args.csv_dir or scratch
        if args.binary:
            # One simulation per core, each on one.
            with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
                jobs = {name: pool.submit(run, args.binary, name, hours, folder)
                        for name, hours, _, _ in PLAYERS}
                for name, hours, _, _ in PLAYERS:
                    said, took = jobs[name].result()
                    print(f"{name}: {hours} h simulated in {took:.1f} s\n{said}", end="")
        curves = {name: read(os.path.join(folder, name + ".csv")) for name, *_ in PLAYERS
                  if os.path.exists(os.path.join(folder, name + ".csv"))}
        if not curves:
            sys.exit(f"no <player>.csv in {folder}")

    draw(curves, args.out, "money", "Money", [("money", "money", 1)], log=True)
    draw(curves, args.out, "income", "Income per second", [("income_per_s", "income", 1)],
         log=True)
    draw(curves, args.out, "progress", "Player level and best hamster level",
         [("level", "level", 1), ("best_kind", "best hamster", 0.5)])
    draw(curves, args.out, "board", "Board places, runners and adverts watched",
         [("places", "places", 1), ("runners", "runners", 0.6), ("adverts", "adverts", 0.3)])


if __name__ == "__main__":
    main()
