"""Level segments: each lays out a piece of ground and its objects at the
level's current x, and notes in `L.plan` how a player who knows the level
gets through it (plan.py turns the notes into a play script).

Plan notes, x in world units (the robot's feet):
  ("jump", x)                    jump when the robot is at x
  ("stop", x, seconds)           stand still at x for a while
  ("platform", x, c0, c1, s, w)  wait at x for the platform shuttling
                                 between centres c0 and c1, ride it across
  ("bomb", x)                    stop at x and throw a bomb ahead
  ("parity", x, phase)           from x on, the next jump must leave the
                                 switch platforms in `phase`
  ("spring", x)                  a spring here: stop running while it throws
                                 the robot up, then steer on
  ("air", x)                     the robot is in the air here without a jump
                                 (off a shelf, off a spring): no jump close after
"""


AIR = 4.2  # tiles the robot covers running from one jump to the moment it can jump again


def ready(L, offset):
    """Pads with flat ground so that a jump at L.x + offset comes after the robot has landed."""
    jumps = [n[1] for n in L.plan if n[0] in ("jump", "air")]
    if jumps and L.x + offset < max(jumps) + AIR:
        pad = int(max(jumps) + AIR - (L.x + offset)) + 1
        L.flat(pad)


def up(L, dh):
    """The ground steps up by dh (1 or 2) here: jump just before."""
    ready(L, -(1.5 if dh == 1 else 1.7))
    L.plan.append(("jump", L.x - (1.5 if dh == 1 else 1.7)))
    L.g += dh


def down(L, dh):
    L.plan.append(("air", L.x + 0.2))  # stepping down is a short fall
    L.g -= dh


def run(L, n, gold=(), high=()):
    """Flat ground; `gold` on the floor, `high` two tiles up (a jump takes it)."""
    if high:
        ready(L, min(high) - 0.7)
    x0 = L.x
    L.flat(n, gold=gold, high_gold=high)
    for i in high:
        L.plan.append(("jump", x0 + i - 0.7))


def gap(L, n, gold=True):
    ready(L, -0.7)
    L.plan.append(("jump", L.x - 0.7))
    L.gap(n, gold_arc=gold)


def ledge(L, n, gold=True, lead=2):
    """Flat ground with a one-tile shelf two tiles up and gold on it."""
    ready(L, lead - 1.2)
    x0 = L.x
    L.flat(n)
    a, b = x0 + lead, x0 + n - 2
    L.ledge(a, b, L.surf() - 1)
    if gold:
        for c in range(a + 1, b + 1, 2):
            L.gold(c, L.surf() - 2)
    L.plan.append(("jump", a - 1.2))
    L.plan.append(("air", b + 1.0))  # stepping off the shelf's end


def calm(L):
    """Sections played a second time carry no enemies: the level gets longer,
    not deadlier (the robot has five hit points for the whole level)."""
    return getattr(L, "rep", 0) > 0


def arena(L, n, walkers, gold=(), kind="Enemy1"):
    """Flat ground fenced by enemy walls, walkers inside: (offset, dir, kind)."""
    if calm(L):
        return run(L, n, gold=gold)
    x0 = L.x
    L.flat(n, gold=gold)
    L.wall(x0, L.surf())
    L.wall(x0 + n - 1, L.surf())
    for off, d, k in walkers:
        L.walker(x0 + off, L.surf(), k or kind, d)
    if any(d > 0 for _, d, _ in walkers):
        # A walker walking away comes back from the far wall.
        L.plan.append(("stop", x0 + 2, 1.5))
    elif getattr(L, "arena_wait", 0):
        # Let the walker come into the boomerang's reach rather than run into it.
        L.plan.append(("stop", x0 + 1, L.arena_wait))


