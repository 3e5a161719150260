"""The first drafts of the twelve platform levels, as segment lists (see mapkit.py).

  python3 tools/levelcheck/sketch/levels.py [OUT_DIR [LEVEL...]]

writes content/marvokLevels/Level<n+1>.tmj for each level n. The maps are the
source of the levels: once a map has been edited in the Tiled editor, writing
it again from here throws those edits away.
"""
import os
import sys

from mapkit import Level

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "marvokLevels")
levels = {}


def level(n):
    def wrap(f):
        levels[n] = f
        return f
    return wrap


def arena(L, n, walkers, gold=(), kind="Enemy1"):
    """Flat ground of n columns fenced by enemy walls, walkers inside."""
    x0 = L.x
    L.flat(n, gold=gold)
    L.wall(x0, L.surf())
    L.wall(x0 + n - 1, L.surf())
    for i, (off, d, k) in enumerate(walkers):
        L.walker(x0 + off, L.surf(), k or kind, d)


def pit_moving(L, n, gold=True, vertical_drop=0, speed=1.5):
    """A gap of n columns crossed on a moving platform level with the floor."""
    x0 = L.x
    cy = L.H - L.g + 0.22
    L.gap(n, gold_arc=False)
    L.moving(x0 + 1, cy, x0 + n - 1, cy, speed=speed)
    if gold:
        for i in range(2, n - 2, 2):
            L.gold(x0 + i, L.surf() - 1)


def switch_bridge(L, gaps, first_phase=2, gold=True):
    """Switch platforms over a pit: gap, platform, gap, platform ..., alternating phase."""
    phase = first_phase
    r = L.surf() + 1  # platform top level with the floor
    for i, gw in enumerate(gaps):
        L.gap(gw)
        if i == len(gaps) - 1:
            break
        L.switch(L.x, r, phase)
        if gold:
            L.gold(L.x, r - 2)
        for k in range(2):
            L.no_deco.add(L.x + k)
        L.x += 2
        phase = 3 - phase


def nail_pit(L, n):
    x0 = L.x
    for i in range(n):
        L.column_ground(x0 + i, L.g - 1)
        L.nails(x0 + i, L.surf(L.g - 1))
    L.x += n


def lava_pit(L, n, depth=2):
    x0 = L.x
    for i in range(n):
        L.column_ground(x0 + i, L.g - depth)
        L.lava(x0 + i, L.surf(L.g - depth))
        L.no_deco.add(x0 + i)
    L.x += n


def spring_up(L, rise, ledge_len, gold=()):
    """Ground with a spring; a cliff `rise` tiles higher starts 2 columns on."""
    L.flat(3)
    L.spring(L.x - 2, L.surf())
    L.g += rise
    L.flat(ledge_len, gold=gold)


# --- 1. Meadow: run, jump, attack --------------------------------------------------------
@level(1)
def meadow():
    L = Level(84, 14, "", "grass", seed=11)
    L.flat(10, gold=(5, 6, 7))
    L.feet("PlayerStart", 2, L.surf())
    L.g = 4; L.flat(6, gold=(3,))
    L.g = 5; L.flat(6, high_gold=(3,))
    L.gap(2, gold_arc=True)
    L.flat(6)
    arena(L, 12, [(7, -1, None)], gold=(2, 10))
    L.g = 3; L.flat(5, gold=(2,))
    L.gap(3, gold_arc=True)
    x = L.x
    L.flat(8)
    L.ledge(x + 2, x + 5, L.surf() - 1)
    L.gold(x + 3, L.surf() - 2); L.gold(x + 4, L.surf() - 2)
    arena(L, 14, [(5, -1, None), (10, 1, None)], gold=(7,))
    L.g = 4; L.finish(8)
    return L


# --- 2. Hills: bigger steps, pits, the first moving platforms -----------------------------
@level(2)
def hills():
    L = Level(96, 15, "", "grass", seed=12)
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    L.g = 5; L.flat(5, high_gold=(2,))
    L.g = 7; L.flat(7, gold=(3, 4))
    L.gap(3, gold_arc=True)
    L.g = 6; L.flat(5)
    arena(L, 11, [(6, -1, None)], gold=(2, 9))
    pit_moving(L, 7)
    L.flat(4)
    L.g = 4; L.flat(5, gold=(2,))
    arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
    L.gap(3, gold_arc=True)
    L.g = 5; L.flat(4)
    pit_moving(L, 8, speed=2.0)
    L.flat(3)
    L.g = 3
    arena(L, 9, [(5, -1, None)], gold=(2, 3))
    L.finish(7)
    return L


