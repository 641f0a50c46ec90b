"""Reusable island pieces drawn into an Svg at (x, y) with a scale; the origin is each piece's ground point."""
import math
from kit import *

def at(s, x, y, k, fn, flip=False):
    s.add('<g transform="translate(%g %g) scale(%g %g)">' % (x, y, -k if flip else k, k)); fn(); s.add('</g>')

def palm(s, x, y, k=1, lean=30, h=150, nuts=True, flip=False, fronds=6):
    """A palm: curved trunk rising from (0,0), frond crown at the top."""
    def f():
        tx, ty = lean, -h
        s.shadow(lean * 0.4, 4, 46, 9)
        d = 'M0 0Q%g %g %g %g' % (lean * 0.1, -h * 0.6, tx, ty)
        s.line(d, T('wood', 3), 22)
        s.line(d, T('wood', 1), 14)
        # trunk rings
        for t in (0.25, 0.45, 0.65, 0.82):
            px = 2 * (1 - t) * t * lean * 0.1 + t * t * tx
            py = 2 * (1 - t) * t * (-h * 0.6) + t * t * ty
            s.line('M%.1f %.1fl12 -2' % (px - 6, py + 1), T('wood', 3), 3)
        s.line('M-3 -8Q%g %g %g %g' % (lean * 0.05 - 3, -h * 0.55, tx - 4, ty + 10), T('wood', 0), 4, op=0.8)
        angs = [-170, -135, -100, -60, -20, 15][:fronds] if fronds <= 6 else [-170, -140, -110, -80, -50, -20, 10]
        for a in angs:
            r = math.radians(a)
            L = 78
            ex, ey = tx + L * math.cos(r), ty + L * math.sin(r) + 22
            mx, my = tx + L * 0.5 * math.cos(r) - 8 * math.sin(r), ty + L * 0.5 * math.sin(r) - 22
            nx, ny = -math.sin(r) * 13, math.cos(r) * 13
            leaf = 'M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fZ' % (
                tx, ty, mx - nx, my - ny, ex, ey, mx + nx, my + ny, tx, ty)
            s.path(leaf, 'palm', sw=4)
            s.line('M%.1f %.1fQ%.1f %.1f %.1f %.1f' % (tx, ty, mx, my, ex, ey), T('palm', 2), 3)
        if nuts:
            for dx, dy in ((-8, 8), (8, 10), (0, 16)):
                s.circle(tx + dx, ty + dy, 8, 'wood', sw=3)
        s.hi_ellipse(tx - 18, ty - 16, 12, 4, -20, 0.5)
    at(s, x, y, k, f, flip)

def cloud(s, x, y, k=1, op=1):
    def f():
        d = 'M-70 0Q-92 0 -88 -20Q-84 -40 -60 -36Q-54 -64 -24 -62Q0 -84 28 -62Q58 -70 64 -40Q92 -40 90 -16Q88 0 66 0Z'
        s.add('<path d="%s" fill="%s" fill-opacity="%g" stroke="%s" stroke-width="4" stroke-opacity="%g" stroke-linejoin="round"/>'
              % (d, '#FFFFFF', op, T('sea', 2), 0.5 * op))
        s.add('<path d="M-60 -26Q-50 -50 -24 -50" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-opacity="%g"/>'
              % (T('sea', 0), 0.0))
        s.add('<path d="M-84 -8Q-60 -2 -20 -6Q40 -2 84 -10L86 -4Q80 0 66 0H-70Q-86 0 -84 -8Z" fill="%s" fill-opacity="%g"/>'
              % (T('sea', 0), 0.6 * op))
    at(s, x, y, k, f)

