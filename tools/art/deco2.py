"""More decorations the story can restore: well, hammock, flower bed, beach umbrella, tiki torch, fence, buoy,
rowboat, fruit tree."""
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
import things
from things import at, plank, rock, bush
from build import sandheap, crate, posts
from deco import new, save

def stones_ring(s, cx, cy, rx, ry, n=9, broken=False):
    for i in range(n):
        if broken and i in (2, 3, 6):
            continue
        a = math.radians(200 + i * 160 / (n - 1))
        s.ellipse(cx + rx * math.cos(a) * -1 if False else cx + rx * math.cos(math.radians(180 + i * 180 / (n - 1))), cy, 16, 20, 'stone', sw=3.5)

def d_well():
    for st in ('wrecked', '01'):
        s = new(256, 288)
        s.shadow(128, 268, 100, 12)
        s.path('M48 180Q48 160 128 160Q208 160 208 180V250Q208 268 128 268Q48 268 48 250Z', 'stone')
        for y in (200, 232):
            s.line('M52 %gQ128 %g 204 %g' % (y, y + 14, y), T('stone', 2), 4)
        s.ellipse(128, 178, 72, 16, T('stone', 3), sw=0, kind=None)
        if st == 'wrecked':
            s.add('<g transform="rotate(-6 80 256)">'); s.rrect(16, 246, 130, 16, 6, 'wood', sw=4); s.add('</g>')
            s.path('M150 268Q170 248 196 262L200 276H150Z', 'stone', sw=4)
            s.path('M40 262Q60 240 90 256Q70 276 46 276Z', 'palm')
        else:
            for x in (56, 200):
                s.rrect(x - 8, 60, 16, 124, 6, 'wood', sw=4)
            s.path('M30 70L128 20L226 70Q230 78 220 78H36Q26 78 30 70Z', 'coral')
            s.line('M56 100H200', T('wood', 3), 8); s.line('M56 100H200', T('wood', 1), 4)
            s.line('M128 100V140', '#8A6A40', 3)
            s.path('M112 140H144L140 170H116Z', 'wood', sw=3.5)
            s.hi('M44 68L124 28L130 34L56 72Z', 0.45)
        save(s, 'well_' + st)

def d_hammock():
    for st in ('wrecked', '01'):
        s = new(384, 256)
        s.shadow(192, 236, 170, 12)
        up = st == '01'
        for x, a in ((40, 0 if up else -6), (344, 0 if up else 8)):
            s.add('<g transform="rotate(%g %g 236)">' % (a, x)); s.rrect(x - 11, 60, 22, 176, 8, 'wood', sw=4); s.add('</g>')
        if up:
            s.line('M44 90L86 120M340 90L298 120', '#8A6A40', 3)
            s.path('M84 116Q192 210 300 116Q300 140 284 152Q192 200 100 152Q84 140 84 116Z', 'coral')
            for x in (120, 160, 200, 240, 280):
                s.line('M%g %gL%g %g' % (x, 130 + 30 * math.sin(math.pi * (x - 84) / 216), x, 150 + 40 * math.sin(math.pi * (x - 84) / 216)), T('sand', 0), 6)
            s.path('M150 150Q170 130 200 140Q190 160 160 164Z', 'gold', sw=3.5)  # a pillow
        else:
            s.line('M44 90Q60 180 90 236M340 90Q320 170 290 230', '#8A6A40', 3)
            s.path('M90 236Q140 206 190 222Q230 236 260 226Q276 240 250 246H96Z', 'coral')
        save(s, 'hammock_' + st)

