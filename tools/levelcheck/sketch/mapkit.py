"""Lays out level maps for the Tiled editor (.tmj) from segments: flat ground,
gaps, steps, pits, springs, platforms, arenas of walkers and so on.

Grid cells: (col, row), row 0 at the top. A level is built left to right;
`g` is the current ground height in tiles from the bottom.
"""
import json, random

GRASS = dict(top_l=0, top=1, top_r=2, ledge_l=3, ledge=4, ledge_r=5, fill_l=6, fill=7, fill_r=8,
             single=9, fill2=10, crate=11, bot_l=12, bot=13, bot_r=14)
STONE = dict(top_l=15, top=16, top_r=17, ledge_l=15, ledge=16, ledge_r=17, fill_l=21, fill=20, fill_r=22,
             single=18, fill2=19, crate=11, bot_l=23, bot=23, bot_r=23)


def tile_set(first):
    """A ground set drawn with every piece of its own: 14 tiles from `first` in the order of
    content/art/stage/tiles (top, ledge, fill, single, fill variant, bottom)."""
    return dict(top_l=first, top=first + 1, top_r=first + 2, ledge_l=first + 3, ledge=first + 4, ledge_r=first + 5,
                fill_l=first + 6, fill=first + 7, fill_r=first + 8, single=first + 9, fill2=first + 10, crate=11,
                bot_l=first + 11, bot=first + 12, bot_r=first + 13)


TILES = {"grass": GRASS, "stone": STONE, "snow": tile_set(24), "metal": tile_set(38), "sand": tile_set(52),
         "castle": tile_set(66), "basalt": tile_set(80)}


