#!/usr/bin/env python3
"""A careless player for the game: random taps, swipes, back keys, resizes and
focus changes sent with xdotool to `darts` on a virtual X display.

The actions come from the seed alone (not from what the screen shows), so the
same seed sends the same actions; each is written to OUT/actions.jsonl and
`--replay OUT/actions.jsonl --from A --to B` sends a stretch of them again.
The game's stderr goes to OUT/game-<n>.log; any line of it, and an exit the
monkey did not ask for, is reported in OUT/faults.log with the action it
followed. OUT/shots/ keeps a picture of the screen every --shot-every seconds.

  scripts/monkey.py --seed 7 --minutes 20 --game build-sanitize/app/darts --out /tmp/monkey-7
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time

SANITIZER_ENV = {
    "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0",
    "UBSAN_OPTIONS": "print_stacktrace=1",
    # No sound card on a virtual display: SDL's null device still runs the mixer.
    "SDL_AUDIODRIVER": "dummy",
}

# Window sizes a player's device or desktop can give: phones both ways,
# tablets, a sliver, a postage stamp and one larger than the screen.
SIZES = [(540, 960), (960, 540), (720, 1280), (1280, 720), (1080, 1920), (1200, 1600), (450, 1000),
         (320, 240), (100, 180), (40, 40), (16, 16), (1, 1), (2400, 2400), (1280, 2000), (4000, 300)]


def run(*args):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout


class Game:
    """One run of the game at a time, its stderr copied to a log and read for faults."""

    def __init__(self, args, out):
        self.args = args
        self.out = out
        self.proc = None
        self.window = None
        self.runs = 0
        self.action = 0
        self.faults = open(os.path.join(out, "faults.log"), "a", buffering=1)
        self.lock = threading.Lock()

    def fault(self, text):
        with self.lock:
            line = "%s action %d run %d: %s" % (time.strftime("%H:%M:%S"), self.action, self.runs, text)
            self.faults.write(line + "\n")
            print(line, file=sys.stderr, flush=True)

    def top_up(self):
        os.makedirs(self.args.data_dir, exist_ok=True)
        db = sqlite3.connect(os.path.join(self.args.data_dir, "preferences.db"))
        db.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                   " WITHOUT ROWID")
        db.execute("INSERT INTO preferences(key, value) VALUES ('player_gold', ?)"
                   " ON CONFLICT(key) DO UPDATE SET value = excluded.value", (self.args.coins,))
        db.commit()
        db.close()

    def start(self):
        if self.args.coins is not None:
            self.top_up()
        self.runs += 1
        log = open(os.path.join(self.out, "game-%d.log" % self.runs), "w", buffering=1)
        env = dict(SANITIZER_ENV, **os.environ)
        env["DISPLAY"] = self.args.display
        cmd = [self.args.game, "--window", self.args.window, "--data-dir", self.args.data_dir] + self.args.game_args
        self.proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, env=env, text=True, errors="replace")
        threading.Thread(target=self.read_stderr, args=(self.proc, log), daemon=True).start()
        self.window = None
        for _ in range(200):
            ids = run("xdotool", "search", "--pid", str(self.proc.pid)).split()
            if ids:
                self.window = ids[-1]
                break
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        if not self.window:
            self.fault("no window appeared (exit %s)" % self.proc.poll())
            return False
        return True

    def read_stderr(self, proc, log):
        for line in proc.stderr:
            log.write(line)
            if line.strip() and not self.ignored(line):
                self.fault("stderr: " + line.rstrip())
        log.close()

    def ignored(self, line):
        return any(text in line for text in self.args.ignore)

    def alive(self):
        code = self.proc.poll()
        if code is None:
            return True
        time.sleep(0.5)  # let the reader catch the last lines
        self.fault("the game exited with %d" % code)
        return False

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                code = self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.fault("the game did not end within 20 s of SIGTERM")
                self.proc.kill()
                code = self.proc.wait()
            if code not in (0, -signal.SIGTERM):
                self.fault("the game ended with %d when asked to close" % code)


KINDS = ["tap", "swipe", "throw", "burst", "back", "wait", "resize", "focus", "hide", "keys", "button"]
# Careless: everything at once. Playing: mostly throws and waits, seldom the
# back key, so that matches reach their end, the result window and its retry.
PHASES = {"careless": [40, 14, 20, 5, 4, 8, 3, 2, 1, 1, 1],
          "playing": [16, 2, 45, 1, 0.3, 30, 0.5, 0.5, 0.2, 0, 0.2]}


def make_action(rng, phase):
    """One action, chosen from the seed only. Positions are fractions of the window."""
    kind = rng.choices(KINDS, weights=PHASES[phase])[0]
    point = lambda: (round(rng.random(), 4), round(rng.random(), 4))
    if kind == "tap":
        # Playing, the taps go where the game's big buttons are (PLAY, the
        # modes and difficulties, RETRY): the way into the next match.
        at = point() if phase == "careless" else (round(rng.uniform(0.3, 0.7), 4), round(rng.uniform(0.2, 0.72), 4))
        return {"do": "tap", "at": at, "hold": round(rng.choice([0, 0, 0.02, 0.1, 0.6]), 3)}
    if kind == "swipe":
        # Any length, speed and direction, from anywhere (a button included).
        swipe = {"do": "swipe", "from": point(), "to": point(), "steps": rng.randint(1, 30),
                 "time": round(rng.choice([0.01, 0.05, 0.15, 0.4, 1.0, 3.0]) * rng.random(), 3)}
        # Now and then something happens while the finger is down.
        if rng.random() < 0.3:
            swipe["meanwhile"] = rng.choice(["Escape", "resize", "focus", "hide", "right", "wheel"])
            swipe["size"] = list(rng.choice(SIZES[:7]))
        return swipe
    if kind == "throw":
        # An upward swipe from the lower half, as a player throws.
        # Half of them as a player who has got the hang of it, so that matches end.
        aimed = rng.random() < 0.5
        x = rng.uniform(0.4, 0.6) if aimed else rng.random()
        y = rng.uniform(0.8, 0.95) if aimed else 0.55 + 0.45 * rng.random()
        rise = rng.uniform(0.3, 0.55) if aimed else rng.uniform(0.05, 0.8)
        return {"do": "swipe", "from": (round(x, 4), round(y, 4)),
                "to": (round(min(1, max(0, x + rng.gauss(0, 0.02 if aimed else 0.1))), 4), round(max(0, y - rise), 4)),
                "steps": rng.randint(3, 25), "time": round(rng.uniform(0.5, 1.0) if aimed else rng.uniform(0.05, 1.2), 3),
                "meanwhile": rng.choice([None] * 12 + ["Escape", "resize", "focus", "hide", "right"]
                                        if phase == "careless" else [None]),
                "size": list(rng.choice(SIZES[:7]))}
    if kind == "burst":
        return {"do": "burst", "at": point(), "count": rng.randint(2, 25)}
    if kind == "back":
        return {"do": "key", "key": "Escape", "count": rng.choice([1, 1, 1, 2, 5])}
    if kind == "keys":
        return {"do": "key", "key": rng.choice(["Return", "space", "Up", "Down", "Home", "F11", "c"]), "count": 1}
    if kind == "button":
        # The middle and right buttons and the wheel, which a phone never sends.
        return {"do": "button", "at": point(), "button": rng.choice([2, 3, 4, 5])}
    if kind == "wait":
        return {"do": "wait", "time": round(rng.choice([0.2, 0.5, 1, 2, 4, 8]), 2)}
    if kind == "resize":
        # A size no phone has is kept a moment only: most of the playing is at a playable size.
        size = rng.choice(SIZES)
        odd = min(size) < 300 or max(size) > 2000
        return {"do": "resize", "size": list(size), "hold": round(rng.uniform(0.2, 3), 2) if odd else None,
                "then": list(rng.choice(SIZES[:7]))}
    if kind == "focus":
        return {"do": "focus", "away": round(rng.uniform(0, 3), 2)}
    return {"do": "hide", "away": round(rng.uniform(0, 2), 2)}


class Monkey:
    def __init__(self, game, args):
        self.game = game
        self.args = args
        self.size = tuple(int(v) for v in args.window.split("x"))
        self.other = None  # a window to take the focus away to
        self.signatures = []

    def xy(self, at):
        # Within the window; xdotool's --window moves are relative to it.
        return str(int(at[0] * (self.size[0] - 1))), str(int(at[1] * (self.size[1] - 1)))

    def interruption(self, what, size):
        """xdotool commands for something that happens in the middle of a swipe."""
        w = self.game.window
        if what == "Escape":
            return ["key", "--window", w, "Escape"]
        if what == "resize":
            self.size = tuple(size)
            return ["windowsize", w, str(size[0]), str(size[1]), "windowmove", w, "0", "0", "sleep", "0.1"]
        if what == "focus":
            thief = self.thief()
            return ["windowfocus", thief, "sleep", "0.2", "windowfocus", w] if thief else []
        if what == "hide":
            return ["windowunmap", w, "sleep", "0.2", "windowmap", w]
        if what == "right":
            return ["click", "3"]
        return ["click", "4", "click", "5"]

    def thief(self):
        """A window of another program, to take the keyboard focus away to."""
        if self.other is None or self.other.poll() is not None:
            self.other = subprocess.Popen(["xmessage", "-geometry", "-0-0", "focus thief"],
                                          env=dict(os.environ, DISPLAY=self.args.display),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.3)
        found = run("xdotool", "search", "--pid", str(self.other.pid)).split()
        return found[-1] if found else None

    def send(self, action):
        w = self.game.window
        do = action["do"]
        if do == "tap":
            x, y = self.xy(action["at"])
            run("xdotool", "mousemove", "--window", w, x, y, "mousedown", "1", "sleep", str(action["hold"]),
                "mouseup", "1")
        elif do == "swipe":
            x0, y0 = self.xy(action["from"])
            chain = ["xdotool", "mousemove", "--window", w, x0, y0, "mousedown", "1"]
            steps = action["steps"]
            meanwhile = action.get("meanwhile")
            for i in range(1, steps + 1):
                if meanwhile and i == (steps + 1) // 2:
                    chain += self.interruption(meanwhile, action.get("size", self.size))
                t = i / steps
                at = (action["from"][0] + (action["to"][0] - action["from"][0]) * t,
                      action["from"][1] + (action["to"][1] - action["from"][1]) * t)
                chain += ["sleep", "%.4f" % (action["time"] / steps), "mousemove", "--window", w, *self.xy(at)]
            chain += ["mouseup", "1"]
            run(*chain)
        elif do == "burst":
            x, y = self.xy(action["at"])
            run("xdotool", "mousemove", "--window", w, x, y, "click", "--repeat", str(action["count"]),
                "--delay", "1", "1")
        elif do == "button":
            x, y = self.xy(action["at"])
            run("xdotool", "mousemove", "--window", w, x, y, "click", str(action["button"]))
        elif do == "key":
            run("xdotool", "key", "--window", w, "--repeat", str(action["count"]), "--delay", "5", action["key"])
        elif do == "wait":
            time.sleep(action["time"])
        elif do == "resize":
            self.size = tuple(action["size"])
            run("xdotool", "windowsize", w, str(self.size[0]), str(self.size[1]), "windowmove", w, "0", "0")
            if action.get("hold") is not None:
                time.sleep(action["hold"])
                self.size = tuple(action["then"])
                run("xdotool", "windowsize", w, str(self.size[0]), str(self.size[1]))
        elif do == "focus":
            thief = self.thief()
            if thief:
                run("xdotool", "windowfocus", thief)
            time.sleep(action["away"])
            run("xdotool", "windowfocus", w)
        elif do == "hide":
            run("xdotool", "windowunmap", w)
            time.sleep(action["away"])
            run("xdotool", "windowmap", w, "windowfocus", w)

    def shot(self, name):
        os.makedirs(os.path.join(self.game.out, "shots"), exist_ok=True)
        path = os.path.join(self.game.out, "shots", name + ".png")
        subprocess.run(["import", "-display", self.args.display, "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The same pixels picture after picture while the monkey keeps playing:
        # a screen that may no longer answer.
        self.signatures = (self.signatures + [run("identify", "-format", "%#", path)])[-self.args.still_shots:]
        if len(self.signatures) == self.args.still_shots and len(set(self.signatures)) == 1:
            self.game.fault("the screen has not changed in %d pictures (%s)" % (self.args.still_shots, path))
        return path

    def begin_run(self):
        self.size = tuple(int(v) for v in self.args.window.split("x"))
        self.signatures = []
        if not self.game.start():
            return False
        time.sleep(self.args.settle)
        return True

    def play(self, actions):
        log = open(os.path.join(self.game.out, "actions.jsonl"), "a", buffering=1)
        if not self.begin_run():
            return 1
        last_shot = time.monotonic()
        for index, action in actions:
            self.game.action = index
            log.write(json.dumps(dict(action, n=index, run=self.game.runs)) + "\n")
            self.send(action)
            time.sleep(self.args.pause)
            if not self.game.alive():
                self.shot("exit-%05d" % index)
                if not self.begin_run():
                    return 1
            if time.monotonic() - last_shot >= self.args.shot_every:
                last_shot = time.monotonic()
                self.shot("%05d" % index)
        self.shot("end")
        self.game.stop()
        return 0


def seeded(seed, count, deadline):
    rng = random.Random(seed)
    index = 0
    phase = "careless"
    while (count is None or index < count) and time.monotonic() < deadline:
        if index % 200 == 0:
            phase = rng.choice(["careless", "playing", "playing"])
        yield index, dict(make_action(rng, phase), phase=phase)
        index += 1


def replayed(path, first, last):
    with open(path) as lines:
        for line in lines:
            action = json.loads(line)
            index = action.pop("n")
            action.pop("run", None)
            action.pop("phase", None)
            if first <= index <= last:
                yield index, action


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/app/darts")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--actions", type=int, help="stop after this many actions")
    parser.add_argument("--display", default=":64", help="an X display; started with Xvfb when none answers")
    parser.add_argument("--window", default="540x960")
    parser.add_argument("--data-dir", default="/tmp/monkey_pd")
    parser.add_argument("--coins", type=int, default=1000000, help="coins put in the profile before each start")
    parser.add_argument("--out", default="/tmp/monkey")
    parser.add_argument("--pause", type=float, default=0.05, help="seconds between actions")
    parser.add_argument("--settle", type=float, default=4, help="seconds from launch to the first action")
    parser.add_argument("--shot-every", type=float, default=30)
    parser.add_argument("--still-shots", type=int, default=6,
                        help="this many pictures in a row with the same pixels are reported")
    parser.add_argument("--ignore", action="append", default=[], help="stderr text that is no fault")
    parser.add_argument("--replay", help="an actions.jsonl to send again instead of the seed's actions")
    parser.add_argument("--from", dest="first", type=int, default=0)
    parser.add_argument("--to", dest="last", type=int, default=1 << 60)
    parser.add_argument("game_args", nargs="*", help="more options for the game (after --)")
    args = parser.parse_args()
    for tool in ("xdotool", "Xvfb", "import", "xmessage"):
        if not shutil.which(tool):
            sys.exit("monkey: %s is needed (apt-get install xdotool xvfb imagemagick x11-utils)" % tool)
    os.makedirs(args.out, exist_ok=True)

    server = None
    env = dict(os.environ, DISPLAY=args.display)
    if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x2000x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
    os.environ["DISPLAY"] = args.display

    # Stopped with SIGTERM (or SIGINT, which a background job ignores), the
    # monkey still closes the game and the X server it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
    game = Game(args, args.out)
    monkey = Monkey(game, args)
    if args.replay:
        actions = replayed(args.replay, args.first, args.last)
    else:
        actions = seeded(args.seed, args.actions, time.monotonic() + args.minutes * 60)
    with open(os.path.join(args.out, "faults.log"), "a") as faults:
        faults.write("# seed %d, %s, started %s\n" % (args.seed, args.game, time.strftime("%H:%M:%S")))
    try:
        code = monkey.play(actions)
    finally:
        game.stop()
        if monkey.other and monkey.other.poll() is None:
            monkey.other.terminate()
        if server:
            server.terminate()
    print("monkey: %d actions, %d runs, faults in %s" % (game.action + 1, game.runs,
                                                          os.path.join(args.out, "faults.log")))
    return code


if __name__ == "__main__":
    sys.exit(main())