def d_flowerbed():
    for st in ('wrecked', '01'):
        s = new(288, 192)
        s.shadow(144, 172, 130, 12)
        s.path('M24 172Q24 120 144 116Q264 120 264 172Z', '#8A6A40' if False else 'wood')
        s.path('M40 166Q44 132 144 130Q244 132 248 166Z', '#7A5230', sw=0, kind=None)
        for i in range(11):
            x = 36 + i * 22
            y = 170 - 14 * math.sin(math.pi * i / 10)
            s.ellipse(x, y, 12, 9, 'stone', sw=3)
        if st == 'wrecked':
            for x in (90, 150, 200):
                s.line('M%g 140q-6 -20 4 -30' % x, T('sand', 3), 4)
            rock(s, 230, 150, 0.5, 50, 30)
        else:
            for i, fam in enumerate(('coral', 'gold', 'gem', 'coral', 'gold', 'gem', 'coral')):
                x = 66 + i * 26
                y = 120 - (i % 2) * 14
                s.line('M%g 150V%g' % (x, y), T('palm', 2), 5)
                for a in range(0, 360, 60):
                    r = math.radians(a)
                    s.add('<circle cx="%.1f" cy="%.1f" r="7" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x + 8 * math.cos(r), y + 8 * math.sin(r), T(fam, 1), T(fam, 3)))
                s.add('<circle cx="%g" cy="%g" r="5" fill="%s"/>' % (x, y, T('gold', 0)))
        save(s, 'flowerbed_' + st)

def umbrella(s, x, y, fam, k=1, fallen=False):
    def f():
        if fallen:
            s.add('<g transform="rotate(62 0 0)">')
        s.line('M0 0L8 -170', T('wood', 3), 10); s.line('M0 0L8 -170', T('wood', 1), 5)
        s.path('M-100 -130Q8 -230 116 -140Q96 -140 80 -128Q60 -144 40 -130Q20 -146 0 -130Q-20 -144 -40 -128Q-64 -142 -100 -130Z', fam)
        s.line('M8 -190L-40 -128M8 -190L0 -130M8 -190L40 -130M8 -190L80 -128', T(fam, 2), 4)
        if fallen:
            s.add('</g>')
    at(s, x, y, k, f)

def d_umbrella():
    s = new(320, 256)
    s.shadow(160, 236, 130, 12)
    umbrella(s, 40, 214, 'coral', 0.8, fallen=True)
    s.path('M220 240L230 210H280L290 240Z', 'sea', sw=4)  # an upturned lounger
    save(s, 'beachumbrella_wrecked')
    s = new(320, 288)
    s.shadow(170, 268, 130, 12)
    s.rrect(150, 226, 150, 20, 8, 'sea', sw=4)
    s.path('M150 226L190 190H210L176 226Z', 'sea', sw=4)
    s.line('M160 246V268M290 246V268', T('wood', 1), 6)
    umbrella(s, 130, 268, 'coral', 1.0)
    save(s, 'beachumbrella_01')

def d_tikitorch():
    for st in ('wrecked', '01'):
        s = new(128, 288)
        s.shadow(64, 270, 40, 8)
        lit = st == '01'
        if lit:
            g = s.rad('tt', [(0, T('gold', 0), 0.85), (1, T('coral', 1), 0)])
            s.add('<circle cx="64" cy="60" r="60" fill="%s"/>' % g)
        s.add('<g transform="rotate(%g 64 270)">' % (0 if lit else -10))
        s.rrect(56, 90, 16, 180, 6, 'wood', sw=4)
        s.path('M40 70H88L80 110H48Z', 'sand', sw=4)
        s.line('M44 84H84M46 98H82', T('sand', 2), 3)
        if lit:
            s.path('M64 10Q90 40 84 62Q80 74 64 74Q48 74 44 62Q38 40 64 10Z', 'coral', sw=4)
            s.path('M64 34Q76 50 72 62Q70 68 64 68Q58 68 56 62Q52 50 64 34Z', 'gold', sw=3)
        s.add('</g>')
        save(s, 'tikitorch_' + st)

def d_fence():
    for st in ('wrecked', '01'):
        s = new(320, 192)
        s.shadow(160, 174, 150, 10)
        ok = st == '01'
        xs = (40, 105, 170, 235, 284)
        for i, x in enumerate(xs):
            a = 0 if ok else (-7, 6, 30, -8, 5)[i]
            s.add('<g transform="rotate(%g %g 172)">' % (a, x))
            s.rrect(x - 9, 70, 18, 102, 6, 'wood', sw=4)
            s.path('M%g 70L%g 56L%g 70Z' % (x - 9, x, x + 9), 'wood', sw=3.5)
            s.add('</g>')
        if ok:
            for y in (96, 136):
                s.line('M24 %gH306' % y, T('wood', 3), 12); s.line('M24 %gH306' % y, T('wood', 1), 6)
            for x in (66, 136, 206, 272):
                things.shell(s, x, 118, 1.0)
        else:
            plank(s, 110, 170, 10, 120, 14); plank(s, 230, 150, -30, 90, 14)
        save(s, 'fence_' + st)

def d_buoy():
    for st in ('wrecked', '01'):
        s = new(160, 224)
        s.add('<ellipse cx="80" cy="200" rx="64" ry="14" fill="#FFFFFF" fill-opacity="0.6"/>')
        if st == 'wrecked':
            s.add('<g transform="translate(80 160) rotate(-80) scale(0.8) translate(-80 -127)">')
        s.path('M40 190Q40 130 80 126Q120 130 120 190Z', 'coral')
        s.path('M44 164H116L118 178H42Z', 'white', sw=3)
        s.rrect(72, 70, 16, 60, 6, 'stone', sw=3.5)
        s.circle(80, 64, 12, 'gold' if st == '01' else 'stone', sw=3.5)
        if st == 'wrecked':
            s.add('</g>')
        else:
            g = s.rad('by', [(0, T('gold', 0), 0.8), (1, T('gold', 1), 0)])
            s.add('<circle cx="80" cy="64" r="34" fill="%s"/>' % g)
        s.add('<path d="M24 204q14 -8 28 0t28 0t28 0t28 0" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>')
        save(s, 'buoy_' + st)

def d_rowboat():
    for st in ('wrecked', '01'):
        s = new(288, 192)
        s.shadow(144, 172, 120, 12)
        if st == 'wrecked':
            s.path('M30 170Q40 110 144 106Q250 110 262 170Z', 'wood')
            s.line('M60 150Q144 130 236 150', T('wood', 2), 4)
            s.line('M140 108L160 140L150 170', T('wood', 3), 5)
            plank(s, 240, 120, -40, 90, 14)
        else:
            s.path('M20 120Q60 170 144 172Q228 170 268 120Z', 'wood')
            s.path('M30 120H258L252 132H36Z', T('wood', 2), sw=3, kind=None, outline=T('wood', 3))
            s.line('M60 142Q144 156 228 142', T('coral', 1), 6)
            s.line('M90 126V118M190 126V118', T('wood', 3), 5)
            s.line('M70 100L230 150', T('wood', 3), 8); s.line('M70 100L230 150', T('wood', 1), 4)  # an oar
            s.path('M222 146L262 160L254 172L216 156Z', 'wood', sw=3)
        save(s, 'rowboat_' + st)

def d_fruittree():
    s = new(256, 320)
    s.shadow(128, 300, 100, 12)
    s.line('M128 300V200M128 240L90 200M128 220L170 190', T('wood', 3), 18)
    s.line('M128 300V200M128 240L90 200M128 220L170 190', T('wood', 1), 10)
    for x, y in ((60, 290), (200, 296), (150, 300)):
        s.path('M%g %gQ%g %g %g %gZ' % (x - 16, y, x, y - 20, x + 16, y), 'palm', sw=3)
    s.path('M30 296Q40 270 70 280Q60 300 40 302Z', 'gold', sw=3)
    save(s, 'fruittree_wrecked')
    s = new(256, 320)
    s.shadow(128, 300, 100, 12)
    s.line('M128 300V200M128 240L90 200M128 220L170 190', T('wood', 3), 18)
    s.line('M128 300V200M128 240L90 200M128 220L170 190', T('wood', 1), 10)
    s.path('M40 170Q20 120 60 96Q70 50 120 50Q160 30 196 70Q240 90 224 140Q236 190 180 200Q130 220 90 200Q40 206 40 170Z', 'palm')
    s.line('M80 130Q100 120 110 132M150 100Q170 96 180 110M150 160Q168 150 186 160', T('palm', 2), 4)
    s.hi_ellipse(90, 80, 26, 10, -25, 0.5)
    for x, y in ((76, 150), (120, 110), (170, 140), (200, 100), (110, 180), (160, 186)):
        s.circle(x, y, 12, 'gold', sw=3.5)
        s.add('<circle cx="%g" cy="%g" r="3.5" fill="#FFFFFF" fill-opacity="0.7"/>' % (x - 4, y - 4))
    save(s, 'fruittree_01')

for f in (d_well, d_hammock, d_flowerbed, d_umbrella, d_tikitorch, d_fence, d_buoy, d_rowboat, d_fruittree):
    f()
print('ok')
