"""Buildings on the map, each wrecked and restored (and by level where it upgrades)."""
import os, sys, math, json
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
import things
from things import at, plank, rock, palm, moko, rua
OUT = CONTENT + '/sprites/buildings'
PLACE = {}
SW = 6

def new(w=512, h=512):
    s = Svg(w, h)
    s.sw = lambda: SW
    return s

def save(s, name):
    s.save('%s/%s.svg' % (OUT, name))

def ground(s, cx, cy, rx, ry=None):
    s.shadow(cx, cy, rx, ry or rx * 0.16)

def walls(s, x, y, w, h, fam='wood', lines=True):
    s.rrect(x, y, w, h, 8, fam)
    if lines:
        yy = y + 28
        while yy < y + h - 10:
            s.line('M%g %gH%g' % (x + 8, yy, x + w - 8), T(fam, 2), 4)
            yy += 28

def roof(s, x, y, w, h, fam='coral', over=20):
    s.path('M%g %gL%g %gL%g %gQ%g %g %g %gH%gQ%g %g %g %gZ' % (x - over, y + h, x + w / 2, y, x + w + over, y + h,
           x + w + over + 6, y + h + 12, x + w + over - 6, y + h + 12, x - over + 6, x - over - 6, y + h + 12, x - over, y + h), fam)
    s.line('M%g %gL%g %gL%g %g' % (x + 10, y + h - 10, x + w / 2, y + 18, x + w - 10, y + h - 10), T(fam, 2), 4)
    s.hi('M%g %gL%g %gL%g %gL%g %gZ' % (x - over + 16, y + h - 4, x + w / 2 - 6, y + 10, x + w / 2 + 4, y + 20, x - over + 30, y + h), 0.45)

def thatch(s, x, y, w, h):
    s.path('M%g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gZ' % (x - 30, y + h, x + w / 2 - 40, y - 6, x + w / 2, y,
           x + w / 2 + 40, y - 6, x + w + 30, y + h, x + w / 2, y + h + 26, x - 30, y + h), 'sand')
    for i in range(1, 6):
        px = x - 20 + i * (w + 40) / 6
        s.line('M%g %gQ%g %g %g %g' % (x + w / 2, y + 10, (px + x + w / 2) / 2, y + h * 0.4, px, y + h + 8), T('sand', 2), 4)
    s.hi('M%g %gQ%g %g %g %gL%g %gZ' % (x - 10, y + h - 10, x + w / 4, y + 20, x + w / 2 - 10, y + 8, x + w / 2 - 20, y + 30), 0.45)

def door(s, x, y, w, h, fam='wood'):
    s.path('M%g %gV%gQ%g %g %g %gV%gZ' % (x, y + h, y + w / 2, x + w / 2, y - w * 0.1, x + w, y + w / 2, y + h), T(fam, 3), sw=0, kind=None)
    s.line('M%g %gV%g' % (x + w / 2, y + w / 2, y + h), T(fam, 2), 3)

def window(s, x, y, w, h):
    s.rrect(x, y, w, h, 8, 'sea', sw=5, outline=T('wood', 3))
    s.line('M%g %gV%gM%g %gH%g' % (x + w / 2, y + 4, y + h - 4, x + 4, y + h / 2, x + w - 4), T('wood', 3), 4)
    s.hi(rr_path(x + 6, y + 6, w / 3, h / 3, 4), 0.6)

def sandheap(s, cx, cy, w, h):
    s.path('M%g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gZ' % (cx - w / 2, cy, cx - w / 3, cy - h * 0.9, cx - w / 8, cy - h,
           cx + w / 5, cy - h * 1.1, cx + w / 3, cy - h * 0.6, cx + w / 2 + 10, cy - h * 0.1, cx + w / 2, cy), 'sand')
    s.line('M%g %gq30 -12 60 0M%g %gq24 -10 48 0' % (cx - w / 4, cy - h * 0.45, cx + w / 10, cy - h * 0.7), T('sand', 2), 4)
    s.hi_ellipse(cx - w / 5, cy - h * 0.75, w / 10, h / 12, -25, 0.5)