def moko(s, x, y, k=1, awake=True, broken=False):
    """The sun idol: a round stone face with a crown of rays, standing on a plinth; origin at its foot."""
    def f():
        s.shadow(0, 2, 62, 10)
        s.rrect(-52, -34, 104, 36, 10, 'stone', sw=4)
        s.hi(rr_path(-42, -28, 60, 6, 3), 0.55)
        if broken:
            s.path('M-40 -34L-44 -70L-20 -96L6 -82L20 -104L44 -76L40 -34Z', 'stone', sw=4)
            s.line('M-20 -96L-6 -60L6 -82', T('stone', 2), 3)
            s.path('M50 -8L70 -20L84 -4L74 4H52Z', 'stone', sw=4)
            s.path('M-70 -2L-62 -16L-48 -12L-50 2Z', 'stone', sw=4)
            return
        glow = awake
        if glow:
            g = s.rad('mokoglow', [(0, T('gold', 0), 0.8), (0.6, T('gold', 1), 0.35), (1, T('gold', 1), 0)])
            s.add('<circle cx="0" cy="-100" r="110" fill="%s"/>' % g)
        for i in range(9):
            a = math.radians(-180 + i * 22.5)
            cx, cy = 78 * math.cos(a), -96 + 78 * math.sin(a)
            s.add('<path transform="translate(%.1f %.1f) rotate(%.1f)" d="M-12 10L0 -16L12 10Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                  % (cx, cy, math.degrees(a) + 90, s.grad('gold' if glow else 'stone'), T('gold' if glow else 'stone', 3)))
        s.circle(0, -96, 64, 'stone', sw=4)
        s.flat('M-58 -70Q0 -30 58 -70Q50 -36 0 -32Q-50 -36 -58 -70Z', T('stone', 2), 0.7)
        eye = T('gold', 0) if glow else T('stone', 3)
        for ex in (-24, 24):
            s.ellipse(ex, -106, 13, 10 if glow else 4, eye if glow else 'stone', sw=4, kind=None, outline=T('stone', 3))
        if glow:
            for ex in (-24, 24):
                s.add('<circle cx="%g" cy="-108" r="4" fill="#FFFFFF"/>' % (ex - 3))
        s.line('M0 -102V-84', T('stone', 3), 4)
        s.line('M-22 -64Q0 %g 22 -64' % (-52 if glow else -62), T('stone', 3), 5)
        s.hi_ellipse(-30, -136, 16, 7, -30, 0.55)
    at(s, x, y, k, f)

def rua(s, x, y, k=1, awake=True, broken=False):
    """The tide idol: a long stone face with wave-shaped ears; origin at its foot."""
    def f():
        s.shadow(0, 2, 56, 10)
        s.rrect(-48, -30, 96, 32, 10, 'stone', sw=4)
        if broken:
            s.path('M-36 -30L-40 -110L-10 -140L30 -120L38 -30Z', 'stone', sw=4)
            s.line('M-10 -140L0 -90L-16 -60', T('stone', 2), 3)
            for rx_, ry_, rr in ((-66, -10, 18), (62, -14, 22), (-30, -14, 14)):
                s.ellipse(rx_, ry_, rr, rr * 0.8, 'stone', sw=4)
            return
        if awake:
            g = s.rad('ruaglow', [(0, T('sea', 0), 0.85), (0.6, T('sea', 1), 0.35), (1, T('sea', 1), 0)])
            s.add('<ellipse cx="0" cy="-110" rx="110" ry="130" fill="%s"/>' % g)
        for sg in (-1, 1):
            s.path('M%g -150Q%g -160 %g -140Q%g -124 %g -128Q%g -110 %g -100Q%g -84 %g -90Z' % (
                sg * 34, sg * 64, sg * 70, sg * 76, sg * 60, sg * 80, sg * 62, sg * 52, sg * 34),
                'sea' if awake else 'stone', sw=4)
        s.rrect(-38, -196, 76, 170, 30, 'stone', sw=4)
        s.flat('M-36 -60Q0 -40 36 -60V-50Q36 -28 8 -28H-8Q-36 -28 -36 -50Z', T('stone', 2), 0.7)
        s.rrect(-30, -150, 60, 10, 5, T('stone', 2), sw=0, kind=None)
        for ex in (-15, 15):
            if awake:
                s.ellipse(ex, -126, 9, 12, T('sea', 0), sw=4, kind=None, outline=T('stone', 3))
                s.add('<circle cx="%g" cy="-130" r="3.5" fill="#FFFFFF"/>' % (ex - 2))
            else:
                s.line('M%g -126h18' % (ex - 9), T('stone', 3), 5)
        s.line('M0 -118V-90Q0 -84 -6 -84', T('stone', 3), 4)
        s.line('M-16 -62H16', T('stone', 3), 5)
        s.hi(rr_path(-26, -186, 12, 40, 6), 0.55)
    at(s, x, y, k, f)

def waves(s, x0, x1, y, step=80, amp=8, c='#FFFFFF', op=0.6, sw=5):
    d = 'M%g %g' % (x0, y)
    x = x0
    while x < x1:
        d += 'q%g %g %g 0' % (step / 2, -amp * 2, step) if (x - x0) // step % 2 == 0 else 'q%g %g %g 0' % (step / 2, 0, step)
        x += step
    s.add('<path d="%s" fill="none" stroke="%s" stroke-opacity="%g" stroke-width="%g" stroke-linecap="round"/>' % (d, c, op, sw))

def wave_dash(s, x, y, w=60, op=0.7, sw=6):
    s.add('<path d="M%g %gq%g %g %g 0q%g %g %g 0" fill="none" stroke="#FFFFFF" stroke-opacity="%g" stroke-width="%g" stroke-linecap="round"/>'
          % (x, y, w / 4, -w / 7, w / 2, w / 4, w / 7, w / 2, op, sw))

def bush(s, x, y, k=1, fam='palm', flowers=None):
    def f():
        s.shadow(0, 2, 44, 7)
        s.path('M-44 0Q-56 -22 -36 -34Q-30 -58 -6 -52Q10 -70 30 -50Q54 -46 46 -20Q54 -4 40 0Z', fam, sw=4)
        s.line('M-20 -30Q-10 -20 0 -24M14 -36Q22 -28 30 -30', T(fam, 2), 3)
        s.hi_ellipse(-18, -42, 12, 5, -25, 0.5)
        if flowers:
            for fx, fy in ((-26, -20), (8, -40), (30, -16)):
                s.circle(fx, fy, 6, flowers, sw=3)
                s.add('<circle cx="%g" cy="%g" r="2.4" fill="%s"/>' % (fx, fy, T('gold', 1)))
    at(s, x, y, k, f)

def rock(s, x, y, k=1, w=60, h=40):
    def f():
        s.shadow(0, 2, w * 0.7, 6)
        s.path('M%g 0Q%g %g %g %gQ%g %g %g %gQ%g %g %g 0Z' % (-w / 2, -w / 2 - 6, -h * 0.6, -w / 4, -h, 0, -h * 1.15, w / 4, -h * 0.9, w / 2 + 6, -h * 0.5, w / 2),
               'stone', sw=4)
        s.flat('M%g 0Q%g %g %g %gQ%g %g %g 0Z' % (w * 0.05, w * 0.3, -h * 0.35, w * 0.24, -h * 0.86, w / 2 + 4, -h * 0.5, w / 2 - 2), T('stone', 2), 0.55)
        s.add('<path d="M%g 0Q%g %g %g %gQ%g %g %g %gQ%g %g %g 0" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
            -w / 2, -w / 2 - 6, -h * 0.6, -w / 4, -h, 0, -h * 1.15, w / 4, -h * 0.9, w / 2 + 6, -h * 0.5, w / 2, T('stone', 3)))
        s.hi_ellipse(-w / 6, -h * 0.75, w / 7, h / 10, -20, 0.55)
    at(s, x, y, k, f)

