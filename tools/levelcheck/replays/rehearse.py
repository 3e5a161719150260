#!/usr/bin/env python3
"""Rehearses a play script headless before it is played for real.

    tools/levelcheck/replays/rehearse.py LEVEL [--shot SECONDS]... [--game BIN]

Turns the play script `level-LEVEL.play` into the input a player pressing
those keys at exactly those times would give (1/60 s frames from the first
frame), runs the level headless with it and prints how the level ended;
`--shot` writes what the screen shows at that moment to
build/rehearse/level-LEVEL-<seconds>.png. The rehearsal is only for
adjusting the script: the replay kept in content/replays is recorded by
playing the script in a window (play.py).
"""
import argparse
import os
import subprocess
import sys
import tempfile

from play import BUTTONS, HERE, ROOT, SIZE, read_script


def rehearsal(level, steps):
    lines = ["grendivar-replay 1", "level %d" % level, "seed 20260101", "screen %d %d" % SIZE, "mouse-as-touch 0"]
    frames = {}
    end = None

    def at(f, token):
        frames.setdefault(f, []).append(token)

    for t, action, what, n in steps:
        f = int(round(t * 60))
        if action == "down":
            at(f, "k+" + what)
        elif action == "up":
            at(f, "k-" + what)
        elif action == "tap":
            at(f, "k+" + what)
            at(f + 3, "k-" + what)
        elif action == "click":
            fx, fy = BUTTONS[what]
            # The game's screen points start at the bottom left.
            at(f, "m %d %d b+0" % (int(fx * SIZE[0]), int((1 - fy) * SIZE[1])))
            at(f + 3, "b-0")
        elif action == "end":
            end = f
    last = max(frames) if frames else 0
    for f in sorted(frames):
        lines.append("%d %s" % (f, " ".join(frames[f])))
    lines.append("end %d" % max(end or 0, last + 1))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("--script", default=None)
    ap.add_argument("--shot", type=float, action="append", default=[])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "grendivar"))
    ap.add_argument("--probe", action="store_true", help="print the robot's state along the way (levelprobe)")
    ap.add_argument("--every", type=int, default=15)
    ap.add_argument("--platforms", action="store_true", help="with --probe: where the moving platforms are")
    args = ap.parse_args()
    script = args.script or os.path.join(HERE, "level-%d.play" % args.level)
    text = rehearsal(args.level, read_script(script))
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "rehearsal.replay")
        with open(path, "w") as f:
            f.write(text)
        if args.probe:
            probe = os.path.join(os.path.dirname(args.game), "levelprobe")
            subprocess.run([probe, "--every", str(args.every)] + (["--platforms"] if args.platforms else [])
                           + [str(args.level), path])
        out = subprocess.run([args.game, "--headless", "--level", str(args.level), "--replay", path],
                             capture_output=True, text=True)
        result = [l for l in out.stdout.splitlines() if l.startswith("level ")]
        print("rehearse: " + (result[-1] if result else "no result: " + out.stdout[-300:] + out.stderr[-500:]))
        shots = os.path.join(ROOT, "build", "rehearse")
        os.makedirs(shots, exist_ok=True)
        for s in args.shot:
            png = os.path.join(shots, "level-%d-%g.png" % (args.level, s))
            subprocess.run([args.game, "--headless", "--level", str(args.level), "--replay", path,
                            "--frames", str(int(round(s * 60))), "--screenshot", png], capture_output=True, text=True)
            print("rehearse: " + png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
