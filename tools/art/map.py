"""The island map: sea tile, and the shore, ground, paths and plants layers cut into chunks."""
import os, sys, math, random, json
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
import things
OUT = CONTENT + '/sprites/map'
MW, MH = 3240, 3840          # three screens wide, two tall, in reference pixels
CW, CH = 540, 640            # chunk size: a 6 x 6 grid, half a screen each way
random.seed(7)

# Where buildings stand (map pixels, y down); paths lead here and plants keep clear.
SPOTS = {
    'jetty': (1640, 3560), 'harbouroffice': (1960, 3000), 'boatyard': (900, 2920), 'market': (2380, 2760),
    'storehouse': (1180, 2480), 'juicestand': (2060, 2380), 'plaza': (1620, 2250), 'weavinghut': (940, 1860),
    'cardtable': (2330, 1980), 'idolMoko': (1260, 1260), 'idolRua': (2200, 1330), 'lighthouse': (2660, 1010),
    'gardenbeds': (1560, 1700), 'jettyfoot': (1640, 3350),
    # decorations
    'nets': (2150, 3130), 'workbench': (1160, 3010), 'clothesline': (1190, 1720), 'garland': (1360, 2100),
    'firepit': (1000, 3260), 'lanternpost1': (1730, 2920), 'lanternpost2': (1510, 2640), 'bench': (1420, 2560),
    'signpost': (1720, 2480), 'crates': (2620, 2920), 'palm1': (790, 2300), 'palm2': (2520, 2520),
    'sanddrift1': (1600, 3010), 'sanddrift2': (1900, 2140),
    'well': (1380, 2830), 'hammock': (690, 2620), 'flowerbed': (1780, 1830), 'beachumbrella': (1930, 3400),
    'buoy': (1960, 3640), 'rowboat': (1390, 3440), 'fruittree': (2060, 1780), 'tikitorch1': (1440, 2340),
    'tikitorch2': (1800, 2330), 'fence': (1000, 2140), 'sandfortress': (1260, 3180), 'boatbeach': (2300, 3250), 'flagpole': (1620, 2060),
}

def smooth(pts):
    """Closed Catmull-Rom curve through pts as cubic Beziers."""
    n = len(pts)
    d = 'M%.0f %.0f' % pts[0]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += 'C%.0f %.0f %.0f %.0f %.0f %.0f' % (c1 + c2 + p2)
    return d + 'Z'

def blob(cx, cy, rx, ry, n, jit, seed, grow=0):
    r = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + r.uniform(-jit, jit)
        pts.append((cx + (rx * k + grow) * math.cos(a), cy + (ry * k + grow) * math.sin(a)))
    return pts

def offset(pts, cx, cy, g):
    out = []
    for x, y in pts:
        dx, dy = x - cx, y - cy
        L = math.hypot(dx, dy)
        out.append((x + dx / L * g, y + dy / L * g))
    return out

class Layer:
    """Items with bounding boxes; written as chunk files holding only what touches each chunk."""
    def __init__(self, name):
        self.name, self.items, self.svg = name, [], Svg(CW, CH)

    def add(self, bbox, fn):
        mark = len(self.svg.body)
        fn(self.svg)
        self.items.append((bbox, ''.join(self.svg.body[mark:])))
        del self.svg.body[mark:]

    def write(self):
        for cx in range(MW // CW):
            for cy in range(MH // CH):
                x0, y0 = cx * CW, cy * CH
                body = [m for (b, m) in self.items if b[0] < x0 + CW + 4 and b[2] > x0 - 4 and b[1] < y0 + CH + 4 and b[3] > y0 - 4]
                used = ''.join(body)
                defs = ''.join(v for k, v in self.svg.defs.items() if '#' + k + ')' in used)
                txt = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s%s</svg>\n'
                       % (CW, CH, x0, y0, CW, CH, '<defs>%s</defs>' % defs if defs else '', used))
                import os
                os.makedirs('%s/%s' % (OUT, self.name), exist_ok=True)
                with open('%s/%s/%s_%d_%d.svg' % (OUT, self.name, self.name, cx, cy), 'w') as f:
                    f.write(txt)

def bbox_of(pts, m=0):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m)

