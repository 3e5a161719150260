#!/usr/bin/env python3
"""Window start: how long after the game is started its first frame, and its
first frame of the title, are presented, under a virtual X display.

Starts one Xvfb, then runs the game N times in a window (--no-sound, a fresh
data folder each run, --log-level info) and reads the two lines the window
run logs after presenting ("first frame presented ..." and "title presented
...", and "the title's frame took ..."). Two clocks per line: "spawn", from just before the process is spawned
to the moment the line arrives here, and "own", the milliseconds the game
prints itself (from its statics being set up, so without exec and the
dynamic loader). The title's frame is the time from the present before it
(the splash's last) to its own: the hitch a player would see. Prints every
run, then the medians.

    python3 bench/start/window-start.py [--runs 15] [--binary build/release/grendivar] [-- extra game args]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(r"grendivar: (first frame|title) presented ([0-9.]+) ms after start \(scene (\S+)\)")
TOOK = re.compile(r"grendivar: the title's frame took ([0-9.]+) ms")


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise SystemExit("window-start: no free X display number")


def one_run(binary, display, extra):
    data = tempfile.mkdtemp(prefix="grendivar-start-")
    try:
        env = dict(os.environ, DISPLAY=f":{display}", SDL_AUDIODRIVER="dummy")
        args = [binary, "--log-level", "info", "--no-sound", "--data-dir", data, "--frames", "240"] + extra
        began = time.monotonic()
        p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, bufsize=1)
        got = {}
        for line in p.stderr:
            t = TOOK.search(line)
            if t:
                got["took"] = float(t.group(1))
                break
            m = LINE.search(line)
            if m:
                got[m.group(1)] = ((time.monotonic() - began) * 1000.0, float(m.group(2)), m.group(3))
        p.kill()
        p.wait()
        return got
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--binary", default="build/release/grendivar")
    ap.add_argument("extra", nargs="*")
    a = ap.parse_args()
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.05)
        one_run(a.binary, display, a.extra)  # warm the file cache; not counted
        rows = []
        for i in range(a.runs):
            got = one_run(a.binary, display, a.extra)
            if "first frame" not in got or "title" not in got:
                print(f"run {i + 1}: the game did not report both frames: {got}", file=sys.stderr)
                return 1
            rows.append(got)
            f, t = got["first frame"], got["title"]
            took = f"  title's frame {got['took']:6.1f} ms" if "took" in got else ""
            print(f"run {i + 1:2}: first frame {f[0]:7.1f} ms (own {f[1]:7.1f}, scene {f[2]})  "
                  f"title {t[0]:7.1f} ms (own {t[1]:7.1f}){took}")

        def med(key, k):
            return statistics.median(r[key][k] for r in rows)

        took = [r["took"] for r in rows if "took" in r]
        took = f", the title's frame {statistics.median(took):.1f} ms" if took else ""
        print(f"median of {a.runs}: first frame {med('first frame', 0):.1f} ms (own {med('first frame', 1):.1f}), "
              f"title {med('title', 0):.1f} ms (own {med('title', 1):.1f}){took}")
        return 0
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
