"""Event banners and their round HUD badges: StarFallNight, BeachChillOut, MagicLights."""
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
import things
from chapters import embed

def frame(s):
    s.add('<rect x="5" y="5" width="%d" height="%d" rx="40" fill="none" stroke="%s" stroke-width="10"/>' % (W - 10, H - 10, T('wood', 3)))
ROOT = CONTENT + '/sprites'
W, H = 960, 400

def round_rect_bg(s, gid, stops):
    s.add('<rect x="0" y="0" width="%d" height="%d" rx="44" fill="%s"/>' % (W, H, s.lin(gid, stops)))

def shooting_star(s, x, y, k=1, fam='gold'):
    s.add('<path d="M%g %gL%g %g" stroke="%s" stroke-opacity="0.5" stroke-width="%g" stroke-linecap="round"/>' % (x, y, x - 120 * k, y - 60 * k, T(fam, 0), 14 * k))
    s.add('<path d="M%g %gL%g %g" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="%g" stroke-linecap="round"/>' % (x, y, x - 80 * k, y - 40 * k, 5 * k))
    s.path(star_path(x, y, 22 * k, 10 * k), fam, sw=4)

def lantern(s, x, y, k=1):
    def f():
        g = s.rad('lg', [(0, T('gold', 0), 0.85), (1, T('gold', 1), 0)])
        s.add('<circle cx="0" cy="20" r="60" fill="%s"/>' % g)
        s.line('M0 -30V-8', '#8A6A40', 3)
        s.rrect(-20, -10, 40, 54, 10, 'gold', outline=T('wood', 3), sw=4)
        s.line('M-8 -6V40M8 -6V40', T('wood', 3), 3)
        s.rrect(-24, -14, 48, 10, 4, 'wood', sw=3)
        s.rrect(-24, 40, 48, 10, 4, 'wood', sw=3)
    things.at(s, x, y, k, f)

def firefly(s, x, y, k=1):
    g = s.rad('ff', [(0, T('energy', 0), 0.95), (1, T('energy', 1), 0)])
    s.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, 22 * k, g))
    s.add('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="2"/>' % (x, y, 6 * k, T('energy', 0), T('energy', 3)))

def cocktail(s, x, y, k=1, fam='coral'):
    def f():
        s.path('M-30 -70H30L6 -20V10H18V18H-18V10H-6V-20Z', 'white', outline=T('sea', 3), sw=4)
        s.path('M-24 -62H24L4 -30H-4Z', fam, sw=0)
        s.line('M10 -70L26 -104', T('palm', 2), 5)
        s.path('M26 -104Q50 -120 64 -96Z', 'coral', sw=3)
        s.circle(-24, -70, 10, 'gold', sw=3)
    things.at(s, x, y, k, f)

def starfall():
    s = Svg(W, H)
    round_rect_bg(s, 'sfn', [(0, T('night', 3), 1), (1, T('night', 1), 1)])
    for x, y in ((80, 60), (260, 120), (420, 50), (600, 90), (760, 40), (880, 150), (520, 180), (160, 200)):
        s.path(star_path(x, y, 7, 3), 'gold', sw=2)
    shooting_star(s, 380, 170, 1.2); shooting_star(s, 700, 110, 0.9); shooting_star(s, 860, 250, 0.7)
    s.add('<path d="M0 300Q240 270 480 300T%d 290V356Q%d %d %d %dH44Q0 %d 0 356Z" fill="%s" stroke="%s" stroke-width="6"/>' % (
        W, W, H, W - 44, H, H, s.grad('night'), T('night', 3)))
    things.palm(s, 120, 330, 0.9, 30, 150)
    embed(s, 'map/walkers/bo_hello', 620, 350, 1.2)
    frame(s)
    s.save('%s/ui/events/banner_starfallnight.svg' % ROOT)

def beach():
    s = Svg(W, H)
    round_rect_bg(s, 'bco', [(0, '#7FD3E6', 1), (1, T('coral', 0), 1)])
    s.circle(800, 120, 70, 'gold')
    s.add('<path d="M0 220H%dV300H0Z" fill="%s"/>' % (W, T('sea', 1)))
    s.add('<path d="M0 280Q240 250 480 280T%d 270V356Q%d %d %d %dH44Q0 %d 0 356Z" fill="%s" stroke="%s" stroke-width="6"/>' % (
        W, W, H, W - 44, H, H, s.grad('sand'), T('sand', 3)))
    # a beach umbrella
    s.line('M300 340L330 130', T('wood', 3), 10); s.line('M300 340L330 130', T('wood', 1), 5)
    s.path('M190 170Q330 40 470 150Q440 150 420 166Q390 146 360 160Q330 138 300 160Q270 146 250 168Q220 156 190 170Z', 'coral')
    s.line('M330 100L250 168M330 100L300 160M330 100L360 160M330 100L420 166', T('coral', 2), 4)
    cocktail(s, 540, 340, 1.0, 'coral'); cocktail(s, 640, 350, 0.8, 'gold')
    embed(s, 'map/walkers/lulu_hello', 130, 360, 1.3)
    embed(s, 'map/walkers/crumb_fly2', 880, 300, 0.9)
    frame(s)
    s.save('%s/ui/events/banner_beachchillout.svg' % ROOT)

def lights():
    s = Svg(W, H)
    round_rect_bg(s, 'mls', [(0, T('night', 2), 1), (1, '#7A5AA8', 1)])
    s.line('M40 90Q480 220 920 90', '#8A6A40', 4)
    for i in range(1, 9):
        t = i / 9
        x = 40 + 880 * t
        y = 90 + 4 * t * (1 - t) * 65
        k = 0.7 if i % 2 else 0.55
        lantern(s, x, y + 30 * k, k)
    for x, y in ((120, 250), (300, 300), (500, 240), (700, 290), (860, 230), (420, 330)):
        firefly(s, x, y, 1.0)
    s.add('<path d="M0 330Q240 300 480 330T%d 320V356Q%d %d %d %dH44Q0 %d 0 356Z" fill="%s" stroke="%s" stroke-width="6"/>' % (
        W, W, H, W - 44, H, H, s.grad('palm'), T('palm', 3)))
    embed(s, 'map/walkers/sefa_hello', 200, 380, 1.2)
    embed(s, 'map/walkers/mira_hello', 760, 380, 1.2)
    frame(s)
    s.save('%s/ui/events/banner_magiclights.svg' % ROOT)

def badges():
    def star_badge(s):
        s.add('<path d="M78 62L34 40" stroke="%s" stroke-opacity="0.6" stroke-width="16" stroke-linecap="round"/>' % T('gold', 0))
        s.add('<path d="M78 62L46 46" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="6" stroke-linecap="round"/>')
        s.path(star_path(78, 64, 30, 14), 'gold', sw=4)
    for name, bgfam, draw in (('starfallnight', 'night', star_badge),
                              ('beachchillout', 'coral', lambda s: cocktail(s, 58, 98, 0.62, 'gold')),
                              ('magiclights', 'gem', lambda s: lantern(s, 64, 50, 0.85))):
        s = Svg(128, 128)
        s.circle(64, 66, 56, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
        s.circle(64, 62, 56, bgfam, sw=5)
        draw(s)
        s.hi_ellipse(36, 30, 12, 6, -40, 0.5)
        s.save('%s/ui/events/icon_%s.svg' % (ROOT, name))

starfall(); beach(); lights(); badges()
print('ok')