# ------------------------------------------------------------------ sea tile
def sea_tile():
    """Seamless: a wave crossing an edge is drawn again on the opposite side."""
    def wave(s, x, y, w, c, op, sw):
        for dx in (0, -512, 512):
            for dy in (0, -512, 512):
                X, Y = x + dx, y + dy
                if X + w < -10 or X > 522 or Y < -20 or Y > 532:
                    continue
                s.add('<path d="M%d %dq%g %g %g 0q%g %g %g 0" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-opacity="%g"/>'
                      % (X, Y, w / 4, -w / 7, w / 2, w / 4, w / 7, w / 2, c, sw, op))
    s = Svg(512, 512)
    s.add('<rect width="512" height="512" fill="%s"/>' % T('sea', 1))
    r = random.Random(3)
    for (x, y) in ((60, 80), (300, 40), (180, 220), (420, 260), (80, 380), (330, 440), (470, 120), (230, 500)):
        wave(s, x, y, r.choice((60, 80, 100)), T('sea', 0), 0.5, 7)
    for (x, y) in ((150, 140), (380, 350), (490, 250), (260, 330)):
        wave(s, x, y, 30, T('sea', 2), 0.35, 6)
    s.save(OUT + '/sea/sea.svg')
    s = Svg(512, 512)
    s.add('<rect width="512" height="512" fill="%s"/>' % T('sea', 2))
    for (x, y) in ((60, 100), (300, 60), (200, 300), (460, 380), (90, 440)):
        wave(s, x, y, 80, T('sea', 1), 0.45, 7)
    s.save(OUT + '/sea/sea_deep.svg')

# ------------------------------------------------------------------ island shapes
ICX, ICY = 1620, 2080
ISLAND = blob(ICX, ICY, 1230, 1380, 22, 0.07, 11)
# the harbour bay bulges the south shore out a little for the jetty
ISLAND = [(x, y + (90 if y > ICY + 1200 and abs(x - 1640) < 500 else 0)) for x, y in ISLAND]
GRASS = [(ICX + (x - ICX) * 0.8, ICY - 60 + (y - ICY) * 0.76) for x, y in blob(ICX, ICY, 1230, 1380, 22, 0.1, 12)]

def shore():
    L = Layer('shore')
    for g, op in ((230, 0.35), (130, 0.55)):
        pts = offset(ISLAND, ICX, ICY, g)
        L.add(bbox_of(pts), lambda s, pts=pts, op=op: s.add('<path d="%s" fill="%s" fill-opacity="%g"/>' % (smooth(pts), T('sea', 0), op)))
    foam = offset(ISLAND, ICX, ICY, 34)
    L.add(bbox_of(foam, 20), lambda s: s.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="22" stroke-linejoin="round"/>' % smooth(foam)))
    L.add(bbox_of(ISLAND, 10), lambda s: s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (smooth(ISLAND), s.grad('sand'), T('sand', 3))))
    wet = offset(ISLAND, ICX, ICY, -36)
    L.add(bbox_of(ISLAND), lambda s: s.add('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="40"/>' % (smooth(wet), T('sand', 2))))
    # ripples in the sand
    r = random.Random(5)
    for i in range(36):
        a = r.uniform(0, 2 * math.pi)
        k = r.uniform(0.83, 0.93)
        x, y = ICX + 1230 * k * math.cos(a), ICY + 1380 * k * math.sin(a)
        L.add((x - 40, y - 20, x + 40, y + 20), lambda s, x=x, y=y: s.add('<path d="M%.0f %.0fq20 -10 40 0t40 0" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-opacity="0.6"/>' % (x - 40, y, T('sand', 2))))
    L.write()