# --- 3. Forest: springs up to the tree tops, a lift ---------------------------------------
@level(3)
def forest():
    L = Level(104, 18, "", "grass", seed=13)
    L.deco_sprites = ["stage/deco/bush_1", "stage/deco/bush_2", "stage/deco/bush_1", "stage/deco/grass_tuft",
                      "stage/deco/flower"]
    L.flat(10, gold=(5, 7))
    L.feet("PlayerStart", 2, L.surf())
    arena(L, 10, [(6, -1, "Enemy2")], gold=(3,))
    # A spring to a high shelf; the gold is up there.
    spring_up(L, 6, 8, gold=(2, 3, 4, 5))
    L.walker(L.x - 3, L.surf(), "Enemy1", -1)
    L.wall(L.x - 8, L.surf()); L.wall(L.x - 1, L.surf())
    L.gap(3, gold_arc=True)
    L.flat(5)
    L.g = 3
    L.flat(6, gold=(1, 2))
    # A lift: a platform going up and down beside a wall.
    x0 = L.x
    L.flat(2)
    L.g = 10
    L.flat(8, gold=(3, 4, 5))
    lift_x = x0 + 1.0
    L.moving(lift_x, L.H - 3 + 0.22, lift_x, L.H - 10 + 0.22, speed=1.8, wait=1.0, kind="UpDown")
    # Shift the cliff one column so the lift has room.
    L.fill(x0, x0 + 1, L.H - 10, L.H - 4, 0)
    arena(L, 10, [(4, 1, "Enemy2"), (7, -1, None)])
    L.g = 6; L.flat(4)
    L.g = 3; L.flat(8, gold=(2, 4, 6))
    spring_up(L, 5, 6, gold=(2, 3))
    L.g = 3
    L.gap(2)
    arena(L, 12, [(6, -1, None)], gold=(3, 9))
    L.finish(10)
    return L


# --- 4. Caves: switch platforms and nails ---------------------------------------------------
@level(4)
def caves():
    L = Level(104, 16, "cave", "stone", seed=14)
    L.deco_sprites = ["stage/deco/rock_1", "stage/deco/rock_2"]
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    nail_pit(L, 2)
    L.flat(6, gold=(3,))
    arena(L, 10, [(6, -1, None)], gold=(2,))
    # First switch bridge: land on pink (solid after one jump), then teal.
    switch_bridge(L, [2, 2, 2], first_phase=2)
    L.flat(6, gold=(3,))
    nail_pit(L, 3)
    L.flat(5)
    L.g = 5; L.flat(5, gold=(2,))
    switch_bridge(L, [2, 2, 2, 2], first_phase=2)
    L.flat(4)
    arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
    L.g = 3; L.flat(4)
    nail_pit(L, 2)
    L.flat(3, gold=(1,))
    nail_pit(L, 2)
    L.flat(6, high_gold=(2, 3))
    switch_bridge(L, [3, 2, 3], first_phase=2)
    arena(L, 10, [(6, -1, None)])
    L.finish(10, gold=(2,))
    return L