def spawn_run(L, n, enemy, d=-1, gold=()):
    """Flat ground with a spawn point whose edges fence its walker in."""
    if calm(L):
        return run(L, n, gold=gold)
    x0 = L.x
    L.flat(n, gold=gold)
    L.spawn(x0 + n // 2 + 1, L.surf(), enemy, x0 + 1, x0 + n - 2, d)
    if d > 0 or enemy == "id10":
        L.plan.append(("stop", x0 + 1, 1.5))


def pit_moving(L, n, speed=1.5, gold=True):
    """A gap crossed on a moving platform level with the floor."""
    x0 = L.x
    # The platform's top a little below the floor: the robot steps down onto
    # it (stepping up onto an edge at the very same height can catch).
    cy = L.H - L.g + 0.22 + 0.05
    L.gap(n)
    L.moving(x0 + 1, cy, x0 + n - 1, cy, speed=speed)
    if gold:
        L.gold(x0 + n // 2, L.surf())  # the rider goes through it
    L.plan.append(("platform", x0 - 0.3, x0 + 1, x0 + n - 1, speed, 0.5))
    L.plan.append(("air", x0 + n - 1 + 0.1))  # the jump off the platform's far end


def switch_bridge(L, gaps, first=2, gold=True):
    """Switch platforms over a pit, alternating phase; the first is solid in `first`."""
    ready(L, -6)
    L.plan.append(("parity", L.x - 6, first))
    phase = first
    r = L.surf() + 1
    for i, gw in enumerate(gaps):
        L.plan.append(("jump", L.x - (0.7 if i == 0 else 0.5)))
        if gold and i < len(gaps) - 1:
            L.gold(L.x + gw // 2, r - 3)  # in the arc of the jump
        L.gap(gw)
        if i == len(gaps) - 1:
            break
        L.switch(L.x, r, phase)
        L.no_deco.update((L.x, L.x + 1))
        L.x += 2
        phase = 3 - phase


def nail_pit(L, n):
    ready(L, -0.7)
    L.plan.append(("jump", L.x - 0.7))
    x0 = L.x
    for i in range(n):
        L.column_ground(x0 + i, L.g - 1)
        L.nails(x0 + i, L.surf(L.g - 1))
    L.x += n


def lava_pit(L, n, depth=2):
    ready(L, -0.7)
    L.plan.append(("jump", L.x - 0.7))
    x0 = L.x
    for i in range(n):
        L.column_ground(x0 + i, L.g - depth)
        L.lava(x0 + i, L.surf(L.g - depth))
        L.no_deco.add(x0 + i)
    L.x += n


def spring_up(L, rise, n, gold=()):
    """A spring; a cliff `rise` tiles higher starts two tiles on."""
    ready(L, 1.0)
    L.flat(3)
    L.spring(L.x - 2, L.surf())
    # Let go of the run while the spring throws the robot up, then steer
    # onto the cliff; no jump for over a second.
    L.plan.append(("spring", L.x - 1.5 - 0.3))
    L.plan.append(("air", L.x - 1.5 + 3.0))
    L.g += rise
    L.flat(n, gold=gold)


def drop(L, bombs):
    """Falling bombs hanging over flat ground: trigger each, step back, let it burst."""
    x0 = L.x
    n = 4 * len(bombs) + 3
    L.flat(n)
    for i in range(len(bombs)):
        xb = x0 + 3 + 4 * i
        L.fallbomb(xb, L.surf() - 5)
        L.plan.append(("stop", xb + 0.5 - 1.4, 1.0))


def brick_wall(L, height=4, packet=True):
    x0 = L.x
    L.flat(7)
    if packet:
        L.bombs(x0 + 1, L.surf())
    for r in range(L.surf() - height + 1, L.surf() + 1):
        L.brick(x0 + 5, r)
    L.plan.append(("bomb", x0 + 5 - 1.5))


def brick_hut(L, packet=True):
    """Gold in a hut of bricks: bomb in, bomb out."""
    x0 = L.x
    L.flat(11)
    if packet:
        L.bombs(x0 + 1, L.surf())
    for r in range(L.surf() - 2, L.surf() + 1):
        L.brick(x0 + 4, r)
        L.brick(x0 + 9, r)
    for c in range(x0 + 4, x0 + 10):
        L.brick(c, L.surf() - 3)
    for c in range(x0 + 5, x0 + 9):
        L.gold(c, L.surf())
    L.plan.append(("bomb", x0 + 4 - 1.5))
    L.plan.append(("bomb", x0 + 9 - 1.5))


def gunner_post(L, n=9, gold=(), bump=False):
    """A gunner facing the robot on flat ground, a bomb packet before it:
    run up close and bomb it (seven hits would do too, under fire). With
    `bump`, a one-tile rise before the gunner stops its bullets: jump it."""
    if calm(L):
        return run(L, n, gold=gold)
    if bump:
        n = max(n, 10)
    x0 = L.x
    L.flat(n, gold=gold)
    L.bombs(x0 + 1, L.surf())
    xg = x0 + n - 2
    L.gunner(xg, L.surf(), -1)
    if bump:
        L.fill(xg - 4, xg - 4, L.surf(), L.surf())
        L.plan.append(("jump", xg - 4 - 1.5))
    L.plan.append(("bomb", xg + 0.5 - 1.1))


def nail_trench(L, n=12, gold=()):
    """A nail ball rolling to and fro in a trench one tile deep: nothing
    hurts it, so jump the trench."""
    x0 = L.x
    L.flat(n, gold=gold)
    a = x0 + n // 2 - 1
    for c in range(a, a + 3):
        L.fill(c, c, L.surf() + 1, L.surf() + 1, 0)
    L.spawn(a + 1, L.surf() + 1, "id10", a, a + 2, -1)
    L.plan.append(("jump", a - 0.7))
