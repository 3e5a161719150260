"""The first drafts of the twelve platform levels, as segment lists (see mapkit.py).

  python3 tools/levelcheck/sketch/levels.py [OUT_DIR [LEVEL...]]

writes content/marvokLevels/Level<n+1>.tmj for each level n. The maps are the
source of the levels: once a map has been edited in the Tiled editor, writing
it again from here throws those edits away.
"""
import os
import sys

from mapkit import Level
from plan import script
from segments import *

DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "content", "marvokLevels")
OUT = sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] else DEFAULT_OUT
levels = {}


def level(n):
    def wrap(f):
        levels[n] = f
        return f
    return wrap


REPS = 2  # times each level plays its course (enemies only the first time)


def reset_ground(L, g):
    """Back to the ground height the course starts from."""
    while L.g > g:
        down(L, min(2, L.g - g))
        run(L, 2)
    while L.g < g:
        up(L, min(2, g - L.g))
        run(L, 3)


def begin(L, n=9, gold=(5, 6)):
    run(L, n, gold=gold)
    L.feet("PlayerStart", 2, L.surf())
    L.start_x = 2.5


def start(L, n):
    """The robot's first stretch of ground: n tiles, the robot on the third."""
    run(L, n)
    L.feet("PlayerStart", 2, L.surf())
    L.start_x = 2.5


def props(L, c, sprites):
    """Scenery chosen for a place, standing on the ground at columns c, c+2, ..."""
    for i, sprite in enumerate(sprites):
        col = c + 2 * i
        row = next(r for r in range(L.H) if L.solid[r][col]) - 1
        L.deco(col, row, sprite)
        L.no_deco.add(col)


def ceiling(L, c0, c1, air=5):
    """A roof over columns c0..c1, `air` tiles above the ground of column c0."""
    top = next(r for r in range(L.H) if L.solid[r][c0])
    L.fill(c0, c1, 0, top - air - 1)


def crates(L, n, gold_above=True):
    """A stack of wooden crates one tile high to hop over."""
    ready(L, -1.5)
    L.plan.append(("jump", L.x - 1.5))
    for i in range(n):
        L.column_ground(L.x + i, L.g)
        L.fill(L.x + i, L.x + i, L.surf(), L.surf())
        L.crate[L.surf()][L.x + i] = 1
        if gold_above:
            L.gold(L.x + i, L.surf() - 2)
    L.no_deco.update(range(L.x, L.x + n))
    L.x += n
    L.plan.append(("air", L.x + 0.2))


# --- 1. Meadow: running, jumping and the attack ---------------------------------------------
@level(1)
def meadow():
    L = Level(0, 14, "", "grass", seed=11)
    begin(L)
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        up(L, 1); run(L, 6, gold=(3,))
        up(L, 1); run(L, 6, high=(3,))
        gap(L, 2); run(L, 6)
        arena(L, 12, [(7, -1, None)], gold=(2, 10))
        down(L, 2); run(L, 5, gold=(2,))
        gap(L, 3); ledge(L, 8)
        run(L, 4, gold=(1, 2))
        arena(L, 14, [(5, -1, None), (10, 1, None)], gold=(7,))
        up(L, 1); run(L, 5, high=(2,))
        up(L, 2); run(L, 6, gold=(2, 3))
        gap(L, 2); run(L, 4)
        down(L, 1); ledge(L, 9)
        gap(L, 3); run(L, 6, gold=(3,))
        arena(L, 12, [(8, -1, "Enemy2")], gold=(4,))
        down(L, 1); run(L, 5)
        gap(L, 2); run(L, 5, high=(2,))
        up(L, 1); run(L, 8, gold=(4, 5))
    L.rep = 0
    L.finish(8)
    return L