def awning(s, x, y, w, h, a='coral', b='white', n=5):
    s.path('M%g %gH%gL%g %gH%gZ' % (x + 10, y, x + w - 10, x + w + 14, y + h, x - 14), b)
    sw_ = (w + 28) / n
    for i in range(0, n, 2):
        x0 = x - 14 + i * sw_
        s.add('<path d="M%g %gL%g %gH%gL%g %gZ" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
            x + 10 + i * (w - 20) / n, y, x0, y + h, x0 + sw_, x + 10 + (i + 1) * (w - 20) / n, y, s.grad(a), T(a, 3)))
    for i in range(n):
        x0 = x - 14 + i * sw_
        s.path('M%g %gQ%g %g %g %gZ' % (x0, y + h, x0 + sw_ / 2, y + h + 24, x0 + sw_, y + h), a if i % 2 == 0 else b, sw=4)

def crate(s, x, y, w=60, h=50):
    s.rrect(x, y, w, h, 6, 'wood', sw=5)
    s.line('M%g %gL%g %gM%g %gL%g %g' % (x + 6, y + 6, x + w - 6, y + h - 6, x + w - 6, y + 6, x + 6, y + h - 6), T('wood', 2), 4)

def posts(s, pts, fam='wood', w=18):
    for (x, y, h) in pts:
        s.rrect(x - w / 2, y - h, w, h, 6, fam, sw=5)

def fruit(s, x, y):
    for dx, fam in ((-14, 'coral'), (0, 'gold'), (14, 'palm'), (-7, 'gold'), (7, 'coral')):
        s.circle(x + dx, y - (10 if abs(dx) == 7 else 0), 9, fam, sw=3.5)

# ------------------------------------------------------------------ jetty
def jetty():
    """Seen from the land: the walkway runs from the shore (top) out to sea (bottom)."""
    def foam(s, x, y, rx=30):
        s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" fill-opacity="0.65"/>' % (x, y, rx, rx * 0.3))
    for state in ('wrecked', '01'):
        s = new(640, 480)
        if state == 'wrecked':
            # a stub at the shore with a splintered end, posts standing in the water, planks adrift
            s.path('M250 10H390L396 90L380 110L360 92L340 122L318 96L296 118L270 96L246 112Z', 'wood')
            for yy in (40, 70):
                s.line('M258 %gH384' % yy, T('wood', 2), 4)
            for (x, y, h, a) in ((260, 250, 90, -8), (380, 240, 70, 12), (250, 400, 60, 18), (400, 420, 100, -4)):
                foam(s, x, y, 36)
                s.add('<g transform="rotate(%g %g %g)">' % (a, x, y)); posts(s, [(x, y, h)], w=26); s.add('</g>')
            plank(s, 170, 180, -24, 180, 30); plank(s, 480, 320, 30, 150, 30); plank(s, 330, 330, 6, 120, 28)
            foam(s, 180, 192, 70); foam(s, 470, 334, 60)
        else:
            for (x, y) in ((214, 450), (426, 450), (236, 250), (404, 250)):
                foam(s, x, y, 34)
            posts(s, [(214, 452, 70), (426, 452, 70), (236, 252, 50), (404, 252, 50)], w=22)
            s.path('M262 8H378Q390 8 392 20L440 400Q442 414 428 414H212Q198 414 200 400L248 20Q250 8 262 8Z', 'wood')
            for yy in range(30, 400, 34):
                f = yy / 400.0
                s.line('M%g %gH%g' % (252 - 50 * f, yy, 388 + 50 * f), T('wood', 2), 4)
            s.hi('M258 8H330L326 22H256Z', 0.5)
            for sg in (-1, 1):
                s.line('M%g 20L%g 400' % (320 + sg * 74, 320 + sg * 124), T('wood', 3), 14)
                s.line('M%g 20L%g 400' % (320 + sg * 74, 320 + sg * 124), T('wood', 1), 7)
            s.rrect(424, 300, 24, 110, 8, 'stone')
            s.circle(436, 296, 20, 'gold')
            s.add('<circle cx="430" cy="290" r="6" fill="#FFFFFF" fill-opacity="0.7"/>')
            s.circle(200, 380, 26, '#D9B77A', sw=5)
            s.add('<circle cx="200" cy="380" r="12" fill="none" stroke="#8A6A40" stroke-width="4"/>')
        save(s, 'jetty_' + state)