def plank(s, x, y, ang, L=90, wgt=18, k=1):
    def f():
        s.rrect(-L / 2, -wgt / 2, L, wgt, 5, 'wood', sw=4)
        s.line('M%g 0H%g' % (-L / 2 + 10, L / 2 - 16), T('wood', 2), 3)
    s.add('<g transform="translate(%g %g) rotate(%g) scale(%g)">' % (x, y, ang, k)); f(); s.add('</g>')

def starfish(s, x, y, k=1, fam='coral'):
    def f():
        s.path(star_path(0, 0, 20, 9), fam, sw=4)
        s.add('<circle cx="-4" cy="-5" r="3" fill="#FFFFFF" fill-opacity="0.6"/>')
    at(s, x, y, k, f)

def shell(s, x, y, k=1):
    def f():
        s.path('M-16 0Q-22 -20 0 -24Q22 -20 16 0Q0 6 -16 0Z', 'coral', sw=3.5)
        s.line('M0 -2V-20M-8 -2L-10 -16M8 -2L10 -16', T('coral', 2), 2.5)
    at(s, x, y, k, f)

def parrot(s, x, y, k=1, flip=False, hat=True):
    """Captain Crumb sitting; origin at his feet."""
    def f():
        s.path('M-6 -40Q-30 0 -22 40Q-10 44 -4 30Q0 0 10 -30Z', 'coral', sw=4)  # tail
        s.path('M0 -150Q40 -150 44 -110Q50 -60 30 -30Q10 -4 -14 -12Q-40 -26 -36 -80Q-34 -140 0 -150Z', 'palm', sw=4)
        s.path('M-4 -92Q20 -96 30 -70Q34 -40 12 -24Q-10 -26 -14 -50Q-18 -80 -4 -92Z', 'coral', sw=3.5)
        s.path('M-36 -90Q-60 -60 -44 -24Q-30 -20 -24 -40Q-20 -70 -36 -90Z', T('palm', 2), sw=3.5, outline=T('palm', 3), kind=None)
        s.line('M-42 -60L-30 -52M-42 -44L-30 -38', T('palm', 3), 3)
        s.path('M30 -126Q58 -124 58 -100Q56 -86 44 -84Q46 -98 30 -104Z', 'gold', sw=3.5)  # beak
        s.circle(14, -120, 10, 'white', sw=3)
        s.add('<circle cx="17" cy="-120" r="5" fill="%s"/><circle cx="15" cy="-122" r="1.8" fill="#FFFFFF"/>' % T('ink', 3))
        s.line('M-6 0L-10 8M8 -2L10 8', T('gold', 3), 5)
        if hat:
            s.path('M-34 -146Q0 -186 40 -146Q44 -138 34 -140Q0 -152 -30 -138Q-40 -136 -34 -146Z', 'night', sw=3.5)
            s.path('M-20 -150Q2 -196 26 -150Z', 'night', sw=3.5)
            s.add('<circle cx="3" cy="-160" r="4" fill="%s"/>' % T('gold', 1))
        s.hi_ellipse(-6, -132, 12, 5, -30, 0.55)
    at(s, x, y, k, f, flip)