# --- 5. Lava: hot pits, falling bombs, platforms over the lava -----------------------------
@level(5)
def lava():
    L = Level(110, 15, "lava", "stone", seed=15)
    L.deco_sprites = ["stage/deco/rock_1", "stage/deco/rock_2"]
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    lava_pit(L, 3)
    L.flat(6, gold=(3,))
    L.fallbomb(L.x - 3, L.surf() - 5)
    arena(L, 10, [(6, -1, None)], gold=(2, 8))
    # A moving platform over a long lava pit.
    x0 = L.x
    cy = L.H - L.g + 0.22
    lava_pit(L, 8)
    L.moving(x0 + 1, cy, x0 + 7, cy, speed=1.8)
    L.gold(x0 + 4, L.surf() - 1)
    L.flat(5)
    L.fallbomb(L.x - 2, L.surf() - 5)
    L.g = 5; L.flat(5, gold=(2,))
    lava_pit(L, 3, depth=2)
    L.flat(4)
    arena(L, 12, [(4, 1, "Enemy2"), (9, -1, None)], gold=(6,))
    L.fallbomb(L.x - 6, L.surf() - 5)
    L.fallbomb(L.x - 3, L.surf() - 5)
    L.g = 3; L.flat(4, gold=(1, 2))
    x0 = L.x
    cy = L.H - L.g + 0.22
    lava_pit(L, 9)
    L.moving(x0 + 1, cy, x0 + 8, cy - 2, speed=1.6)
    L.gold(x0 + 3, L.surf() - 2); L.gold(x0 + 6, L.surf() - 3)
    L.g = 5; L.flat(6, gold=(3,))
    lava_pit(L, 2)
    L.flat(5)
    arena(L, 10, [(5, -1, None)], gold=(2, 7))
    L.finish(10)
    return L


# --- 6. Snow: bricks, bomb packets and the first gunner -------------------------------------
@level(6)
def snow():
    L = Level(110, 15, "snow", "grass", seed=16)
    L.deco_sprites = ["stage/deco/rock_1", "stage/deco/rock_2", "stage/deco/grass_tuft"]
    L.flat(9, gold=(6,))
    L.feet("PlayerStart", 2, L.surf())
    L.bombs(5, L.surf())
    # A brick wall across the way: bomb it open.
    x0 = L.x
    L.flat(6, gold=(4,))
    for r in range(L.surf() - 3, L.surf() + 1):
        L.brick(x0 + 2, r)
    L.flat(4)
    arena(L, 10, [(6, -1, None)], gold=(2,))
    # A hut of bricks with gold inside: bomb a wall open.
    x0 = L.x
    L.flat(10)
    for r in range(L.surf() - 2, L.surf() + 1):
        L.brick(x0 + 2, r)
        L.brick(x0 + 7, r)
    for c in range(x0 + 2, x0 + 8):
        L.brick(c, L.surf() - 3)
    for c in range(x0 + 3, x0 + 7):
        L.gold(c, L.surf())
    L.gap(3, gold_arc=True)
    L.g = 4; L.flat(6)
    # The gunner stands on a step and fires towards the robot.
    L.g = 5; L.flat(8)
    L.gunner(L.x - 3, L.surf(), -1)
    L.bombs(L.x - 10, L.surf(4))
    L.flat(4, gold=(1, 2))
    arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
    L.g = 3; L.flat(5)
    x0 = L.x
    L.flat(8, gold=(3, 4))
    for r in range(L.surf() - 2, L.surf() + 1):
        L.brick(x0 + 1, r)
        L.brick(x0 + 6, r)
    L.bombs(x0 - 3, L.surf())
    L.gap(2)
    L.flat(8)
    L.gunner(L.x - 2, L.surf(), -1)
    L.bombs(L.x - 7, L.surf())
    L.finish(10, gold=(3, 5))
    return L


# --- 7. Factory: gunners on posts, switch platforms, crates and bricks ---------------------
@level(7)
def factory():
    L = Level(0, 16, "cave", "stone", seed=17)
    L.deco_sprites = ["stage/deco/rock_2"]
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    L.bombs(6, L.surf() - 2)
    # A gunner on a crate post guarding the way.
    x0 = L.x
    L.flat(10, gold=(2,))
    L.fill(x0 + 6, x0 + 7, L.surf() - 1, L.surf())
    for r in (L.surf() - 1, L.surf()):
        L.crate[r][x0 + 6] = L.crate[r][x0 + 7] = 1
    L.gunner(x0 + 7, L.surf() - 2, -1)
    L.gold(x0 + 6, L.surf() - 3)
    switch_bridge(L, [2, 2, 3], first_phase=2)
    L.flat(5)
    arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(2, 6, 10))
    x0 = L.x
    L.flat(8)
    for r in range(L.surf() - 3, L.surf() + 1):
        L.brick(x0 + 4, r)
    L.bombs(x0 + 1, L.surf())
    L.gold(x0 + 6, L.surf())
    pit_moving(L, 7)
    L.g = 5; L.flat(6, gold=(3,))
    nail_pit(L, 3)
    L.flat(10)
    L.gunner(L.x - 2, L.surf(), -1)
    L.gunner(L.x - 9, L.surf(), 1)
    L.gold(L.x - 5, L.surf()); L.gold(L.x - 6, L.surf())
    L.bombs(L.x - 5, L.surf() - 3)
    switch_bridge(L, [2, 2, 2, 2], first_phase=1)
    L.g = 4; L.flat(6, gold=(2, 3))
    arena(L, 10, [(6, -1, None)], gold=(8,))
    L.finish(9, gold=(2, 3))
    return L


