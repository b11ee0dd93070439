#!/usr/bin/env python3
"""Regenerates the opponent tables of docs/opponents.md.

Runs `darts-tool simulate` for every rule set and difficulty at each player
spread and prints the tables as Markdown. The same seed always gives the
same tables.

    scripts/opponent_tables.py [--tool build/app/darts-tool] [--spreads 8 20]
                               [--matches 1000] [--seed 42] [--jobs 4] [--versus]

With --versus it prints instead how often each difficulty beats each other
one: the computer of one difficulty on the human's side (thrown without
spread, so its darts go where its aim puts them), always throwing first.
"""

import argparse
import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

MODES = [("301", "301"), ("501", "501"), ("countup", "Count Up"), ("cricket", "Cricket"),
         ("aroundtheclock", "Around the Clock")]
DIFFICULTIES = ["easy", "normal", "hard"]
ROUNDS_SHOWN = 8


def simulate(tool, mode, difficulty, spread, matches, seed, player_as=None):
    command = [tool, "simulate", "--mode", mode, "--difficulty", difficulty, "--matches", str(matches),
               "--seed", str(seed), "--player-spread", str(spread)]
    if player_as:
        command += ["--player-as", player_as]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command), run.stderr.strip()))
    return json.loads(run.stdout)


def percent(part, whole):
    return "%.1f %%" % (100.0 * part / whole) if whole else "-"


def by_round(answer, digits):
    rounds = answer["computerByRound"][:ROUNDS_SHOWN]
    return " ".join(("%." + str(digits) + "f") % value for value in rounds)


def checkout(side):
    # Too few darts at a double say nothing about a rate.
    if side["checkoutDarts"] < 50:
        return "(%d darts at a double)" % side["checkoutDarts"]
    return "%.1f %% (%d darts)" % (side["checkoutRate"], side["checkoutDarts"])


def x01_table(rows):
    lines = ["| Rule set | Difficulty | Computer average | First nine | Checkout rate | 180s | Player average | "
             "Player checkout rate | Player wins | Computer average by round |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for mode, name, difficulty, answer in rows:
        if mode not in ("301", "501"):
            continue
        c, p = answer["computer"], answer["player"]
        lines.append("| %s | %s | %.1f | %.1f | %s | %d | %.1f | %s | %s | %s |" % (
            name, difficulty.capitalize(), c["threeDartAverage"], c["firstNineAverage"], checkout(c),
            c["visits180"], p["threeDartAverage"], checkout(p), percent(answer["playerWins"], answer["matches"]),
            by_round(answer, 0)))
    return lines


def other_table(rows, mode, title, figure, digits, player_figure):
    lines = ["| %s | Difficulty | Computer %s | Player %s | Player wins | Computer by round |" % (
        title, figure, figure), "|---|---|---|---|---|---|"]
    for row_mode, name, difficulty, answer in rows:
        if row_mode != mode:
            continue
        c, p = answer["computer"], answer["player"]
        lines.append("| %s | %s | %s | %s | %s | %s |" % (
            name, difficulty.capitalize(), player_figure(c), player_figure(p),
            percent(answer["playerWins"], answer["matches"]), by_round(answer, digits)))
    return lines


def clock_figure(side):
    # Darts a whole round of 21 targets takes at the side's rate of hits.
    rate = side["dartsPerTarget"]
    return "%.2f darts a target, %.0f to finish" % (rate, 21 * rate) if rate else "-"


def versus_table(tool, matches, seed, jobs):
    cells = [(mode, name, first, second) for mode, name in MODES for first in DIFFICULTIES
             for second in DIFFICULTIES]
    with ThreadPoolExecutor(jobs) as pool:
        answers = list(pool.map(lambda cell: simulate(tool, cell[0], cell[3], 0, matches, seed, cell[2]), cells))
    lines = ["| Rule set | First to throw | wins against Easy | against Normal | against Hard |",
             "|---|---|---|---|---|"]
    for mode, name in MODES:
        for first in DIFFICULTIES:
            wins = [percent(answer["playerWins"], answer["matches"])
                    for (m, _, f, _), answer in zip(cells, answers) if m == mode and f == first]
            lines.append("| %s | %s | %s |" % (name, first.capitalize(), " | ".join(wins)))
    print("### Difficulty against difficulty, %d matches a cell, seed %d\n" % (matches, seed))
    print("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default="build/app/darts-tool")
    parser.add_argument("--spreads", type=float, nargs="+", default=[8, 20])
    parser.add_argument("--matches", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=42)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--versus", action="store_true")
    args = parser.parse_args()
    if args.versus:
        versus_table(args.tool, args.matches, args.seed, args.jobs)
        return

    cells = [(spread, mode, name, difficulty) for spread in args.spreads for mode, name in MODES
             for difficulty in DIFFICULTIES]
    with ThreadPoolExecutor(args.jobs) as pool:
        answers = list(pool.map(lambda cell: simulate(args.tool, cell[1], cell[3], cell[0], args.matches,
                                                      args.seed), cells))

    for spread in args.spreads:
        rows = [(mode, name, difficulty, answer) for (s, mode, name, difficulty), answer in zip(cells, answers)
                if s == spread]
        print("### Player spread %g mm, %d matches a cell, seed %d\n" % (spread, args.matches, args.seed))
        print("\n".join(x01_table(rows)) + "\n")
        print("\n".join(other_table(rows, "countup", "Rule set", "points per round", 0,
                                    lambda side: "%.1f" % side["pointsPerRound"])) + "\n")
        print("\n".join(other_table(rows, "cricket", "Rule set", "marks per round", 2,
                                    lambda side: "%.2f" % side["marksPerRound"])) + "\n")
        print("\n".join(other_table(rows, "aroundtheclock", "Rule set", "pace", 2, clock_figure)) + "\n")


if __name__ == "__main__":
    main()