# --- 2. Hills: higher steps, wide gaps, moving platforms ------------------------------------
@level(2)
def hills():
    L = Level(0, 16, "hills", "grass", seed=12)
    L.deco_sprites = ["stage/deco/bush_1", "stage/deco/flower", "stage/deco/grass_tuft", "stage/deco/flower",
                      "stage/deco/bush_2"]
    # The course starts on a hill top and rolls down to the fields.
    L.g = 7
    start(L, 6)
    down(L, 1); run(L, 4, gold=(1, 2))
    down(L, 1); run(L, 4, gold=(1, 2))
    down(L, 2); run(L, 4)
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        up(L, 2); run(L, 5, high=(2,))
        up(L, 2); run(L, 7, gold=(3, 4))
        gap(L, 3); down(L, 1); run(L, 5)
        arena(L, 11, [(6, -1, None)], gold=(2, 9))
        pit_moving(L, 7)
        run(L, 4)
        down(L, 2); run(L, 5, gold=(2,))
        arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
        gap(L, 3); up(L, 1); run(L, 4)
        pit_moving(L, 8, speed=2.0)
        run(L, 4)
        up(L, 2); ledge(L, 9)
        gap(L, 3); run(L, 5, high=(2,))
        down(L, 2); arena(L, 12, [(7, -1, None)], gold=(3, 9))
        up(L, 1); run(L, 5)
        pit_moving(L, 9, speed=1.8)
        run(L, 4, gold=(2,))
        down(L, 1); gap(L, 3); run(L, 6, high=(3,))
    L.rep = 0
    L.finish(8, gold=(2,))
    return L


# --- 3. Forest: springs to the tree tops -----------------------------------------------------
@level(3)
def forest():
    L = Level(0, 20, "forest", "grass", seed=13)
    L.deco_sprites = ["stage/deco/mushroom", "stage/deco/fern", "stage/deco/stump", "stage/deco/fern",
                      "stage/deco/bush_1", "stage/deco/mushroom"]
    # Under the trees: a stump and mushrooms, then logs to hop.
    start(L, 6)
    props(L, 0, ["stage/deco/stump", "stage/deco/mushroom"])
    crates(L, 2)
    run(L, 4, gold=(2,))
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        arena(L, 10, [(6, -1, "Enemy2")], gold=(3,))
        spring_up(L, 6, 8, gold=(2, 3, 4, 5))
        arena(L, 10, [(6, -1, None)])
        gap(L, 3); run(L, 5)
        down(L, 2); run(L, 4)
        down(L, 2); run(L, 4)
        down(L, 2); run(L, 6, gold=(2, 3))
        ledge(L, 9)
        spring_up(L, 5, 7, gold=(2, 3))
        gap(L, 2); arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
        down(L, 2); run(L, 4)
        down(L, 2); run(L, 5, high=(2,))
        pit_moving(L, 7)
        run(L, 5)
        spring_up(L, 6, 10, gold=(3, 4, 6))
        arena(L, 10, [(6, -1, None)])
        down(L, 2); run(L, 4)
        down(L, 2); run(L, 4)
        down(L, 2); run(L, 5, gold=(2,))
    L.rep = 0
    L.finish(8)
    return L


# --- 4. Caves: switch platforms and nails ------------------------------------------------------
@level(4)
def caves():
    L = Level(0, 16, "cave", "stone", seed=14)
    L.deco_sprites = ["stage/deco/rock_1", "stage/deco/crystal", "stage/deco/stalagmite", "stage/deco/rock_2",
                      "stage/deco/crystal"]
    # The course starts in a tunnel under the rock, lit by its crystals.
    start(L, 12)
    L.gold(7, L.surf()); L.gold(8, L.surf())
    props(L, 4, ["stage/deco/crystal", "stage/deco/stalagmite"])
    props(L, 10, ["stage/deco/crystal"])
    ceiling(L, 0, 11)
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        nail_pit(L, 2); run(L, 7, gold=(3,))
        arena(L, 10, [(6, -1, None)], gold=(2,))
        run(L, 7)
        switch_bridge(L, [2, 2, 2], first=2)
        run(L, 7, gold=(3,))
        nail_pit(L, 3); run(L, 5)
        up(L, 2); run(L, 8, gold=(2,))
        switch_bridge(L, [2, 2, 2, 2], first=2)
        run(L, 4)
        arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
        down(L, 2); run(L, 4)
        nail_pit(L, 2); run(L, 3, gold=(1,))
        nail_pit(L, 2); run(L, 8, high=(4,))
        switch_bridge(L, [3, 2, 3], first=1)
        arena(L, 10, [(6, -1, None)])
        run(L, 8)
    L.rep = 0
    L.finish(8, gold=(2,))
    return L