# --- 8. Night: spawn points with their edges, falling bombs --------------------------------
@level(8)
def night():
    L = Level(0, 16, "night", "grass", seed=18)
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    x0 = L.x
    L.flat(14, gold=(3, 7, 11))
    L.spawn(x0 + 8, L.surf(), "id1", x0 + 2, x0 + 12, -1)
    L.gap(3, gold_arc=True)
    L.g = 5
    x0 = L.x
    L.flat(12, gold=(2, 9))
    L.spawn(x0 + 6, L.surf(), "id2", x0 + 1, x0 + 10, 1)
    L.fallbomb(x0 + 4, L.surf() - 5)
    L.fallbomb(x0 + 8, L.surf() - 5)
    pit_moving(L, 7)
    L.flat(4)
    # Two floating shelves, each with a walker kept by its edges.
    x0 = L.x
    L.flat(18, gold=(1, 16))
    L.ledge(x0 + 3, x0 + 8, L.surf() - 2)
    L.ledge(x0 + 10, x0 + 15, L.surf() - 4)
    L.spawn(x0 + 6, L.surf() - 3, "id1", x0 + 3, x0 + 8, -1)
    L.spawn(x0 + 13, L.surf() - 5, "id2", x0 + 10, x0 + 15, 1)
    L.gold(x0 + 4, L.surf() - 3); L.gold(x0 + 11, L.surf() - 5); L.gold(x0 + 14, L.surf() - 5)
    L.gap(3, gold_arc=True)
    L.g = 3
    x0 = L.x
    L.flat(14, gold=(4, 9))
    L.spawn(x0 + 7, L.surf(), "id1", x0 + 1, x0 + 12, 1)
    L.spawn(x0 + 10, L.surf(), "id2", x0 + 1, x0 + 12, -1)
    L.fallbomb(x0 + 3, L.surf() - 5)
    L.g = 5; L.flat(5, gold=(2,))
    L.g = 3; L.flat(4)
    L.finish(9, gold=(1, 2))
    return L