def catamaran(s, x, y, k=1, sail='coral', wrecked=False, sails=True, festive=False):
    def f():
        if wrecked:
            s.path('M-90 -10Q-80 -40 -40 -44H60Q90 -40 96 -10Z', 'wood', sw=4)
            s.line('M-60 -30H70', T('wood', 2), 3)
            s.plank = None
            s.line('M-10 -44L40 -100', T('wood', 3), 10)
            s.line('M-10 -44L40 -100', T('wood', 1), 5)
            s.path('M40 -100Q70 -70 60 -50Q40 -60 30 -80Z', sail, sw=3.5)
            return
        s.add('<ellipse cx="0" cy="4" rx="110" ry="10" fill="%s" fill-opacity="0.25"/>' % T('sea', 3))
        for hx in (-52, 52):
            s.path('M%g -20Q%g 4 %g 4H%gQ%g 4 %g -20Z' % (hx - 46, hx - 40, hx - 20, hx + 24, hx + 42, hx + 50), 'white', sw=4)
            s.line('M%g -12H%g' % (hx - 36, hx + 38), T('coral', 1), 4)
        s.rrect(-96, -34, 192, 16, 6, 'wood', sw=4)
        s.line('M0 -34V-190', T('wood', 3), 9)
        s.line('M0 -34V-190', T('wood', 1), 4)
        if sails:
            s.path('M6 -186Q70 -120 84 -44H6Z', sail, sw=4)
            s.path('M-6 -170Q-50 -110 -60 -44H-6Z', 'white', sw=4)
            s.line('M12 -150Q44 -110 56 -60', T(sail, 0), 5, op=0.7)
        else:
            s.line('M-60 -44Q0 -70 80 -44', '#8A6A40', 3)
        s.path('M0 -190L26 -182L0 -174Z', 'gold', sw=3)
        if festive:
            s.line('M0 -188L-92 -36M0 -188L92 -36', '#8A6A40', 3)
            for i in range(1, 6):
                for sg in (-1, 1):
                    px, py = sg * 92 * i / 6, -188 + 152 * i / 6
                    fam = ('coral', 'gold', 'sea', 'palm', 'gem')[(i + (sg > 0)) % 5]
                    s.add('<path d="M%g %gl10 2l-8 14z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (px - 4, py - 2, T(fam, 1), T(fam, 3)))
    at(s, x, y, k, f)

def hut(s, x, y, k=1, roof='coral', wrecked=False):
    def f():
        s.shadow(0, 2, 96, 12)
        if wrecked:
            s.rrect(-70, -60, 140, 62, 6, 'wood', sw=4)
            s.line('M-70 -30H70', T('wood', 2), 3)
            s.path('M-90 -56L-10 -110L20 -96L-60 -44Z', roof, sw=4)
            s.path('M30 -70L90 -84L96 -64L40 -56Z', roof, sw=4)
            s.rrect(-20, -44, 30, 46, 4, T('wood', 3), sw=0, kind=None)
            plank(s, 60, -10, 20, 70, 14)
            return
        s.rrect(-76, -96, 152, 98, 8, 'wood', sw=4)
        for yy in (-70, -44, -18):
            s.line('M-70 %gH70' % yy, T('wood', 2), 3)
        s.rrect(-20, -62, 40, 64, 8, T('wood', 3), sw=0, kind=None)
        s.rrect(34, -72, 28, 26, 5, 'sea', sw=3.5)
        s.path('M-100 -88L0 -160L100 -88Q104 -80 94 -80H-94Q-104 -80 -100 -88Z', roof, sw=4)
        s.line('M-70 -96L0 -146L70 -96', T(roof, 2), 3)
        s.hi('M-80 -90L-4 -146L4 -140L-70 -88Z', 0.45)
    at(s, x, y, k, f)