# --- 5. Lava: hot pits, falling bombs, platforms over the lava ------------------------------
@level(5)
def lava():
    L = Level(0, 16, "lava", "basalt", seed=15)
    L.deco_sprites = ["stage/deco/vent", "stage/deco/charred_tree", "stage/deco/rock_2", "stage/deco/vent"]
    # The course starts on a rise of black rock looking out over the lava.
    L.g = 5
    start(L, 6)
    props(L, 0, ["stage/deco/charred_tree"])
    down(L, 2); run(L, 5, gold=(1, 2))
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        lava_pit(L, 3); run(L, 6, gold=(3,))
        drop(L, [1])
        arena(L, 10, [(6, -1, None)], gold=(2, 8))
        lava_pit(L, 2); run(L, 4)
        pit_moving(L, 8, speed=1.8)
        run(L, 5, gold=(2,))
        up(L, 2); run(L, 6, high=(3,))
        lava_pit(L, 3); run(L, 4)
        drop(L, [1, 2])
        arena(L, 12, [(4, 1, "Enemy2"), (9, -1, None)], gold=(6,))
        down(L, 2); run(L, 4, gold=(1, 2))
        lava_pit(L, 2); run(L, 3)
        lava_pit(L, 3); run(L, 5, gold=(2,))
        pit_moving(L, 9, speed=1.6)
        run(L, 4)
        up(L, 1); ledge(L, 9)
        drop(L, [1])
        arena(L, 10, [(5, -1, None)], gold=(2, 7))
        lava_pit(L, 3)
    L.rep = 0
    L.finish(8, gold=(2,))
    return L


# --- 6. Snow: bomb packets, brick walls, a hut of gold, the first gunners ------------------
@level(6)
def snow():
    L = Level(0, 16, "snow", "snow", seed=16)
    L.arena_wait = 1.0  # the walkers' arenas: wait for them at the fence (see segments.arena)
    L.deco_sprites = ["stage/deco/pine", "stage/deco/snow_rock", "stage/deco/pine", "stage/deco/snowman"]
    # A snowman sees the robot off over a mound of snow.
    start(L, 5)
    props(L, 0, ["stage/deco/snowman"])
    up(L, 1); run(L, 4, high=(2,))
    down(L, 1); run(L, 4)
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        brick_wall(L)
        run(L, 5, gold=(2, 3))
        arena(L, 10, [(6, -1, None)], gold=(2,))
        brick_hut(L, packet=False)
        gap(L, 3); up(L, 1); run(L, 6)
        if L.rep == 0:
            gunner_post(L, 10, gold=(0, 1), bump=True)
        else:
            # Where the first gunner stood, a wall to bomb on the way round again.
            brick_wall(L, packet=False); run(L, 3, gold=(0, 1))
        run(L, 4)
        arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
        down(L, 1); run(L, 5)
        brick_hut(L)
        run(L, 6, gold=(3,))
        brick_wall(L, packet=False)
        gunner_post(L, 10, gold=(1,), bump=True)
        up(L, 1); ledge(L, 9)
        run(L, 6)
    L.rep = 0
    L.finish(8, gold=(2, 3))
    return L


# --- 7. Factory: gunners, switch bridges, bricks and platforms ------------------------------
@level(7)
def factory():
    L = Level(0, 16, "factory", "metal", seed=17)
    L.deco_sprites = ["stage/deco/barrel", "stage/deco/pipe", "stage/deco/cone", "stage/deco/barrel"]
    # The course starts inside a shed: crates on the floor, the door ahead.
    start(L, 6)
    props(L, 0, ["stage/deco/barrel", "stage/deco/cone"])
    crates(L, 1)
    run(L, 6, gold=(1, 2))
    ceiling(L, 0, 9)
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        gunner_post(L, 10, gold=(2, 3))
        run(L, 7)
        switch_bridge(L, [2, 2, 3], first=2)
        run(L, 5, gold=(2,))
        arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(2, 6, 10))
        brick_wall(L)
        pit_moving(L, 7)
        run(L, 4)
        up(L, 2); run(L, 6, gold=(3,))
        nail_pit(L, 3); run(L, 5)
        gunner_post(L, 10, gold=(2, 4))
        run(L, 7)
        switch_bridge(L, [2, 2, 2, 2], first=1)
        run(L, 4, gold=(2,))
        brick_hut(L, packet=False)
        down(L, 1); run(L, 6, gold=(3,))
        gunner_post(L, 9)
    L.rep = 0
    L.finish(8, gold=(2, 3))
    return L