def ground():
    L = Layer('ground')
    L.add(bbox_of(GRASS, 10), lambda s: s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (smooth(GRASS), s.grad('palm'), T('palm', 3))))
    inner = [(ICX + (x - ICX) * 0.96, ICY - 60 + (y - ICY + 60) * 0.96 - 14) for x, y in GRASS]
    L.add(bbox_of(GRASS), lambda s: s.add('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.45" stroke-width="14"/>' % (smooth(inner), T('palm', 0))))
    # the hill in the north where the idols stand
    hill = blob(1700, 1250, 720, 330, 14, 0.08, 21)
    L.add(bbox_of(hill, 10), lambda s: s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"/>' % (smooth(hill), s.grad('#8CD45C'), T('palm', 3))))
    L.add((1100, 960, 1700, 1160), lambda s: s.add('<path d="M1150 1120Q1300 980 1600 990" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="22" stroke-linecap="round"/>'))
    # the rocky cape under the lighthouse
    for (x, y, w, h) in ((2680, 1100, 340, 190), (2820, 1230, 220, 130), (2530, 1060, 200, 120)):
        L.add((x - w, y - h * 1.3, x + w, y + 10), lambda s, x=x, y=y, w=w, h=h: things.rock(s, x, y, 1, w, h))
    # darker grass patches
    r = random.Random(8)
    for i in range(26):
        x, y = r.uniform(700, 2600), r.uniform(1000, 3000)
        if not inside(GRASS, x, y, 0.9):
            continue
        rx, ry = r.uniform(60, 140), r.uniform(30, 60)
        L.add((x - rx, y - ry, x + rx, y + ry), lambda s, x=x, y=y, rx=rx, ry=ry: s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" fill-opacity="0.35"/>' % (x, y, rx, ry, T('palm', 2))))
    L.write()

def inside(poly_, x, y, k=1.0):
    cx = sum(p[0] for p in poly_) / len(poly_); cy = sum(p[1] for p in poly_) / len(poly_)
    x, y = cx + (x - cx) / k, cy + (y - cy) / k
    c = False
    for i in range(len(poly_)):
        (x1, y1), (x2, y2) = poly_[i - 1], poly_[i]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c

ROUTES = [
    ('jettyfoot', 'plaza', [(1600, 2800), (1640, 2500)]),
    ('plaza', 'boatyard', [(1300, 2600), (1000, 2780)]),
    ('plaza', 'market', [(1980, 2560), (2260, 2680)]),
    ('plaza', 'storehouse', [(1400, 2400)]),
    ('plaza', 'juicestand', [(1860, 2320)]),
    ('plaza', 'harbouroffice', [(1800, 2700), (1930, 2880)]),
    ('plaza', 'weavinghut', [(1400, 2100), (1100, 1950)]),
    ('plaza', 'cardtable', [(1940, 2120), (2200, 2020)]),
    ('plaza', 'gardenbeds', [(1600, 1950)]),
    ('gardenbeds', 'idolMoko', [(1450, 1500), (1300, 1380)]),
    ('gardenbeds', 'idolRua', [(1800, 1560), (2100, 1420)]),
    ('idolRua', 'lighthouse', [(2420, 1200), (2600, 1100)]),
    ('jettyfoot', 'sandfortress', [(1450, 3300)]),
    ('jettyfoot', 'boatbeach', [(1900, 3320), (2150, 3280)]),
    ('weavinghut', 'storehouse', [(980, 2180)]),
    ('cardtable', 'juicestand', [(2280, 2200)]),
]

def wiggle(pts, seed):
    r = random.Random(seed)
    out = [pts[0]]
    for i in range(1, len(pts)):
        (x1, y1), (x2, y2) = pts[i - 1], pts[i]
        L = math.hypot(x2 - x1, y2 - y1)
        if L > 260:
            o = r.choice((-1, 1)) * r.uniform(40, 80)
            out.append(((x1 + x2) / 2 - (y2 - y1) / L * o, (y1 + y2) / 2 + (x2 - x1) / L * o))
        out.append((x2, y2))
    return out

def open_path(pts):
    d = 'M%.0f %.0f' % pts[0]
    for i in range(1, len(pts)):
        p0 = pts[i - 2] if i >= 2 else pts[0]
        p1, p2 = pts[i - 1], pts[i]
        p3 = pts[i + 1] if i + 1 < len(pts) else pts[i]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += 'C%.0f %.0f %.0f %.0f %.0f %.0f' % (c1 + c2 + p2)
    return d

def route_pts(a, b, via):
    return wiggle([SPOTS[a]] + via + [SPOTS[b]], sum(map(ord, a + b)))

def paths():
    L = Layer('paths')
    def width(a, b):
        if 'jettyfoot' in (a, b) and 'plaza' in (a, b):
            return 1.25   # the harbour road
        if {a, b} & {'idolMoko', 'idolRua', 'lighthouse', 'sandfortress', 'boatbeach'}:
            return 0.75   # footpaths
        return 1.0
    for wdt, c, op in ((96, T('sand', 3), 1), (80, T('sand', 1), 1), (40, T('sand', 0), 0.6)):
        for a, b, via in ROUTES:
            pts = route_pts(a, b, via)
            k = width(a, b)
            L.add(bbox_of(pts, 60), lambda s, pts=pts, wdt=wdt * k, c=c, op=op: s.add(
                '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round"%s/>'
                % (open_path(pts), c, wdt, '' if op == 1 else ' stroke-opacity="%g"' % op)))
    # the plaza: a round sandy square with a ring of pebbles
    x, y = SPOTS['plaza']
    L.add((x - 250, y - 200, x + 250, y + 200), lambda s: s.add('<ellipse cx="%d" cy="%d" rx="230" ry="170" fill="%s" stroke="%s" stroke-width="9"/>' % (x, y, s.grad('sand'), T('sand', 3))))
    L.add((x - 250, y - 200, x + 250, y + 200), lambda s: s.add('<ellipse cx="%d" cy="%d" rx="190" ry="136" fill="none" stroke="%s" stroke-width="12" stroke-dasharray="2 34" stroke-linecap="round"/>' % (x, y, T('stone', 1))))
    # stepping stones along the paths
    r = random.Random(4)
    for a, b, via in ROUTES:
        pts = route_pts(a, b, via)
        for i in range(len(pts) - 1):
            (x1, y1), (x2, y2) = pts[i], pts[i + 1]
            for t in ((0.5,) if r.random() < 0.35 else ()):
                px, py = x1 + (x2 - x1) * t + r.uniform(-14, 14), y1 + (y2 - y1) * t + r.uniform(-14, 14)
                L.add((px - 20, py - 14, px + 20, py + 14), lambda s, px=px, py=py: s.add(
                    '<ellipse cx="%.0f" cy="%.0f" rx="16" ry="10" fill="%s" stroke="%s" stroke-width="4"/>' % (px, py, T('stone', 0), T('stone', 3))))
    L.write()

def near_route(x, y, m):
    for a, b, via in ROUTES:
        pts = route_pts(a, b, via)
        for i in range(len(pts) - 1):
            (x1, y1), (x2, y2) = pts[i], pts[i + 1]
            dx, dy = x2 - x1, y2 - y1
            t = max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - x1 - t * dx, y - y1 - t * dy) < m:
                return True
    return False

def clear(x, y, m=260):
    return all(math.hypot(x - sx, y - sy) > m for sx, sy in SPOTS.values()) and not near_route(x, y, 90)

def plants():
    L = Layer('plants')
    r = random.Random(9)
    placed = []
    def ok(x, y, m):
        return clear(x, y) and all(math.hypot(x - px, y - py) > m for px, py in placed)
    # palms along the beach ring and in the grass
    tries = 0
    items = []
    while len(items) < 30 and tries < 4000:
        tries += 1
        a = r.uniform(0, 2 * math.pi); k = r.uniform(0.7, 0.92)
        x, y = ICX + 1230 * k * math.cos(a), ICY + 1380 * k * math.sin(a)
        if not inside(ISLAND, x, y, 0.9) or not ok(x, y, 170):
            continue
        placed.append((x, y)); items.append(('palm', x, y))
    tries = 0
    while len(items) < 90 and tries < 6000:
        tries += 1
        x, y = r.uniform(500, 2800), r.uniform(900, 3300)
        if not inside(GRASS, x, y, 0.95) or not ok(x, y, 110):
            continue
        placed.append((x, y)); items.append((r.choice(('bush', 'bushf', 'flowers', 'tuft', 'tuft')), x, y))
    tries = 0
    while len(items) < 120 and tries < 6000:
        tries += 1
        a = r.uniform(0, 2 * math.pi); k = r.uniform(0.86, 0.95)
        x, y = ICX + 1230 * k * math.cos(a), ICY + 1380 * k * math.sin(a)
        if not ok(x, y, 120):
            continue
        placed.append((x, y)); items.append((r.choice(('shell', 'starfish', 'rock', 'tuft')), x, y))
    items.sort(key=lambda it: it[2])  # draw back to front
    for kind, x, y in items:
        if kind == 'palm':
            k = r.uniform(0.85, 1.15); lean = r.choice((-1, 1)) * r.uniform(20, 45); flip = lean < 0
            L.add((x - 150 * k, y - 260 * k, x + 150 * k, y + 20 * k), lambda s, x=x, y=y, k=k, lean=lean, flip=flip: things.palm(s, x, y, k, abs(lean), r.uniform(140, 180), nuts=r.random() < 0.6, flip=flip))
        elif kind in ('bush', 'bushf'):
            k = r.uniform(1.0, 1.5)
            L.add((x - 70 * k, y - 80 * k, x + 70 * k, y + 12 * k), lambda s, x=x, y=y, k=k, f=kind == 'bushf': things.bush(s, x, y, k, flowers=r.choice(('coral', 'gold', 'gem')) if f else None))
        elif kind == 'flowers':
            L.add((x - 50, y - 50, x + 50, y + 20), lambda s, x=x, y=y: flowers(s, x, y))
        elif kind == 'tuft':
            L.add((x - 40, y - 50, x + 40, y + 10), lambda s, x=x, y=y: tuft(s, x, y, r.uniform(1, 1.5)))
        elif kind == 'shell':
            L.add((x - 40, y - 40, x + 40, y + 10), lambda s, x=x, y=y: things.shell(s, x, y, 1.6))
        elif kind == 'starfish':
            L.add((x - 40, y - 40, x + 40, y + 40), lambda s, x=x, y=y: things.starfish(s, x, y, 1.5, r.choice(('coral', 'gold'))))
        else:
            L.add((x - 70, y - 70, x + 70, y + 10), lambda s, x=x, y=y: things.rock(s, x, y, 1, r.uniform(60, 100), r.uniform(40, 60)))
    L.write()

def tuft(s, x, y, k=1):
    def f():
        s.path('M-24 0Q-28 -30 -14 -40Q-12 -20 -6 -12Q-4 -44 8 -50Q8 -24 10 -12Q18 -36 30 -34Q20 -14 22 0Z', 'palm', sw=4)
    things.at(s, x, y, k, f)

def flowers(s, x, y):
    tuft(s, x, y, 1.1)
    for dx, dy, fam in ((-16, -34, 'coral'), (10, -44, 'gold'), (22, -22, 'gem')):
        for a in range(0, 360, 72):
            rr = math.radians(a)
            s.add('<circle cx="%.1f" cy="%.1f" r="6" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x + dx + 7 * math.cos(rr), y + dy + 7 * math.sin(rr), T(fam, 1), T(fam, 3)))
        s.add('<circle cx="%d" cy="%d" r="4.5" fill="%s"/>' % (x + dx, y + dy, T('gold', 0)))

# How large each piece is drawn on the map (map pixels), as the art was composed.
SIZES = {"walker": [96, 144], "well": [240, 270], "hammock": [360, 240], "flowerbed": [280, 187], "beachumbrella": [300, 270], "buoy": [150, 210], "rowboat": [280, 187], "fruittree": [260, 325], "tikitorch1": [110, 248], "tikitorch2": [110, 248], "fence": [300, 180], "gull": [96, 72], "mailboat": [384, 288], "marker": [110, 128], "fog_a": [1120, 480], "fog_b": [1000, 480], "bench": [220, 192], "boatbeach": [300, 300], "boatyard": [560, 448], "cardtable": [400, 400], "clothesline": [300, 240], "crates": [230, 201], "firepit": [220, 220], "flagpole": [220, 275], "gardenbeds": [300, 233], "garland": [340, 255], "harbouroffice": [420, 420], "idolMoko": [360, 420], "idolRua": [360, 420], "jetty": [640, 480], "juicestand": [420, 420], "lanternpost1": [130, 217], "lanternpost2": [130, 217], "lighthouse": [300, 500], "market": [600, 480], "nets": [280, 249], "palm1": [320, 300], "palm2": [320, 300], "sanddrift1": [300, 180], "sanddrift2": [300, 180], "sandfortress": [300, 267], "signpost": [200, 200], "storehouse": [460, 460], "weavinghut": [460, 460], "workbench": [240, 210]}

sea_tile(); shore(); ground(); paths(); plants()
with open(OUT + '/spots.json', 'w') as f:
    json.dump({'mapSize': [MW, MH], 'chunkSize': [CW, CH], 'spots': SPOTS, 'sizes': SIZES}, f, indent=1)
    f.write('\n')
print('ok')
