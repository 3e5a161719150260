#!/usr/bin/env python3
"""Whole-process replay speed: every level replay (the board, level 0, and
levels 1 to 12) played headless as CI plays them, timed from just before the
process is spawned until it has exited, so the process start, the content
loads and the scene loads all count.

Each replay runs N times, each with a fresh --data-dir; the frames come from
the game's own "ran N frames" line. x real time is frames / (wall seconds x
60). Prints one line per replay with the median wall time and the median
processor time (user and system: the steadier figure on a busy machine),
then the slowest.

    python3 bench/start/replay-speed.py [--runs 5] [--binary build/release/grendivar] [--goal 300]
                                        [--data-parent DIR]

A replay that completes its level saves the progress twice (the fresh
record when the game starts, the level's result), each with two syncs to
the disk, and the process waits for the last before it exits; the data
folders are made in the system's temporary folder unless --data-parent
names another (/dev/shm, a memory file system, leaves the disk out).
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

RAN = re.compile(r"grendivar: ran (\d+) frames")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def one_run(binary, level, replay, parent=None):
    data = tempfile.mkdtemp(prefix="grendivar-replay-", dir=parent)
    try:
        args = [binary, "--headless", "--level", str(level), "--replay", replay, "--data-dir", data]
        with tempfile.TemporaryFile("w+") as err:
            began = time.monotonic()
            child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=err, text=True)
            _, status, usage = os.wait4(child.pid, 0)
            wall = time.monotonic() - began
            err.seek(0)
            log = err.read()
    finally:
        shutil.rmtree(data, ignore_errors=True)
    code = os.waitstatus_to_exitcode(status)
    ran = RAN.search(log)
    if code != 0 or not ran:
        raise SystemExit(f"replay-speed: level {level} failed (exit {code}): {log[-400:]}")
    return int(ran.group(1)), wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "grendivar"))
    parser.add_argument("--goal", type=float, default=300, help="x real time every replay should reach")
    parser.add_argument("--data-parent", default=None,
                        help="the folder the runs' data folders are made in (default: the system's temporary folder)")
    args = parser.parse_args()
    replays = os.path.join(ROOT, "content", "replays")
    print(f"{'level':>5} {'frames':>7} {'wall ms':>8} {'x real time':>12} {'cpu ms':>7} {'x by cpu':>9}")
    worst = None
    for level in range(0, 13):
        replay = os.path.join(replays, f"level-{level}.replay")
        if not os.path.exists(replay):
            continue
        runs = [one_run(args.binary, level, replay, args.data_parent) for _ in range(args.runs)]
        frames = runs[0][0]
        wall = statistics.median(w for _, w, _ in runs)
        cpu = statistics.median(c for _, _, c in runs)
        speed = frames / (wall * 60)
        mark = "" if speed >= args.goal else f"  (under {args.goal:g})"
        print(f"{level:>5} {frames:>7} {wall * 1e3:>8.1f} {speed:>12.0f} {cpu * 1e3:>7.1f} {frames / (cpu * 60):>9.0f}{mark}")
        sys.stdout.flush()
        if worst is None or speed < worst[1]:
            worst = (level, speed)
    if worst:
        print(f"slowest: level {worst[0]} at {worst[1]:.0f} x real time (goal {args.goal:g})")


if __name__ == "__main__":
    main()