# --- 8. Night: spawn points whose walkers keep to their edges, falling bombs ----------------
@level(8)
def night():
    L = Level(0, 16, "night", "grass", seed=18)
    L.deco_sprites = ["stage/deco/bush_1", "stage/deco/glow_mushroom", "stage/deco/grass_tuft", "stage/deco/bush_2",
                      "stage/deco/glow_mushroom", "stage/deco/lamp"]
    # A lamp by the path and a shelf of gold in its light.
    start(L, 4)
    props(L, 0, ["stage/deco/lamp"])
    ledge(L, 8, lead=2)
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        spawn_run(L, 14, "id1", -1, gold=(3, 7, 11))
        gap(L, 3); up(L, 2); run(L, 4)
        spawn_run(L, 12, "id2", 1, gold=(2, 9))
        drop(L, [1, 2])
        pit_moving(L, 7)
        run(L, 4)
        ledge(L, 10)
        spawn_run(L, 12, "id1", -1, gold=(2, 9))
        gap(L, 3); run(L, 5, high=(2,))
        down(L, 2); spawn_run(L, 14, "id2", -1, gold=(4, 9))
        drop(L, [1])
        spawn_run(L, 12, "id1", 1, gold=(3, 8))
        up(L, 1); run(L, 5, gold=(2,))
        gap(L, 3); ledge(L, 9)
        spawn_run(L, 12, "id2", -1)
    L.rep = 0
    L.finish(8, gold=(1, 2))
    return L


# --- 9. Sky islands: gaps everywhere, springs between islands, platforms -------------------
@level(9)
def sky():
    L = Level(0, 22, "sky", "grass", seed=19)
    L.deco_sprites = ["stage/deco/bush_2", "stage/deco/grass_tuft", "stage/deco/flower"]
    L.g = 6
    # A small island to start from, the first hop over the sky at once.
    start(L, 5)
    props(L, 0, ["stage/deco/flower"])
    gap(L, 2); run(L, 5, gold=(2, 3))
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        gap(L, 3); run(L, 6, gold=(3,))
        gap(L, 3); spawn_run(L, 10, "id1", -1, gold=(2,))
        spring_up(L, 6, 8, gold=(2, 4))
        gap(L, 3); run(L, 5)
        pit_moving(L, 8, speed=1.8)
        spawn_run(L, 10, "id2", -1, gold=(3,))
        gap(L, 3); run(L, 4, gold=(2,))
        down(L, 3); run(L, 5)
        pit_moving(L, 7)
        run(L, 4)
        gap(L, 3); spawn_run(L, 12, "id1", 1, gold=(4,))
        spring_up(L, 5, 7, gold=(3,))
        gap(L, 3); run(L, 5, high=(2,))
        gap(L, 2); spawn_run(L, 10, "id2", -1, gold=(2,))
        down(L, 4); run(L, 5, gold=(2,))
        gap(L, 3); run(L, 4)
    L.rep = 0
    L.finish(8, gold=(2, 3))
    # Islands: no ground below the surface's three top rows.
    for c in range(L.W):
        top = next((r for r in range(L.H) if L.solid[r][c]), None)
        if top is not None:
            L.fill(c, c, top + 3, L.H - 1, 0)
    return L


# --- 10. Ruins: nail balls, gunners, pillars of bricks -------------------------------------
@level(10)
def ruins():
    L = Level(0, 16, "ruins", "sand", seed=20)
    L.deco_sprites = ["stage/deco/column_stub", "stage/deco/urn", "stage/deco/cactus", "stage/deco/rock_2"]
    # Between broken columns, over the stump of a fallen one.
    start(L, 5)
    props(L, 0, ["stage/deco/column_stub", "stage/deco/urn"])
    up(L, 1); run(L, 3, gold=(1,))
    down(L, 1); run(L, 5, gold=(3, 4))
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        nail_trench(L, 14, gold=(2, 11))
        up(L, 2); gunner_post(L, 10, gold=(2,))
        gap(L, 3); run(L, 4)
        arena(L, 12, [(4, 1, "Enemy2"), (8, -1, None)], gold=(6,))
        brick_wall(L)
        run(L, 7)
        switch_bridge(L, [2, 2, 2], first=2)
        spawn_run(L, 14, "id1", -1, gold=(3, 10))
        nail_trench(L, 14, gold=(2, 11))
        down(L, 2); gunner_post(L, 10, gold=(2, 3))
        brick_hut(L, packet=False)
        gap(L, 3); run(L, 5, high=(2,))
    L.rep = 0
    L.finish(8, gold=(2,))
    return L