# --- 9. Sky islands: springs between islands, platforms in the wind ------------------------
@level(9)
def sky():
    L = Level(0, 20, "", "grass", seed=19)
    L.deco_sprites = ["stage/deco/bush_2", "stage/deco/grass_tuft", "stage/deco/flower"]

    def island(n, g, top=None, gold=()):
        x0 = L.x
        L.g = g
        for i in range(n):
            L.fill(x0 + i, x0 + i, L.H - g, L.H - g + 2)
        for i in gold:
            L.gold(x0 + i, L.surf())
        L.x += n
        return x0

    island(9, 6, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    L.gap(3, gold_arc=True)
    island(6, 7, gold=(3,))
    L.gap(3, gold_arc=True)
    x0 = island(10, 7)
    L.spawn(x0 + 5, L.surf(), "id1", x0 + 1, x0 + 8, -1)
    L.gold(x0 + 2, L.surf()); L.gold(x0 + 7, L.surf())
    # A spring to a high island.
    L.spring(L.x - 2, L.surf())
    L.gap(2)
    x0 = island(8, 13, gold=(2, 3, 4, 5))
    L.spawn(x0 + 4, L.surf(), "id2", x0 + 1, x0 + 6, 1)
    L.gap(3, gold_arc=True)
    island(5, 12)
    cy = L.H - 12 + 0.22
    x0 = L.x
    L.gap(8)
    L.moving(x0 + 1, cy, x0 + 7, cy, speed=1.8)
    L.gold(x0 + 4, L.surf() - 1)
    x0 = island(10, 12)
    L.spawn(x0 + 5, L.surf(), "id1", x0 + 1, x0 + 8, 1)
    L.gold(x0 + 3, L.surf()); L.gold(x0 + 7, L.surf())
    L.gap(3, gold_arc=True)
    island(5, 10, gold=(2,))
    cy = L.H - 10 + 0.22
    x0 = L.x
    L.gap(7)
    L.moving(x0 + 1, cy, x0 + 6, cy + 4, speed=1.6)
    x0 = island(12, 6, gold=(4, 7))
    L.spawn(x0 + 6, L.surf(), "id2", x0 + 1, x0 + 10, -1)
    L.spring(x0 + 10, L.surf())
    L.gap(2)
    x0 = island(6, 12, gold=(1, 2, 3))
    L.gap(3, gold_arc=True)
    island(6, 10, gold=(2,))
    L.g = 10
    L.finish(10, gold=(2, 3))
    return L


# --- 10. Ruins: nail balls, gunners among broken pillars, bricks ----------------------------
@level(10)
def ruins():
    L = Level(0, 16, "", "stone", seed=20)
    L.deco_sprites = ["stage/deco/rock_1", "stage/deco/rock_2", "stage/deco/grass_tuft"]
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    L.bombs(6, L.surf())
    # A nail ball rolls between two pillars: jump it, it cannot be hurt.
    x0 = L.x
    L.flat(14, gold=(4, 9))
    L.fill(x0, x0, L.surf() - 1, L.surf())
    L.fill(x0 + 13, x0 + 13, L.surf() - 1, L.surf())
    L.spawn(x0 + 7, L.surf(), "id10", x0 + 2, x0 + 11, -1)
    L.gold(x0 + 6, L.surf() - 2); L.gold(x0 + 7, L.surf() - 2)
    L.flat(4)
    L.g = 5
    x0 = L.x
    L.flat(10, gold=(2,))
    L.gunner(x0 + 8, L.surf(), -1)
    L.bombs(x0 + 2, L.surf() - 2)
    L.gap(3, gold_arc=True)
    L.flat(4)
    arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
    x0 = L.x
    L.flat(10)
    for c in (x0 + 3, x0 + 4):
        for r in range(L.surf() - 3, L.surf() + 1):
            L.brick(c, r)
    L.gold(x0 + 7, L.surf()); L.gold(x0 + 8, L.surf())
    L.bombs(x0 + 1, L.surf())
    switch_bridge(L, [2, 2, 2], first_phase=2)
    L.g = 5
    x0 = L.x
    L.flat(16, gold=(3, 12))
    L.spawn(x0 + 8, L.surf(), "id10", x0 + 1, x0 + 14, 1)
    L.spawn(x0 + 5, L.surf(), "id1", x0 + 1, x0 + 14, -1)
    L.ledge(x0 + 6, x0 + 9, L.surf() - 2)
    L.gold(x0 + 7, L.surf() - 3); L.gold(x0 + 8, L.surf() - 3)
    L.g = 3
    x0 = L.x
    L.flat(10, gold=(2, 3))
    L.gunner(x0 + 8, L.surf(), -1)
    L.bombs(x0 + 1, L.surf() - 2)
    L.gunner(x0 + 5, L.surf() - 3, -1)
    L.ledge(x0 + 4, x0 + 6, L.surf() - 2)
    L.finish(9, gold=(2,))
    return L


# --- 11. Storm: all of it at once ----------------------------------------------------------
@level(11)
def storm():
    L = Level(0, 18, "night", "stone", seed=21)
    L.deco_sprites = ["stage/deco/rock_1", "stage/deco/rock_2"]
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    L.bombs(6, L.surf() - 2)
    nail_pit(L, 3)
    x0 = L.x
    L.flat(14, gold=(3, 10))
    L.spawn(x0 + 7, L.surf(), "id1", x0 + 1, x0 + 12, -1)
    L.fallbomb(x0 + 5, L.surf() - 5)
    L.fallbomb(x0 + 9, L.surf() - 5)
    switch_bridge(L, [2, 2, 2, 2], first_phase=2)
    L.g = 5
    x0 = L.x
    L.flat(10, gold=(2,))
    L.gunner(x0 + 8, L.surf(), -1)
    pit_moving(L, 8, speed=2.0)
    L.flat(3)
    x0 = L.x
    L.flat(16, gold=(3, 12))
    L.spawn(x0 + 8, L.surf(), "id10", x0 + 1, x0 + 14, -1)
    L.spawn(x0 + 4, L.surf(), "id2", x0 + 1, x0 + 14, 1)
    L.ledge(x0 + 6, x0 + 10, L.surf() - 2)
    L.gold(x0 + 7, L.surf() - 3); L.gold(x0 + 9, L.surf() - 3)
    spring_up(L, 6, 8, gold=(2, 3, 4))
    L.spawn(L.x - 4, L.surf(), "id1", L.x - 7, L.x - 2, 1)
    L.gap(3, gold_arc=True)
    L.g = 8
    x0 = L.x
    L.flat(8)
    for r in range(L.surf() - 3, L.surf() + 1):
        L.brick(x0 + 5, r)
    L.bombs(x0 + 1, L.surf())
    L.gold(x0 + 7, L.surf())
    L.g = 6; L.flat(4)
    lava_pit(L, 3)
    L.g = 4; L.flat(5, gold=(2,))
    x0 = L.x
    L.flat(14, gold=(2, 11))
    L.spawn(x0 + 5, L.surf(), "id2", x0 + 1, x0 + 12, -1)
    L.spawn(x0 + 9, L.surf(), "id10", x0 + 1, x0 + 12, 1)
    L.gunner(x0 + 13, L.surf(), -1)
    L.fallbomb(x0 + 7, L.surf() - 5)
    switch_bridge(L, [2, 2, 3], first_phase=1)
    L.finish(9, gold=(2, 3))
    return L


# --- 12. Boss castle: the boss in its hall ---------------------------------------------------
@level(12)
def castle():
    L = Level(0, 18, "lava", "stone", seed=22)
    L.deco_sprites = ["stage/deco/rock_1"]
    L.flat(9, gold=(5, 6))
    L.feet("PlayerStart", 2, L.surf())
    lava_pit(L, 3)
    x0 = L.x
    L.flat(12, gold=(2, 9))
    L.spawn(x0 + 6, L.surf(), "id1", x0 + 1, x0 + 10, -1)
    L.bombs(x0 + 3, L.surf() - 2)
    switch_bridge(L, [2, 2, 2], first_phase=2)
    L.g = 5
    x0 = L.x
    L.flat(10, gold=(2, 3))
    L.gunner(x0 + 8, L.surf(), -1)
    L.fallbomb(x0 + 5, L.surf() - 5)
    pit_moving(L, 7)
    L.flat(3)
    L.g = 3; L.flat(4, gold=(1, 2))
    # The hall: a wide floor between two walls, the boss inside, bomb packets
    # on the shelves, gold along the way.
    x0 = L.x
    L.flat(30, gold=(3, 8, 13, 18, 23, 27))
    L.spawn(x0 + 20, L.surf(), "idBoss", x0 + 3, x0 + 27, -1)
    L.ledge(x0 + 4, x0 + 8, L.surf() - 3)
    L.ledge(x0 + 21, x0 + 25, L.surf() - 3)
    L.bombs(x0 + 6, L.surf() - 4)
    L.bombs(x0 + 23, L.surf() - 4)
    for c in (x0 + 5, x0 + 7, x0 + 22, x0 + 24):
        L.gold(c, L.surf() - 4)
    L.ledge(x0 + 12, x0 + 17, L.surf() - 6)
    for c in range(x0 + 13, x0 + 17):
        L.gold(c, L.surf() - 7)
    L.spring(x0 + 11, L.surf())
    L.finish(9, gold=(2,))
    return L


def main():
    only = set(int(a) for a in sys.argv[2:])
    for n, f in sorted(levels.items()):
        if only and n not in only:
            continue
        L = f()
        L.decorate()
        gold, enemies = L.write("%s/Level%d.tmj" % (OUT, n + 1))
        print("level %d: %d x %d, gold %d, enemies %d" % (n, L.W, L.H, gold, enemies))


if __name__ == "__main__":
    main()