class Level:
    def __init__(self, width, height, theme, tiles="grass", seed=1):
        self.W, self.H = 400, height  # cut to the level's end by finish()
        self.theme = theme
        self.tileset = TILES[tiles]
        self.solid = [[0] * self.W for _ in range(height)]
        self.crate = [[0] * self.W for _ in range(height)]
        self.objs = []
        self.nid = 1
        self.x = 0
        self.g = 3
        self.rng = random.Random(seed)
        self.decos = []
        self.deco_sprites = ["stage/deco/bush_1", "stage/deco/bush_2", "stage/deco/rock_1", "stage/deco/rock_2",
                             "stage/deco/grass_tuft", "stage/deco/flower"]
        self.no_deco = set()
        # How a player who knows the level goes through it: events at the
        # robot's x (see plan.py).
        self.plan = []

    # --- cells -----------------------------------------------------------
    def surf(self, g=None):
        """Row of the first air cell above ground of height g."""
        return self.H - (self.g if g is None else g) - 1

    def fill(self, c0, c1, r0, r1, v=1):
        for r in range(max(0, r0), min(self.H, r1 + 1)):
            for c in range(max(0, c0), min(self.W, c1 + 1)):
                self.solid[r][c] = v

    def column_ground(self, c, g):
        self.fill(c, c, self.H - g, self.H - 1)

    # --- objects -----------------------------------------------------------
    def add(self, cls, x, y, point=True, w=0, h=0, props=None, name=""):
        o = {"id": self.nid, "name": name, "type": cls, "x": round(x, 2), "y": round(y, 2),
             "width": w, "height": h, "rotation": 0, "visible": True}
        if point:
            o["point"] = True
        if props:
            o["properties"] = props
        self.nid += 1
        self.objs.append(o)
        return o["id"]

    def feet(self, cls, c, r, props=None, dx=0.5):
        """An object standing on the floor of cell (c, r)."""
        self.no_deco.add(c)
        return self.add(cls, (c + dx) * 100, (r + 1) * 100, props=props)

    def centre(self, cls, c, r, w, h, props=None, dx=0.5, dy=0.5):
        return self.add(cls, (c + dx) * 100 - w / 2, (r + dy) * 100 - h / 2, point=False, w=w, h=h, props=props)

    def marker(self, cx, cy):
        return self.add("", cx * 100, cy * 100)

    def gold(self, c, r):
        self.no_deco.add(c)
        return self.centre("Gold", c, r, 64, 64)

    def walker(self, c, r, kind="Enemy1", d=-1):
        return self.feet(kind, c, r, [P("EnemyBase.dir", "string", "%d, 0" % d)])

    def wall(self, c, r):
        """An invisible wall that turns walkers, standing on the floor of row r."""
        return self.centre("EnemyWall", c, r, 40, 200, dy=0.0)

    def gunner(self, c, r, d=-1):
        return self.feet("Enemy4", c, r, [P("EnemyBase.dir", "string", "%d, 0" % d)])

    def spawn(self, c, r, enemy, left, right, d=0):
        """A spawn point on the floor of row r with its edges at columns left and right
        (edge markers stand on the floor, as the edges' triggers rise from their origin)."""
        yb = r + 1.0
        lm = self.marker(left + 0.5, yb)
        rm = self.marker(right + 0.5, yb)
        props = [P("EnemyBronPoint.enemyID", "string", enemy), P("EnemyBronPoint.EdgeLeft", "object", lm),
                 P("EnemyBronPoint.EdgeRight", "object", rm)]
        if d:
            props.append(P("EnemyBronPoint.dirStart", "string", "%d, 0" % d))
        return self.feet("EnemyBronPoint", c, r, props)

    def moving(self, c0, r0, c1, r1, speed=1.5, wait=0.5, kind="LeftRight"):
        """A moving platform between the centres (in tile units) given."""
        a = self.marker(c0, r0)
        b = self.marker(c1, r1)
        props = [P("PlaneMove.startPointGameObject", "object", a), P("PlaneMove.endPointGameObject", "object", b),
                 P("PlaneMove.moveType", "string", kind)]
        if speed != 1.5:
            props.append(P("PlaneMove.speedMove", "float", speed))
        if wait != 0.5:
            props.append(P("PlaneMove.timeMoveSpaceWait", "float", wait))
        return self.add("PlaneMove", c0 * 100 - 100, r0 * 100 - 22, point=False, w=200, h=44, props=props)

    def switch(self, c, r, phase):
        """A switch platform covering columns c and c+1 at the top of row r."""
        cls = "PlaneSwitch" if phase == 1 else "PlaneSwitchB"
        return self.add(cls, c * 100, r * 100, point=False, w=200, h=44)

    def nails(self, c, r):
        return self.feet("DangerNail", c, r)

    def lava(self, c, r):
        return self.add("DangerPlatform", c * 100, r * 100 + 50, point=False, w=100, h=50)

    def spring(self, c, r, power=None):
        return self.feet("Spring", c, r, [P("Spring.power", "float", power)] if power else None)

    def brick(self, c, r):
        return self.centre("Brick", c, r, 100, 100)

    def bombs(self, c, r):
        return self.centre("BombPacket", c, r, 80, 72)

    def fallbomb(self, c, r):
        return self.centre("FailDownBomb", c, r, 70, 96)

    def gate(self, c, r, height=6):
        """The door of a boss's hall: crossing it brings the boss's banner (a trigger from
        the floor of row r up)."""
        return self.add("BossGate", c * 100, (r + 1 - height) * 100, point=False, w=100, h=height * 100)

    def deco(self, c, r, sprite):
        self.add("Decoration", (c + 0.5) * 100, (r + 1) * 100, props=[P("SpriteRenderer.sprite", "string", sprite)])

    # --- segments ------------------------------------------------------------
    def flat(self, n, gold=(), high_gold=(), g=None):
        if g is not None:
            self.g = g
        for i in range(n):
            self.column_ground(self.x + i, self.g)
        for i in gold:
            self.gold(self.x + i, self.surf())
        for i in high_gold:
            self.gold(self.x + i, self.surf() - 2)
        self.x += n

    def gap(self, n, gold_arc=False):
        if gold_arc:
            for i in range(n):
                self.gold(self.x + i, self.surf() - 2)
        for i in range(n):
            self.no_deco.add(self.x + i)
        self.x += n

    def thin_gold(self, most):
        """Leaves at most `most` gold pickups, taking out every k-th one."""
        golds = [o for o in self.objs if o["type"] == "Gold"]
        extra = len(golds) - most
        if extra <= 0:
            return
        step = len(golds) / extra
        drop = {id(golds[int(i * step)]) for i in range(extra)}
        self.objs = [o for o in self.objs if id(o) not in drop]

    def finish(self, n, gold=()):
        """The last stretch with the end point; the map ends with it."""
        self.flat(n, gold=gold)
        self.thin_gold(getattr(self, "gold_most", 1000))
        self.feet("EndPoint", self.x - 3, self.surf())
        self.W = self.x
        if getattr(self, "roof", 0):
            self.fill(0, self.W - 1, 0, self.roof - 1)
        self.solid = [row[:self.W] for row in self.solid]
        self.crate = [row[:self.W] for row in self.crate]

    def ledge(self, c0, c1, r):
        self.fill(c0, c1, r, r)

    # --- output ----------------------------------------------------------------
    def autotile(self):
        t = self.tileset
        S = self.solid
        H, W = self.H, self.W
        data = [0] * (W * H)

        def s(c, r):
            if c < 0 or c >= W:
                return 1 if 0 <= r < H and S[r][max(0, min(W - 1, c))] else 0
            if r < 0:
                return 0
            if r >= H:
                return 1
            return S[r][c]

        for r in range(H):
            for c in range(W):
                if not S[r][c]:
                    continue
                up, down, left, right = s(c, r - 1), s(c, r + 1), s(c - 1, r), s(c + 1, r)
                if self.crate[r][c]:
                    tid = t["crate"]
                elif not up and not down:
                    tid = t["single"] if (not left and not right) else t["ledge_l"] if not left else t["ledge_r"] if not right else t["ledge"]
                elif not up:
                    tid = t["single"] if (not left and not right) else t["top_l"] if not left else t["top_r"] if not right else t["top"]
                elif not down:
                    tid = t["bot_l"] if not left else t["bot_r"] if not right else t["bot"]
                else:
                    tid = t["fill_l"] if not left else t["fill_r"] if not right else (t["fill2"] if (c * 7 + r * 3) % 11 == 0 else t["fill"])
                data[r * W + c] = tid + 1
        return data

    def decorate(self, chance=0.18):
        for c in range(1, self.W - 1):
            if c in self.no_deco or self.rng.random() > chance:
                continue
            for r in range(1, self.H):
                if self.solid[r][c] and not self.solid[r - 1][c]:
                    if r - 1 >= 0 and not self.crate[r][c]:
                        self.deco(c, r - 1, self.rng.choice(self.deco_sprites))
                    break

    def write(self, path):
        data = self.autotile()
        objs = self.objs
        layers = [
            {"id": 1, "name": "Ground", "type": "tilelayer", "width": self.W, "height": self.H, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": data},
        ]
        def by(classes):
            return [o for o in objs if o["type"] in classes]
        deco = by({"Decoration"})
        markers = by({""})
        actors = by({"Enemy1", "Enemy2", "Enemy4", "EnemyBronPoint", "EnemyWall"})
        pickups = by({"Gold", "BombPacket"})
        rest = [o for o in objs if o not in deco and o not in markers and o not in actors and o not in pickups]
        lid = 2
        for name, group in (("Decorations", deco), ("Furniture", rest), ("Pickups", pickups), ("Enemies", actors),
                            ("Markers", markers)):
            layers.append({"id": lid, "name": name, "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                           "opacity": 1, "visible": True, "objects": group})
            lid += 1
        m = {"compressionlevel": -1, "height": self.H, "infinite": False, "layers": layers,
             "nextlayerid": lid, "nextobjectid": self.nid, "orientation": "orthogonal",
             "properties": [{"name": "theme", "type": "string", "value": self.theme}],
             "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": 100,
             "tilesets": [{"firstgid": 1, "source": "stage-tiles.tsj"}], "tilewidth": 100, "type": "map",
             "version": "1.8", "width": self.W}
        with open(path, "w") as f:
            json.dump(m, f, indent=1)
            f.write("\n")
        gold = len(by({"Gold"}))
        enemies = len(by({"Enemy1", "Enemy2", "Enemy4"})) + len([o for o in by({"EnemyBronPoint"}) if not any(p["value"] == "id10" for p in o["properties"])])
        return gold, enemies


def P(name, type_, value):
    return {"name": name, "type": type_, "value": value}