# --- 11. Storm: everything together --------------------------------------------------------
@level(11)
def storm():
    L = Level(0, 18, "storm", "stone", seed=21)
    L.deco_sprites = ["stage/deco/dead_bush", "stage/deco/rock_1", "stage/deco/puddle", "stage/deco/dead_bush"]
    # The course starts on a cliff in the rain and climbs down it.
    L.g = 6
    start(L, 5)
    props(L, 0, ["stage/deco/dead_bush"])
    down(L, 1); run(L, 3, gold=(1,))
    down(L, 2); run(L, 4, gold=(1, 2))
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        nail_pit(L, 3); run(L, 4)
        spawn_run(L, 14, "id1", -1, gold=(3, 10))
        drop(L, [1, 2])
        run(L, 7)
        switch_bridge(L, [2, 2, 2, 2], first=2)
        up(L, 2); gunner_post(L, 10, gold=(2,), bump=True)
        pit_moving(L, 8, speed=2.0)
        run(L, 3)
        nail_trench(L, 16, gold=(3, 13))
        spawn_run(L, 14, "id2", 1, gold=(4, 9))
        spring_up(L, 6, 8, gold=(2, 3, 4))
        brick_wall(L)
        down(L, 2); run(L, 4)
        lava_pit(L, 3); run(L, 5, gold=(2,))
        run(L, 8, gold=(2, 5))
        gunner_post(L, 9, bump=True)
        run(L, 7)
        switch_bridge(L, [2, 2, 3], first=1)
        drop(L, [1])
    L.rep = 0
    L.finish(8, gold=(2, 3))
    return L


# --- 12. Boss castle: a gauntlet, then the boss in its hall --------------------------------
@level(12)
def castle():
    L = Level(0, 18, "castle", "castle", seed=22)
    L.deco_sprites = ["stage/deco/torch", "stage/deco/banner", "stage/deco/armour", "stage/deco/rock_1"]
    # Torches at the castle's gate and a moat of lava before it.
    start(L, 5)
    props(L, 0, ["stage/deco/torch", "stage/deco/banner"])
    lava_pit(L, 2); run(L, 4, gold=(1, 2))
    g0 = L.g
    L.gold_most = 40
    for L.rep in range(REPS):
        reset_ground(L, g0)
        lava_pit(L, 3); run(L, 4)
        spawn_run(L, 12, "id1", -1, gold=(2, 9))
        run(L, 7)
        switch_bridge(L, [2, 2, 2], first=2)
        up(L, 2); gunner_post(L, 10, gold=(2, 3))
        drop(L, [1])
        pit_moving(L, 7)
        run(L, 4, gold=(2,))
        down(L, 2); run(L, 4, gold=(1, 2))
    L.rep = 0
    # The hall: the boss walks between its edges and fires at the robot every
    # 4.5 s. The robot shelters behind a battlement at the door, which stops
    # the boss's shots, and throws its boomerang through it as the boss comes
    # close; six hits (or a bomb kept from the gauntlet) bring it down.
    x0 = L.x
    L.flat(2)
    L.gate(x0 + 1, L.surf())
    L.flat(26, gold=(8, 11, 14, 17))
    L.fill(x0 + 4, x0 + 4, L.surf(), L.surf())
    L.no_deco.update(range(x0, x0 + 28))
    L.deco(x0, L.surf(), "stage/deco/torch")
    L.deco(x0 + 3, L.surf(), "stage/deco/banner")
    L.spawn(x0 + 10, L.surf(), "idBoss", x0 + 5, x0 + 14, -1)
    L.ledge(x0 + 23, x0 + 26, L.surf() - 1)
    for c in (x0 + 24, x0 + 25):
        L.gold(c, L.surf() - 2)
    L.plan.append(("stop", x0 + 3.0, 15.0))  # the fight, behind the battlement
    L.plan.append(("jump", x0 + 3.05))  # over it once the boss is down
    L.plan.append(("jump", x0 + 23 - 1.2))
    L.plan.append(("air", x0 + 27.0))
    L.finish(8, gold=(2,))
    return L


def main():
    only = set(int(a) for a in sys.argv[2:])
    plays = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replays")
    for n, f in sorted(levels.items()):
        if only and n not in only:
            continue
        L = f()
        L.number = n
        L.decorate()
        gold, enemies = L.write("%s/Level%d.tmj" % (OUT, n + 1))
        if os.path.abspath(OUT) != os.path.abspath(DEFAULT_OUT):
            plays = OUT  # a trial run keeps its plans beside its maps
        with open(os.path.join(plays, "level-%d.play" % n), "w") as out:
            out.write("# Level %d, as its first draft plans it (tools/levelcheck/sketch/plan.py).\n" % n)
            out.write(script(L, L.start_x))
        print("level %d: %d x %d, gold %d, enemies %d" % (n, L.W, L.H, gold, enemies))


if __name__ == "__main__":
    main()