# ------------------------------------------------------------------ storehouse (wrecked, 01, 02)
def storehouse():
    for state in ('wrecked', '01', '02'):
        s = new()
        ground(s, 256, 462, 210, 26)
        if state == 'wrecked':
            # the roof has caved in; sand has blown against the walls
            walls(s, 110, 290, 280, 170)
            s.path('M86 300L168 200L250 276L336 196L414 300Q418 308 408 308H92Q82 308 86 300Z', 'coral')
            s.path('M200 246L250 280L292 244L270 300H222Z', T('wood', 3), sw=0, kind=None)
            s.line('M120 290L168 214L236 274M266 270L336 210L398 290', T('coral', 2), 4)
            s.add('<g transform="rotate(-12 210 460)">'); door(s, 200, 350, 80, 110); s.add('</g>')
            s.line('M360 300L420 460', T('wood', 3), 16); s.line('M360 300L420 460', T('wood', 1), 9)
            sandheap(s, 130, 466, 190, 70)
            crate(s, 330, 410); s.add('<g transform="rotate(24 450 440)">'); crate(s, 420, 408, 52, 44); s.add('</g>')
            plank(s, 250, 476, 6, 120, 20)
        else:
            big = state == '02'
            if big:
                walls(s, 330, 300, 150, 160)
                roof(s, 330, 240, 150, 62, 'sea', 14)
                crate(s, 360, 400); crate(s, 420, 404, 50, 44)
            walls(s, 100, 250, 260, 210)
            roof(s, 100, 130, 260, 124, 'coral', 24)
            door(s, 190, 330, 80, 130)
            s.line('M190 330L270 460M270 330L190 460', T('wood', 1), 6)
            window(s, 286, 280, 50, 44)
            s.path('M196 160H264L270 196H190Z', 'gold', sw=4)  # hayloft door
            if not big:
                crate(s, 30, 410); crate(s, 380, 410)
            else:
                crate(s, 20, 410); crate(s, 46, 364, 50, 44)
                s.circle(230, 110, 16, 'gold', sw=4)
        save(s, 'storehouse_' + state)

# ------------------------------------------------------------------ juice stand: the energy building
def bolt(s, x, y, k=1):
    at(s, x, y, k, lambda: s.path(poly([(4, -30), (-16, 2), (-2, 2), (-8, 30), (16, -6), (2, -6), (10, -30)]), 'energy', sw=4))

def juicestand():
    for state in ('wrecked', '01', '02', '03'):
        s = new()
        ground(s, 256, 462, 200, 24)
        if state == 'wrecked':
            s.add('<g transform="rotate(-14 256 420)">')
            s.rrect(130, 330, 250, 110, 12, 'wood')
            s.add('</g>')
            plank(s, 330, 250, 60, 200, 20)
            s.path('M110 300Q160 250 220 280L200 300Q150 290 120 320Z', 'palm')
            for x, y in ((380, 440), (420, 452), (120, 452)):
                s.circle(x, y, 16, 'wood', sw=5)
        else:
            lvl = int(state)
            if lvl >= 3:
                walls(s, 110, 180, 290, 160)
                thatch(s, 110, 70, 290, 110)
                window(s, 140, 220, 60, 50); window(s, 310, 220, 60, 50)
            for x in (130, 382):
                s.rrect(x - 10, 170 if lvl == 2 else 230, 20, 220 if lvl == 2 else 160, 8, 'wood', sw=5)
            if lvl == 2:
                awning(s, 120, 150, 272, 60, 'palm', 'white', 6)
            elif lvl == 1:
                s.path('M90 250Q256 170 422 250Q256 220 90 250Z', 'palm')
                s.line('M100 246Q256 196 412 246', T('palm', 2), 4)
            s.rrect(100, 330, 312, 120, 14, 'wood')
            s.line('M110 360H402', T('wood', 2), 4)
            s.rrect(196, 370, 120, 60, 12, 'energy', sw=5)
            bolt(s, 256, 400, 0.9)
            for i, x in enumerate((140, 180, 330, 370)[:2 + lvl]):
                s.path('M%g 330Q%g 296 %g 300Q%g 296 %g 330Z' % (x - 18, x - 18, x, x + 18, x + 18), 'wood', sw=4)
                s.line('M%g 306L%g 276' % (x + 4, x + 14), T('coral', 1), 4)
            if lvl >= 2:
                s.circle(440, 420, 26, 'wood'); s.circle(470, 440, 20, 'wood')
            if lvl >= 3:
                for sx, sy in ((430, 130), (90, 160), (256, 40)):
                    s.path('M%g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gZ' % (sx, sy - 16, sx + 2, sy - 2, sx + 16, sy, sx + 2, sy + 2, sx, sy + 16, sx - 2, sy + 2, sx - 16, sy, sx - 2, sy - 2, sx, sy - 16), 'energy', sw=3)
        save(s, 'juicestand_' + state)

