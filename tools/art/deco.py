"""Decorations on the map, each wrecked and restored."""
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
import things
from things import at, plank, rock, palm, catamaran, bush
from build import sandheap, crate, posts, awning
OUT = CONTENT + '/sprites/decorations'

def new(w=256, h=256):
    s = Svg(w, h)
    s.sw = lambda: 5
    return s

def save(s, name):
    s.save('%s/%s.svg' % (OUT, name))

def glowdot(s, x, y, fam='gold', r=22):
    g = s.rad('gd' + fam, [(0, T(fam, 0), 0.9), (1, T(fam, 1), 0)])
    s.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, g))

def d_palm():
    s = new(340, 224)
    s.shadow(160, 200, 140, 14)
    cx, cy = 226, 166
    d = 'M40 190Q130 166 232 172'
    s.line(d, T('wood', 3), 30); s.line(d, T('wood', 1), 21)
    for x in (80, 120, 160, 200):
        s.line('M%g %gl4 14' % (x, 170 + (x - 40) * -0.09), T('wood', 3), 3)
    s.line('M50 182Q130 160 220 164', T('wood', 0), 4, op=0.8)
    s.path('M22 204Q18 172 40 166Q62 170 58 204Z', 'wood')
    s.add('<ellipse cx="40" cy="170" rx="16" ry="6" fill="%s" stroke="%s" stroke-width="3"/>' % (T('wood', 0), T('wood', 3)))
    for a in (-175, -140, -105, -70, -35, 0):
        r = math.radians(a)
        ex, ey = cx + 96 * math.cos(r), cy + 70 * math.sin(r) + 20
        nx, ny = -math.sin(r) * 12, math.cos(r) * 10
        mx, my = (cx + ex) / 2, (cy + ey) / 2 - 12
        s.path('M%g %gQ%.1f %.1f %.1f %.1fQ%.1f %.1f %g %gZ' % (cx, cy, mx - nx, my - ny, ex, ey, mx + nx, my + ny, cx, cy), 'palm', sw=4)
        s.line('M%g %gQ%.1f %.1f %.1f %.1f' % (cx, cy, mx, my, ex, ey), T('palm', 2), 3)
    for x, y in ((222, 198), (250, 202), (274, 194)):
        s.circle(x, y, 11, 'wood', sw=3.5)
    save(s, 'palm_wrecked')
    s = new(256, 320)
    palm(s, 110, 300, 1.25, 28, 170)
    save(s, 'palm_01')

def d_gardenbed():
    for st in ('wrecked', '01'):
        s = new(288, 224)
        s.shadow(144, 200, 130, 14)
        s.rrect(24, 110, 240, 90, 14, 'wood')
        s.rrect(40, 118, 208, 50, 10, T('wood', 3), sw=0, kind=None)
        s.path('M44 150Q144 126 244 150V160Q144 150 44 160Z', '#7A5230', sw=0, kind=None)
        if st == 'wrecked':
            s.path('M24 150L90 140L96 160L28 168Z', 'wood')
            for x in (70, 150, 210):
                s.path('M%g 146q-10 -30 4 -40q4 20 6 30q8 -24 18 -24q-6 20 -10 34z' % x, T('sand', 2), sw=3, outline=T('sand', 3), kind=None)
            rock(s, 250, 210, 0.6, 60, 40)
        else:
            for i, x in enumerate(range(60, 240, 36)):
                if i % 2:
                    s.path('M%g 150Q%g 120 %g 110Q%g 130 %g 150Z' % (x - 6, x - 20, x - 14, x, x + 6), 'palm', sw=3.5)
                    s.path('M%g 150Q%g 116 %g 100Q%g 124 %g 150Z' % (x - 2, x + 16, x + 20, x + 8, x + 4), 'palm', sw=3.5)
                else:
                    s.path('M%g 136Q%g 170 %g 182Q%g 170 %g 136Z' % (x - 10, x - 8, x, x + 8, x + 10), 'coral', sw=3.5) if False else None
                    s.path('M%g 150Q%g 110 %g 100Q%g 120 %g 150Z' % (x - 4, x - 16, x - 22, x - 2, x + 2), 'palm', sw=3.5)
                    s.path('M%g 150Q%g 110 %g 96Q%g 120 %g 150Z' % (x, x + 14, x + 20, x + 6, x + 4), 'palm', sw=3.5)
                    s.ellipse(x, 148, 11, 8, 'coral', sw=3.5)
        save(s, 'gardenbed_' + st)

