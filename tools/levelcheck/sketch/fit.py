"""Fits a level's play script to the game: rehearses it headless with the
robot's track printed (levelprobe), finds the first place where the robot
is behind or ahead of the plan (an enemy pushed it, a landing was late),
moves that note and everything after it by the difference, and again,
until the robot is where the plan expects it at every note.

    python3 tools/levelcheck/sketch/fit.py BUILD_DIR LEVEL...
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays"))
import levels  # noqa: E402
import plan  # noqa: E402
from plan import script, SPEED  # noqa: E402
plan.WARN = False
from play import read_script  # noqa: E402
from rehearse import rehearsal  # noqa: E402

TRACK = re.compile(r"^t=([0-9.]+) x=([-0-9.]+) y=([-0-9.]+) vx=([-0-9.]+)")


def track(build, level, text):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "fit.replay")
        with open(path, "w") as f:
            f.write(text)
        out = subprocess.run([os.path.join(build, "levelprobe"), "--every", "1", str(level), path],
                             capture_output=True, text=True).stdout
    xs = {}
    for line in out.splitlines():
        m = TRACK.match(line)
        if m:
            xs[int(round(float(m.group(1)) * 60))] = (float(m.group(2)), float(m.group(4)))
    result = [l for l in out.splitlines() if l.startswith("level ")]
    return xs, (result[-1] if result else "no result"), out


def fit(build, n, rounds=80):
    L = levels.levels[n]()
    L.number = n
    lags = {}
    for _ in range(rounds):
        checks = []
        text = script(L, L.start_x, lags, checks)
        steps = read_script_text(text)
        xs, result, out = track(build, n, rehearsal(n, steps))
        moved = False
        for index, t, x in checks:
            f = int(round(t * 60))
            if f not in xs:
                continue
            ax, vx = xs[f]
            if abs(ax - x) > 0.12:
                dt = (x - ax) / SPEED
                lags[index] = lags.get(index, 0.0) + dt
                moved = True
                break
        if not moved:
            return L, text, result, out
    return L, text, result, out


def read_script_text(text):
    with tempfile.NamedTemporaryFile("w", suffix=".play", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        return read_script(name)
    finally:
        os.unlink(name)


def main():
    build = sys.argv[1]
    plays = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays")
    for a in sys.argv[2:]:
        n = int(a)
        L, text, result, out = fit(build, n)
        with open(os.path.join(plays, "level-%d.play" % n), "w") as f:
            f.write("# Level %d: the way through as its first draft plans it (sketch/plan.py), fitted to the\n" % n)
            f.write("# game by rehearsing it (sketch/fit.py). Times in seconds from the first frame.\n")
            f.write(text)
        print("fit: level %d: %s" % (n, result))


if __name__ == "__main__":
    main()