# ------------------------------------------------------------------ idols
def idols():
    for state in ('wrecked', '01', '02', '03'):
        for name, fn in (('idolMoko', moko), ('idolRua', rua)):
            s = new(384, 448)
            if state == 'wrecked':
                if name == 'idolMoko':
                    # buried: rays and a forehead peek out of a sand heap
                    for i in range(5):
                        a = math.radians(-160 + i * 35)
                        cx, cy = 192 + 110 * math.cos(a), 330 + 110 * math.sin(a)
                        s.add('<path transform="translate(%.1f %.1f) rotate(%.1f)" d="M-16 14L0 -22L16 14Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                              % (cx, cy, math.degrees(a) + 90, s.grad('stone'), T('stone', 3)))
                    s.path('M100 330Q110 240 192 236Q274 240 284 330Z', 'stone')
                    s.line('M150 300h26M208 300h26', T('stone', 3), 6)
                    ground(s, 192, 424, 170, 22)
                    sandheap(s, 192, 424, 340, 120)
                    things.shell(s, 90, 420, 1.6); things.starfish(s, 300, 410, 1.3)
                else:
                    ground(s, 192, 424, 170, 22)
                    rock(s, 110, 420, 1.0, 150, 150)
                    rua(s, 200, 424, 1.0, awake=False, broken=True)
                    rock(s, 290, 424, 1.0, 130, 120)
                    rock(s, 190, 430, 1.0, 120, 60)
            else:
                lvl = int(state)
                awake = lvl == 3
                k = 1.25
                fn(s, 192, 430, k, awake=awake)
                if lvl == 1:
                    # just dug out: moss on the stone, sand about the plinth
                    moss = ((150, 246, 20, 9), (240, 240, 14, 7), (120, 410, 26, 9), (262, 414, 18, 7)) if name == 'idolMoko' else \
                           ((172, 204, 16, 8), (226, 360, 12, 6), (130, 412, 24, 9), (250, 410, 20, 8))
                    for mx, my, rx, ry in moss:
                        s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="4"/>' % (mx, my, rx, ry, s.grad('palm'), T('palm', 3)))
                    s.path('M70 432Q110 404 150 432Z', 'sand', sw=4)
                    s.path('M240 432Q280 410 320 432Z', 'sand', sw=4)
                if lvl == 2:
                    # one eye open: a warm glint on the left eye
                    ex, ey = (192 - 24 * k, 430 - 106 * k) if name == 'idolMoko' else (192 - 15 * k, 430 - 126 * k)
                    g = s.rad('eyeglow', [(0, T('gold', 0), 0.95), (1, T('gold', 1), 0)])
                    s.add('<circle cx="%g" cy="%g" r="34" fill="%s"/>' % (ex, ey, g))
                    s.ellipse(ex, ey, 12, 11, T('gold', 0), sw=5, kind=None, outline=T('stone', 3))
                    s.add('<circle cx="%g" cy="%g" r="4" fill="#FFFFFF"/>' % (ex - 3, ey - 3))
                if awake:
                    for sx, sy in ((60, 90), (330, 120), (310, 40)):
                        s.path('M%g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gZ' % (sx, sy - 16, sx + 2, sy - 2, sx + 16, sy, sx + 2, sy + 2, sx, sy + 16, sx - 2, sy + 2, sx - 16, sy, sx - 2, sy - 2, sx, sy - 16), 'gold', sw=3)
            save(s, '%s_%s' % (name, state))

# ------------------------------------------------------------------ market on the quay
def market():
    for state in ('wrecked', '01'):
        s = new(640, 512)
        ground(s, 320, 466, 280, 26)
        if state == 'wrecked':
            for x, a in ((150, -20), (250, 10), (420, -8), (510, 24)):
                s.add('<g transform="rotate(%g %g 440)">' % (a, x))
                s.rrect(x - 9, 250, 18, 190, 8, 'wood', sw=5)
                s.add('</g>')
            s.path('M160 270Q230 230 280 300Q240 300 200 330Z', 'coral')
            s.path('M400 290Q470 250 520 300Q480 310 450 340Z', 'sea')
            sandheap(s, 320, 470, 560, 150)
            crate(s, 420, 410); s.add('<g transform="rotate(-25 150 430)">'); crate(s, 120, 400); s.add('</g>')
        else:
            for (x0, a) in ((60, 'coral'), (340, 'sea')):
                for x in (x0 + 10, x0 + 230):
                    s.rrect(x - 9, 200, 18, 250, 8, 'wood', sw=5)
                awning(s, x0, 170, 240, 60, a, 'white', 5)
                s.rrect(x0 - 6, 340, 252, 110, 12, 'wood')
                s.line('M%g 370H%g' % (x0 + 4, x0 + 236), T('wood', 2), 4)
            fruit(s, 120, 336); fruit(s, 200, 336)
            s.path('M380 340Q380 300 420 300Q460 300 460 340Z', 'palm')  # melons
            s.path('M470 340Q470 310 500 310Q530 310 530 340Z', 'gold')
            crate(s, 280, 404, 70, 56); crate(s, 560, 404, 64, 56)
            s.path('M296 404Q314 380 334 404Z', 'coral', sw=4)
        save(s, 'market_' + state)

# ------------------------------------------------------------------ boatyard
def boatyard():
    for state in ('wrecked', '01'):
        s = new(640, 512)
        ground(s, 320, 466, 280, 26)
        if state == 'wrecked':
            s.path('M120 460L150 300L260 250L300 300L250 460Z', 'wood')
            s.line('M150 340L280 300M140 390L270 360', T('wood', 2), 4)
            s.path('M60 300L220 230L240 260L90 330Z', 'sea')
            # an upturned hull
            s.path('M320 460Q330 360 440 350Q560 350 580 460Z', 'white')
            s.line('M340 420Q450 400 570 420', T('coral', 1), 8)
            plank(s, 300, 470, 8, 140, 22); plank(s, 520, 300, -40, 120, 20)
        else:
            walls(s, 70, 230, 330, 230)
            roof(s, 70, 110, 330, 124, 'sea', 24)
            s.path('M120 460V300Q235 260 350 300V460Z', T('wood', 3), sw=0, kind=None)
            # a hull on trestles inside
            s.path('M140 400Q150 340 235 336Q320 340 330 400Z', 'white', sw=5)
            s.line('M150 384H320', T('coral', 1), 6)
            s.line('M170 400V450M300 400V450', T('wood', 1), 8)
            # crane arm
            s.rrect(470, 120, 24, 340, 8, 'wood', sw=5)
            s.line('M482 140L600 160', T('wood', 3), 14); s.line('M482 140L600 160', T('wood', 1), 7)
            s.line('M596 164V290', '#8A6A40', 4)
            s.rrect(574, 290, 44, 36, 6, 'wood', sw=4)
            s.path('M494 120L540 104L494 90Z', 'coral', sw=4)
            plank(s, 470, 470, 0, 150, 22)
        save(s, 'boatyard_' + state)

# ------------------------------------------------------------------ weaving hut
def weavinghut():
    for state in ('wrecked', '01'):
        s = new()
        ground(s, 256, 462, 220, 26)
        if state == 'wrecked':
            walls(s, 110, 290, 240, 170)
            s.path('M110 290L150 250L190 300L240 240L290 300L350 260V300H110Z', T('wood', 1), sw=0, kind=None)
            door(s, 190, 360, 70, 100)
            # broken loom
            s.line('M380 460L410 330M470 460L430 340', T('wood', 3), 12); s.line('M380 460L410 330M470 460L430 340', T('wood', 1), 6)
            s.path('M60 420Q100 380 150 410Q110 440 70 450Z', 'coral')
            s.path('M200 250Q240 210 300 240Q250 260 220 280Z', 'sand')
        else:
            walls(s, 100, 250, 250, 210)
            thatch(s, 100, 120, 250, 130)
            door(s, 185, 340, 80, 120)
            window(s, 280, 290, 50, 46)
            # loom with cloth
            s.rrect(370, 260, 16, 200, 6, 'wood', sw=4); s.rrect(470, 260, 16, 200, 6, 'wood', sw=4)
            s.rrect(362, 250, 132, 20, 6, 'wood', sw=4)
            s.rrect(384, 280, 86, 120, 6, 'coral', sw=4)
            for yy in (300, 330, 360, 390):
                s.line('M388 %gH466' % yy, T('sand', 1), 6)
            for i, fam in enumerate(('gem', 'sea', 'gold')):
                s.circle(60 + i * 40, 440, 18, fam, sw=4)
                s.line('M%g 432q8 8 0 16' % (56 + i * 40), T(fam, 3), 3)
        save(s, 'weavinghut_' + state)

# ------------------------------------------------------------------ lighthouse
def lighthouse():
    for state in ('wrecked', '01', '02'):
        s = new(384, 640)
        ground(s, 192, 600, 150, 22)
        rock(s, 192, 610, 1, 250, 80)
        if state == 'wrecked':
            s.path('M120 560L140 330L180 300L210 340L250 320L264 560Z', 'white')
            s.path('M128 480H258L262 520H124Z', 'coral', sw=5)
            s.path('M136 400H250L254 440H132Z', 'coral', sw=5)
            plank(s, 300, 590, -30, 120, 20)
            rock(s, 80, 600, 1, 80, 50)
        else:
            lit = state == '02'
            if lit:
                g = s.rad('lamp', [(0, '#FFF6C8', 0.95), (0.4, T('gold', 0), 0.6), (1, T('gold', 1), 0)])
                s.add('<circle cx="192" cy="160" r="140" fill="%s"/>' % g)
                s.add('<path d="M192 160L14 100V220Z M192 160L370 100V220Z" fill="%s" fill-opacity="0.35"/>' % T('gold', 0))
            s.path('M120 560L150 210H234L264 560Z', 'white')
            for y0, y1 in ((250, 300), (360, 410), (470, 520)):
                w0, w1 = 42 + (y0 - 210) * 0.085, 42 + (y1 - 210) * 0.085
                s.path('M%g %gH%gL%g %gH%gZ' % (192 - w0, y0, 192 + w0, 192 + w1, y1, 192 - w1), 'coral', sw=5)
            door(s, 172, 500, 40, 60)
            s.rrect(130, 196, 124, 22, 8, 'stone')
            s.rrect(150, 120, 84, 80, 12, 'gold' if lit else 'sea', sw=5, outline=T('stone', 3))
            s.line('M170 124V196M214 124V196', T('stone', 3), 4)
            s.path('M140 124L192 70L244 124Z', 'coral')
            s.circle(192, 66, 9, 'gold', sw=4)
            s.hi(rr_path(158, 130, 10, 50, 5), 0.6)
        save(s, 'lighthouse_' + state)

# ------------------------------------------------------------------ card table (the mini-game)
def cardtable():
    for state in ('wrecked', '01', '02'):
        s = new()
        ground(s, 256, 462, 200, 24)
        if state == 'wrecked':
            # the table lies on its back, legs up; the awning cloth is torn off and the cards are everywhere
            s.path('M60 440Q120 380 200 400Q170 440 210 460H70Z', 'gold')
            s.line('M90 430Q130 410 170 420', T('gold', 2), 4)
            s.rrect(170, 410, 250, 44, 14, 'wood')
            for x in (200, 380):
                s.rrect(x - 10, 320, 20, 96, 6, 'wood', sw=5)
            s.add('<g transform="rotate(-30 420 300)">'); s.rrect(410, 200, 18, 200, 8, 'wood', sw=5); s.add('</g>')
            for x, y, a, fam in ((120, 470, 20, 'sea'), (300, 470, -30, 'coral'), (440, 468, 50, 'sea'), (250, 380, 10, 'coral')):
                s.add('<g transform="rotate(%g %g %g)">' % (a, x, y)); s.rrect(x - 18, y - 24, 36, 48, 8, fam, sw=4); s.add('</g>')
        else:
            lvl = int(state)
            for x in (110, 402):
                s.rrect(x - 9, 160, 18, 290, 8, 'wood', sw=5)
            awning(s, 100, 140, 312, 60, 'gem' if lvl == 2 else 'gold', 'white', 6)
            if lvl == 2:
                s.line('M110 250Q256 300 402 250', '#8A6A40', 4)
                for i, x in enumerate((150, 200, 256, 312, 362)):
                    yy = 250 + 40 * math.sin(math.pi * (x - 110) / 292) * 0.9
                    s.circle(x, yy + 8, 12, ('coral', 'gold', 'sea', 'palm', 'gem')[i], sw=4)
            s.rrect(130, 340, 252, 40, 14, 'wood')
            s.rrect(160, 380, 20, 70, 6, 'wood', sw=5); s.rrect(332, 380, 20, 70, 6, 'wood', sw=5)
            for x in (70, 442):
                s.rrect(x - 26, 396, 52, 16, 7, 'wood', sw=4)
                s.rrect(x - 6, 410, 12, 44, 4, 'wood', sw=3.5)
            s.path('M44 396Q70 424 96 396Z', 'coral', sw=4)  # a bowl of shells on the stool
            for x in (58, 70, 82):
                s.circle(x, 390, 7, 'parch', sw=2.5, outline=T('coral', 3))
            for i in range(4 if lvl == 1 else 6):
                x = 150 + i * (220 / (3 if lvl == 1 else 5))
                s.rrect(x - 16, 316, 32, 34, 6, 'sea' if i % 2 else 'coral', sw=4)
                s.add('<circle cx="%g" cy="333" r="5" fill="#FFFFFF" fill-opacity="0.8"/>' % x)
        save(s, 'cardtable_' + state)

# ------------------------------------------------------------------ harbour office
def harbouroffice():
    for state in ('wrecked', '01'):
        s = new()
        if state == 'wrecked':
            ground(s, 256, 462, 200, 24)
            s.rrect(70, 420, 340, 40, 10, 'wood')  # the floor is all that stands
            for x, a in ((96, -6), (384, 10)):
                s.add('<g transform="rotate(%g %g 430)">' % (a, x)); s.rrect(x - 10, 250, 20, 180, 6, 'wood', sw=5); s.add('</g>')
            s.add('<g transform="rotate(28 330 330)">')
            s.path('M190 330L290 250L390 330Z', 'sea')
            s.line('M220 322L290 266L360 322', T('sea', 2), 4)
            s.add('</g>')
            s.add('<g transform="rotate(-8 170 400)">'); s.rrect(110, 360, 130, 56, 10, 'wood')
            s.line('M160 374V402M146 388H174M150 400Q160 410 170 400', T('wood', 3), 5); s.add('</g>')
            s.path('M240 420Q256 396 280 410Q300 398 316 420Z', 'palm', sw=4)
            s.circle(440, 440, 26, 'white', sw=5, outline=T('coral', 3))
            s.add('<circle cx="440" cy="440" r="12" fill="none" stroke="%s" stroke-width="8"/>' % T('coral', 1))
        else:
            things.hut(s, 230, 460, 2.0, 'sea')
            s.rrect(410, 200, 14, 260, 6, 'wood', sw=4)
            s.path('M424 206Q470 190 500 214Q470 232 424 240Z', 'coral', sw=4)
            s.circle(430, 420, 30, '#D9B77A', sw=5)  # a coil of rope
            s.add('<circle cx="430" cy="420" r="14" fill="none" stroke="%s" stroke-width="4"/>' % '#8A6A40')
            s.circle(150, 330, 22, 'white', sw=5, outline=T('coral', 3))  # a life ring by the door
            s.add('<circle cx="150" cy="330" r="10" fill="none" stroke="%s" stroke-width="7"/>' % T('coral', 1))
        save(s, 'harbouroffice_' + state)

jetty(); storehouse(); juicestand(); idols(); market(); boatyard(); weavinghut(); lighthouse(); cardtable(); harbouroffice()
print('ok')
