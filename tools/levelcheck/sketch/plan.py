"""Turns a level's plan notes (segments.py) into a play script (the format of
tools/levelcheck/replays/play.py): the keys a player who knows the level
presses, and when. Hold D to run at 5 tiles a second and K to attack all
the way; jump, stop, wait and bomb where the notes say.
"""

SPEED = 5.0
WARN = True  # print plan warnings (fit.py turns them off)
START = 2.6          # the first frame the robot can move (after the level's banner)
PLATFORMS_START = 0.05  # moving platforms start with the stage, before the banner


def dock_times(c0, c1, speed, wait):
    """Yields (arrive, leave) of each rest at c0 after the first leg out and back."""
    leg = abs(c1 - c0) / speed
    period = 2 * (leg + wait)
    k = 1
    while True:
        leave = PLATFORMS_START + k * period
        yield leave - wait, leave, leg
        k += 1


def script(L, start_x, lags=None, checkpoints=None):
    """The play script; `lags` (note index -> seconds) delays notes where the
    robot was found behind the plan (fit.py), `checkpoints` gets (index, t, x)
    of every note where the robot is expected to be running."""
    lags = lags or {}
    lines = []

    def emit(t, what):
        lines.append((round(t, 3), what))

    t, x, jumps = START, start_x, 0
    last_jump = -10.0
    emit(t, "down d")
    emit(t, "down k")
    for index, note in enumerate(sorted(L.plan, key=lambda n: n[1])):
        kind, at = note[0], note[1]
        if at > x:
            t += (at - x) / SPEED
            x = at
        t += lags.get(index, 0.0)
        if checkpoints is not None and kind not in ("air", "spring"):
            checkpoints.append((index, t, x))
        if kind == "air":
            continue
        if kind == "jump":
            if WARN and t - last_jump < 0.8:
                print("plan: level %s: a jump at x=%.1f comes %.2f s after the last one (still in the air)"
                      % (getattr(L, "number", "?"), at, t - last_jump))
            last_jump = t
            emit(t, "tap j")
            jumps += 1
            t += 0.02
            x += 0.02 * SPEED
        elif kind == "stop":
            emit(t, "up d")
            t += note[2]
            emit(t, "down d")
        elif kind == "spring":
            emit(t, "up d")
            t += 0.55
            emit(t, "down d")
            x = at + 0.3  # the spring puts the robot on its base
        elif kind == "parity":
            phase_after_next = 1 if (jumps + 1) % 2 == 0 else 2
            if phase_after_next != note[2]:
                emit(t, "tap j")  # one more jump on the way flips the platforms
                last_jump = t
                jumps += 1
                t += 1.0
                x += 1.0 * SPEED
        elif kind == "bomb":
            emit(t - 0.45, "up k")
            emit(t, "up d")
            emit(t + 0.05, "click bomb")
            t += 0.9
            emit(t, "down k")
            emit(t, "down d")
        elif kind == "platform":
            c0, c1, speed, wait = note[2:6]
            emit(t, "up d")
            for arrive, leave, leg in dock_times(c0, c1, speed, wait):
                if arrive >= t - 0.05 or (t <= leave - 0.35):
                    break
            on = max(t, arrive + 0.02)
            emit(on, "down d")
            emit(on + (c0 - x) / SPEED, "up d")
            t = leave + leg + 0.05
            # Jump off at the far end: walking off where the platform meets
            # the ground can catch on the seam.
            emit(t, "down d")
            emit(t, "tap j")
            jumps += 1
            last_jump = t
            x = c1
    last = lines[-1][0]
    emit(last + 25, "end")
    lines.sort(key=lambda l: l[0])
    return "".join("%.3f %s\n" % l for l in lines)
