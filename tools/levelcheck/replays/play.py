#!/usr/bin/env python3
"""Plays a level in a real window with key presses, and records the replay.

    tools/levelcheck/replays/play.py LEVEL [--record FILE] [--shots DIR] [--game BIN]

Starts a virtual X display (Xvfb), runs the game in a window on it with
`--level LEVEL --record FILE`, and presses keys with xdotool as the play
script `level-LEVEL.play` beside this file says. The game records what it
receives, frame by frame, like any player's input; the replay is then
checked headless.

The player times its keys by the game's own frames (the game says each
frame's number with `--frame-beacon`): a step at t seconds is pressed while
frame t x 60 - 1 runs, so that the game takes it as frame t x 60 starts. On a
busy machine the game can fall behind the clock; a player watching the clock
(`--clock`, the old way) then presses too early.

A play script has one step per line, times in seconds from the game's first
frame (the player starts its clock at the game's "straight to level" line,
which comes a frame or two after the first), `#` starts a comment:

    0.0   down d        hold a key (d, a, j, k)
    2.4   up d          let it go
    3.1   tap j         press and let go at once (one jump)
    4.0   click bomb    press an on-screen button (bomb, jump, attack)
    5.0   shot name     take a screenshot DIR/name.png
    60    end           stop (the game should have finished by then)
"""
import argparse
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
SIZE = (1280, 640)
# On-screen buttons, as fractions of the window (where the stage lays them out).
BUTTONS = {"bomb": (0.906, 0.633), "attack": (0.924, 0.845), "jump": (0.8125, 0.875)}
KEYS = {"d", "a", "j", "k"}


class Keys:
    """Presses keys and the mouse on the display: through libxdo in this
    process where it is there (no program started per press, so a press
    reaches the game within a frame), else with the xdotool program."""

    def __init__(self, display, env):
        self.env = env
        self.xdo = None
        try:
            lib = ctypes.CDLL("libxdo.so.3")
            lib.xdo_new.restype = ctypes.c_void_p
            lib.xdo_new.argtypes = [ctypes.c_char_p]
            for f in (lib.xdo_send_keysequence_window_down, lib.xdo_send_keysequence_window_up):
                f.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p, ctypes.c_uint]
            lib.xdo_move_mouse.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int]
            lib.xdo_click_window.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
            lib.xdo_free.argtypes = [ctypes.c_void_p]
            handle = lib.xdo_new(display.encode())
            if handle:
                self.lib, self.xdo = lib, handle
        except OSError:
            pass

    def down(self, key):
        if self.xdo:
            self.lib.xdo_send_keysequence_window_down(self.xdo, 0, key.encode(), 0)
        else:
            subprocess.run(["xdotool", "keydown", key], env=self.env)

    def up(self, key):
        if self.xdo:
            self.lib.xdo_send_keysequence_window_up(self.xdo, 0, key.encode(), 0)
        else:
            subprocess.run(["xdotool", "keyup", key], env=self.env)

    def click(self, x, y):
        if self.xdo:
            self.lib.xdo_move_mouse(self.xdo, x, y, 0)
            self.lib.xdo_click_window(self.xdo, 0, 1)
        else:
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=self.env)

    def close(self):
        if self.xdo:
            self.lib.xdo_free(self.xdo)
            self.xdo = None


def read_script(path):
    steps = []
    with open(path) as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            try:
                t = float(parts[0])
            except ValueError:
                sys.exit("%s:%d: a step starts with its time in seconds" % (path, n))
            steps.append((t, parts[1], parts[2] if len(parts) > 2 else "", n))
    steps.sort(key=lambda s: s[0])
    return steps


def first_key_frame(path):
    """The frame of the recording's first key press."""
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].isdigit() and any(p.startswith("k+") for p in parts[1:]):
                return int(parts[0])
    return None