def d_boat():
    s = new(288, 224)
    s.shadow(144, 200, 120, 12)
    s.path('M30 200Q40 120 144 114Q250 120 262 200Z', 'white')
    s.line('M50 170Q144 150 244 170', T('coral', 1), 8)
    s.line('M144 116V200', T('white', 2), 4)
    plank(s, 74, 194, 8, 100, 18); plank(s, 226, 124, -50, 90, 16)
    save(s, 'boat_wrecked')
    for st, kw in (('01', dict(sails=False)), ('02', {}), ('03', dict(festive=True))):
        s = new(288, 288)
        catamaran(s, 144, 262, 1.15, 'sea', **kw)
        save(s, 'boat_' + st)

def d_workbench():
    s = new(256, 224)
    s.shadow(128, 206, 110, 12)
    s.add('<g transform="rotate(-8 128 190)">')
    s.rrect(30, 120, 196, 30, 8, 'wood')
    s.add('</g>')
    s.rrect(44, 150, 18, 56, 6, 'wood', sw=4)
    plank(s, 186, 182, 70, 50, 14)
    s.path('M150 110L176 100L184 118L158 126Z', 'stone', sw=3.5)
    s.path('M80 204Q100 186 130 196Q110 214 86 212Z', 'sand')
    save(s, 'workbench_wrecked')
    s = new(256, 224)
    s.shadow(128, 206, 110, 12)
    for x in (44, 194):
        s.rrect(x, 136, 18, 70, 6, 'wood', sw=4)
    s.rrect(58, 170, 140, 12, 4, 'wood', sw=3)
    s.rrect(26, 112, 204, 30, 8, 'wood')
    s.hi(rr_path(40, 117, 80, 6, 3), 0.55)
    s.rrect(170, 88, 40, 26, 6, 'stone', sw=3.5)  # the vise
    s.line('M190 88V74', T('stone', 3), 5)
    s.line('M60 110L100 92', T('wood', 3), 8); s.line('M60 110L100 92', T('wood', 1), 4)  # a saw handle
    s.path('M96 94L150 70L156 84L104 104Z', 'stone', sw=3)
    for x in (70, 120, 150):
        s.add('<path d="M%g 112q6 -10 12 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (x, T('wood', 0)))
    save(s, 'workbench_01')

def d_clothesline():
    for st in ('wrecked', '01'):
        s = new(320, 256)
        s.shadow(160, 236, 140, 12)
        up = st == '01'
        for x, a in ((48, 0 if up else -7), (272, 0 if up else 8)):
            s.add('<g transform="rotate(%g %g 236)">' % (a, x)); s.rrect(x - 9, 60, 18, 176, 6, 'wood', sw=4); s.add('</g>')
        if up:
            s.line('M44 70Q160 100 276 70', '#8A6A40', 3)
            for x, fam, kind in ((80, 'coral', 'shirt'), (140, 'sea', 'dress'), (200, 'gold', 'shirt'), (250, 'palm', 'sock')):
                y = 70 + 30 * math.sin(math.pi * (x - 44) / 232)
                if kind == 'shirt':
                    s.path('M%g %gL%g %gL%g %gL%g %gL%g %gL%g %gL%g %gZ' % (x - 24, y, x - 34, y + 16, x - 20, y + 22, x - 18, y + 60, x + 18, y + 60, x + 20, y + 22, x + 34, y + 16), fam, sw=3.5) if False else \
                        s.path('M%g %gL%g %gL%g %gV%gH%gV%gL%g %gL%g %gZ' % (x - 22, y, x - 36, y + 18, x - 20, y + 24, y + 62, x + 20, y + 24, x + 36, y + 18, x + 22, y), fam, sw=3.5)
                elif kind == 'dress':
                    s.path('M%g %gH%gL%g %gH%gZ' % (x - 14, y, x + 14, x + 30, y + 74, x - 30), fam, sw=3.5)
                else:
                    s.path('M%g %gV%gQ%g %g %g %gV%gZ' % (x - 8, y, y + 30, x - 8, y + 42, x + 14, y + 40, y + 30), fam, sw=3) if False else \
                        s.path('M%g %gH%gV%gH%gQ%g %g %g %gZ' % (x - 8, y, x + 6, y + 30, x + 18, x + 18, y + 42, x - 8, y + 40), fam, sw=3)
                s.rrect(x - 3, y - 6, 6, 12, 2, 'wood', sw=2)
        else:
            s.line('M50 70Q100 200 150 236M270 70Q250 180 200 236', '#8A6A40', 3)
            s.path('M90 236Q110 206 140 220Q160 240 130 246Z', 'coral', sw=3.5)
            s.path('M180 240Q200 214 230 226L226 246Z', 'sea', sw=3.5)
        save(s, 'clothesline_' + st)

def flag(s, x, y, fam='coral'):
    s.path('M%g %gQ%g %g %g %gQ%g %g %g %gV%gQ%g %g %g %gZ' % (x, y, x + 40, y - 14, x + 80, y + 4, x + 96, y + 10, x + 100, y + 12,
           y + 62, x + 60, y + 48, x, y + 58), fam)
    s.circle(x + 48, y + 32, 13, 'gold', sw=3.5)
    s.add('<path d="M%g %gq8 -6 16 0t16 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x + 30, y + 50, T('sea', 3)))

def d_flagpole():
    s = new(256, 320)
    s.shadow(128, 300, 100, 12)
    s.rrect(106, 240, 44, 60, 10, 'stone')
    s.rrect(118, 190, 20, 60, 6, 'wood', sw=4)
    s.path('M140 196L150 180L142 172L132 188Z', T('wood', 0), sw=3, outline=T('wood', 3))
    s.add('<g transform="rotate(-4 128 290)">'); s.rrect(24, 276, 200, 18, 6, 'wood', sw=4); s.add('</g>')
    s.path('M30 262Q60 240 90 258Q70 278 40 278Z', 'coral')
    save(s, 'flagpole_wrecked')
    s = new(256, 320)
    s.shadow(128, 300, 100, 12)
    s.rrect(106, 240, 44, 60, 10, 'stone')
    s.rrect(118, 30, 20, 220, 8, 'wood', sw=4)
    s.circle(128, 26, 12, 'gold', sw=4)
    flag(s, 138, 44)
    save(s, 'flagpole_01')

def d_garland():
    for st in ('wrecked', '01'):
        s = new(384, 288)
        s.shadow(192, 268, 170, 12)
        lit = st == '01'
        for x, a in ((48, 0 if lit else -6), (336, 0 if lit else 7)):
            s.add('<g transform="rotate(%g %g 266)">' % (a, x)); s.rrect(x - 10, 60, 20, 206, 8, 'wood', sw=4); s.add('</g>')
        if lit:
            s.line('M44 72Q192 170 340 72', '#8A6A40', 4)
            for i in range(9):
                t = (i + 1) / 10
                x = 44 + 296 * t
                y = 72 + 4 * t * (1 - t) * 98 + 6
                fam = ('coral', 'gold', 'sea', 'palm', 'gem')[i % 5]
                glowdot(s, x, y + 10, fam if fam != 'palm' else 'energy', 26)
                s.rrect(x - 4, y - 2, 8, 8, 2, 'stone', sw=2)
                s.ellipse(x, y + 12, 9, 12, fam, sw=3)
                s.add('<circle cx="%g" cy="%g" r="3" fill="#FFFFFF" fill-opacity="0.8"/>' % (x - 3, y + 8))
        else:
            s.line('M44 74Q120 160 150 250', '#8A6A40', 4)
            s.line('M340 74Q320 180 260 250', '#8A6A40', 4)
            for x, y in ((150, 252), (260, 252), (200, 262)):
                s.ellipse(x, y, 9, 12, 'stone', sw=3)
        save(s, 'garland_' + st)

def d_sandfortress():
    s = new(288, 256)
    s.shadow(144, 236, 120, 12)
    sandheap(s, 144, 236, 220, 90)
    s.path('M210 236L214 196H250L254 236Z', 'coral', sw=4)  # a bucket
    s.line('M214 196Q232 170 250 196', T('coral', 3), 4)
    save(s, 'sandfortress_wrecked')
    s = new(288, 256)
    s.shadow(144, 236, 126, 12)
    s.path('M40 236V150H248V236Z', 'sand')
    for x in (40, 100, 160, 220):
        s.rrect(x, 136, 28, 22, 4, 'sand', sw=4)
    for x in (30, 214):
        s.rrect(x, 90, 44, 146, 8, 'sand')
        for dx in (0, 16, 32):
            s.rrect(x + dx - 2, 78, 14, 16, 3, 'sand', sw=3)
    s.path('M124 236V190Q144 170 164 190V236Z', T('sand', 3), sw=0, kind=None)
    s.line('M52 190H236M52 214H236', T('sand', 2), 3)
    s.line('M52 40V80', T('wood', 3), 5)
    s.path('M54 40L86 50L54 60Z', 'coral', sw=3)
    things.shell(s, 100, 230, 1.1); things.starfish(s, 190, 222, 0.8)
    save(s, 'sandfortress_01')

def d_nets():
    s = new(288, 224)
    s.shadow(144, 204, 120, 12)
    s.path('M40 204Q30 150 90 140Q140 110 200 140Q260 150 250 204Z', '#D9B77A')
    for d in ('M60 190Q100 150 140 190T220 190', 'M70 160Q130 140 190 170', 'M100 140L120 200M160 130L150 200M200 150L220 200'):
        s.line(d, '#8A6A40', 3.5)
    s.circle(232, 190, 18, 'coral', sw=4); s.circle(64, 170, 14, 'gold', sw=4)
    save(s, 'nets_wrecked')
    s = new(288, 256)
    s.shadow(144, 240, 124, 12)
    posts(s, [(40, 240, 200), (248, 240, 200)], w=20)
    s.line('M30 52H258', T('wood', 3), 12); s.line('M30 52H258', T('wood', 1), 6)
    net = 'M50 56Q144 110 238 56V170Q144 210 50 170Z'
    s.add('<path d="%s" fill="#D9B77A" fill-opacity="0.35" stroke="#8A6A40" stroke-width="4" stroke-linejoin="round"/>' % net)
    for i in range(1, 6):
        x = 50 + i * 188 / 6
        s.line('M%g %gV%g' % (x, 56 + 54 * math.sin(math.pi * i / 6), 170 + 40 * math.sin(math.pi * i / 6)), '#8A6A40', 3)
    for j in range(1, 4):
        s.line('M50 %gQ144 %g 238 %g' % (56 + j * 28, 110 + j * 28, 56 + j * 28), '#8A6A40', 3)
    for x in (80, 144, 208):
        s.circle(x, 186 + (10 if x == 144 else 0), 12, 'coral', sw=3.5)
    save(s, 'nets_01')

def bench(s, broken):
    s.shadow(128, 206, 110, 12)
    if broken:
        s.add('<g transform="rotate(14 128 180)">')
    s.rrect(30, 120, 196, 26, 8, 'wood')
    s.rrect(30, 80, 196, 24, 8, 'wood')
    if broken:
        s.add('</g>')
        s.rrect(40, 150, 18, 56, 6, 'wood', sw=4)
        plank(s, 186, 186, 60, 56, 16)
    else:
        for x in (44, 194):
            s.rrect(x, 146, 18, 60, 6, 'wood', sw=4)
        s.rrect(44, 100, 14, 24, 4, 'wood', sw=3); s.rrect(198, 100, 14, 24, 4, 'wood', sw=3)

def d_bench():
    for st in ('wrecked', '01'):
        s = new(256, 224)
        bench(s, st == 'wrecked')
        save(s, 'bench_' + st)

def d_crates():
    s = new(256, 224)
    s.shadow(128, 206, 110, 12)
    s.add('<g transform="rotate(-20 80 180)">'); crate(s, 40, 140, 70, 60); s.add('</g>')
    crate(s, 140, 150, 70, 56)
    plank(s, 110, 206, 6, 90, 16); plank(s, 210, 130, 40, 70, 14)
    save(s, 'crates_wrecked')
    s = new(256, 224)
    s.shadow(128, 206, 110, 12)
    crate(s, 40, 140, 80, 66); crate(s, 124, 140, 80, 66); crate(s, 80, 80, 80, 62)
    s.add('<path d="M168 112Q188 92 208 112Z" fill="%s" stroke="%s" stroke-width="3.5"/>' % (s.grad('coral'), T('coral', 3)))
    s.circle(196, 128, 10, 'gold', sw=3)
    save(s, 'crates_01')

def d_signpost():
    s = new(256, 256)
    s.shadow(128, 236, 100, 12)
    s.add('<g transform="rotate(-6 128 226)">'); s.rrect(40, 214, 190, 20, 6, 'wood', sw=4); s.add('</g>')
    s.add('<g transform="rotate(12 110 190)">'); s.path('M50 176H160L180 192L160 208H50Z', 'wood'); s.add('</g>')
    s.circle(76, 192, 8, 'coral', sw=3)
    s.path('M110 236Q108 214 122 210Q136 214 134 236Z', 'wood')
    save(s, 'signpost_wrecked')
    s = new(256, 256)
    s.shadow(128, 236, 100, 12)
    s.rrect(118, 40, 20, 196, 6, 'wood', sw=4)
    s.path('M70 56H190L214 76L190 96H70Z', 'wood')
    s.path('M186 110H66L42 130L66 150H186Z', 'wood')
    s.path('M80 166H180L200 182L180 198H80Z', 'wood')
    for y, fam in ((76, 'coral'), (130, 'sea'), (182, 'palm')):
        s.circle(96 if y != 130 else 160, y, 8, fam, sw=3)
    save(s, 'signpost_01')

def d_firepit():
    s = new(256, 224)
    s.shadow(128, 206, 110, 12)
    for x, y, a, L in ((90, 190, -10, 130), (150, 180, 20, 120), (120, 160, -30, 110), (170, 200, 4, 90)):
        s.add('<g transform="translate(%g %g) rotate(%g)">' % (x, y, a))
        s.rrect(-L / 2, -11, L, 22, 10, 'wood' if L > 100 else 'stone', sw=4)
        s.add('</g>')
    s.path('M40 206Q60 180 90 196Q70 214 46 214Z', 'palm')
    save(s, 'firepit_wrecked')
    s = new(256, 256)
    g = s.rad('fire', [(0, T('gold', 0), 0.9), (0.5, T('coral', 1), 0.4), (1, T('coral', 1), 0)])
    s.add('<circle cx="128" cy="150" r="100" fill="%s"/>' % g)
    s.shadow(128, 226, 110, 12)
    for i in range(9):
        a = math.radians(180 + i * 22.5)
        s.ellipse(128 + 86 * math.cos(a) * -1 if False else 128 + 86 * math.cos(math.radians(i * 40)), 212 + 20 * math.sin(math.radians(i * 40)), 18, 12, 'stone', sw=3.5)
    s.add('<g transform="rotate(-20 128 200)">'); s.rrect(70, 190, 116, 20, 9, 'wood', sw=4); s.add('</g>')
    s.add('<g transform="rotate(20 128 200)">'); s.rrect(70, 190, 116, 20, 9, 'wood', sw=4); s.add('</g>')
    s.path('M128 90Q170 140 160 180Q150 206 128 206Q106 206 96 180Q88 140 128 90Z', 'coral', sw=4)
    s.path('M128 130Q150 160 144 186Q138 200 128 200Q118 200 112 186Q106 160 128 130Z', 'gold', sw=3)
    save(s, 'firepit_01')

def d_lantern():
    for st in ('wrecked', '01'):
        s = new(192, 320)
        s.shadow(96, 302, 70, 10)
        lit = st == '01'
        if lit:
            glowdot(s, 96, 80, 'gold', 80)
        s.add('<g transform="rotate(%g 96 300)">' % (0 if lit else -9))
        s.rrect(86, 90, 20, 210, 8, 'stone' if False else 'wood', sw=4)
        s.rrect(66, 40, 60, 70, 12, 'gold' if lit else 'stone', sw=4, outline=T('stone', 3))
        s.line('M80 44V106M112 44V106', T('stone', 3), 4)
        s.path('M60 44L96 14L132 44Z', 'coral' if lit else 'stone', sw=4)
        s.add('</g>')
        if not lit:
            s.path('M130 300L146 284L160 296L150 306Z', 'stone', sw=3)
        save(s, 'lanternpost_' + st)

def d_sanddrift():
    s = new(320, 192)
    s.shadow(160, 170, 140, 12)
    sandheap(s, 160, 172, 290, 110)
    plank(s, 240, 120, -30, 80, 16)
    s.path('M60 170Q70 140 96 150Q86 170 70 176Z', 'palm')
    save(s, 'sanddrift_wrecked')
    s = new(320, 192)
    s.shadow(160, 170, 120, 10)
    s.path('M40 172Q90 120 160 118Q230 120 280 172Z', 'sand')
    for x in (100, 170, 226):
        s.path('M%g 140q-10 -30 4 -40q4 20 6 30q8 -24 18 -24q-6 20 -10 34z' % x, 'palm', sw=3)
    save(s, 'sanddrift_01')

if __name__ == '__main__':
    for f in (d_workbench, d_clothesline, d_palm, d_gardenbed, d_boat, d_flagpole, d_garland, d_sandfortress, d_nets,
              d_bench, d_crates, d_signpost, d_firepit, d_lantern, d_sanddrift):
        f()
    print('ok')