def check(game, level, record):
    out = subprocess.run([game, "--headless", "--level", str(level), "--replay", record],
                         capture_output=True, text=True).stdout
    lines = [l for l in out.splitlines() if l.startswith("level ")]
    return lines[-1] if lines else "no result"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("--record", default=None)
    ap.add_argument("--script", default=None)
    ap.add_argument("--shots", default=None)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "grendivar"))
    ap.add_argument("--display", default=":91")
    ap.add_argument("--offset", type=float, default=0.03,
                    help="seconds from the first frame to the game's \"straight to level\" line")
    ap.add_argument("--tries", type=int, default=3, help="play again until the replay completes with three stars")
    ap.add_argument("--clock", action="store_true", help="time the keys by the clock instead of the game's frames")
    args = ap.parse_args()
    script = args.script or os.path.join(HERE, "level-%d.play" % args.level)
    record = args.record or os.path.join(ROOT, "content", "replays", "level-%d.replay" % args.level)
    steps = read_script(script)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    planned_first = min(t for t, action, what, n in steps if action == "down") if steps else 0
    for attempt in range(args.tries):
        take(args, steps, record)
        frame = first_key_frame(record)
        result = check(args.game, args.level, record)
        print("play: take %d: %s (first key at frame %s, planned %.0f)"
              % (attempt + 1, result, frame, planned_first * 60))
        if re.match(r"level \d+ complete stars 3 ", result):
            return 0
        if frame is not None and args.clock:
            args.offset -= planned_first - frame / 60.0
    return 1


def take(args, steps, record):

    scratch = tempfile.mkdtemp(prefix="grendivar-play-")
    env = dict(os.environ, DISPLAY=args.display, HOME=scratch, SDL_AUDIODRIVER="dummy")
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "%dx%dx24" % SIZE, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        time.sleep(1.0)
        cmd = [args.game, "--level", str(args.level), "--record", record, "--size", "%dx%d" % SIZE]
        if not args.clock:
            cmd.append("--frame-beacon")
        game = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        started = threading.Event()
        finished = []
        frame = [-1]  # the frame the game runs now, by its beacon

        def reader():
            for line in game.stdout:
                if line.startswith("frame "):
                    frame[0] = int(line.split()[1])
                    continue
                sys.stdout.write("game: " + line)
                if "straight to level" in line:
                    started.set()
                if re.search(r"^level \d+ (complete|failed|unfinished)", line):
                    finished.append(line.strip())

        threading.Thread(target=reader, daemon=True).start()
        if not started.wait(60):
            sys.exit("play: the game did not start the level")
        t0 = time.monotonic() - args.offset

        def wait_for(t):
            if args.clock:
                delay = t0 + t - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
                return
            target = int(round(t * 60)) - 1
            while frame[0] < target and not finished and game.poll() is None:
                time.sleep(0.001)

        keys = Keys(args.display, env)
        held = set()
        for t, action, what, n in steps:
            wait_for(t)
            if finished:
                break
            if action == "down":
                keys.down(what)
                held.add(what)
            elif action == "up":
                keys.up(what)
                held.discard(what)
            elif action == "tap":
                keys.down(what)
                if args.clock:
                    time.sleep(0.05)
                else:
                    wait_for(t + 3 / 60.0)  # held three frames, as the rehearsal holds it
                keys.up(what)
            elif action == "click":
                fx, fy = BUTTONS[what]
                keys.click(int(fx * SIZE[0]), int(fy * SIZE[1]))
            elif action == "shot" and args.shots:
                subprocess.run(["import", "-display", args.display, "-window", "root",
                                os.path.join(args.shots, what + ".png")], env=env)
            elif action == "end":
                break
        for k in held:
            keys.up(k)
        keys.close()
        deadline = time.monotonic() + 10
        while not finished and time.monotonic() < deadline:
            time.sleep(0.1)
        print("play: " + (finished[0] if finished else "the level did not finish"))
    finally:
        if game and game.poll() is None:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
