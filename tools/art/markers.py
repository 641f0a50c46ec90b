"""Map markers over buildings, effect pieces and the card-game cards."""
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
ROOT = CONTENT + '/sprites'

def marker(name, fam, glow=False):
    s = Svg(128, 150)
    s.shadow(64, 142, 22, 5)
    if glow:
        g = s.rad('mg', [(0, T('gold', 0), 0.9), (1, T('gold', 1), 0)])
        s.add('<circle cx="64" cy="60" r="62" fill="%s"/>' % g)
    d = 'M64 132L46 106Q12 96 12 60Q12 10 64 10Q116 10 116 60Q116 96 82 106Z'
    s.path(d, fam, sw=5)
    s.circle(64, 58, 38, 'parch', sw=4, outline=T(fam, 3))
    s.hi_ellipse(36, 28, 12, 6, -35, 0.6)
    s.save('%s/map/markers/%s.svg' % (ROOT, name))

def lock_marker():
    s = Svg(128, 150)
    s.shadow(64, 142, 30, 6)
    s.circle(64, 70, 54, 'stone', sw=5)
    s.line('M46 70V56Q46 36 64 36Q82 36 82 56V70', T('stone', 3), 14)
    s.line('M46 70V56Q46 36 64 36Q82 36 82 56V70', T('stone', 0), 6)
    s.rrect(36, 64, 56, 42, 10, 'gold', sw=4)
    s.path('M64 74A6 6 0 0 1 67 85L69 95H59L61 85A6 6 0 0 1 64 74Z', T('gold', 3), sw=0, kind=None)
    s.hi_ellipse(38, 40, 12, 6, -35, 0.55)
    s.save('%s/map/markers/lock.svg' % ROOT)

def puff():
    s = Svg(128, 128)
    for cx, cy, r in ((44, 74, 28), (80, 70, 32), (62, 48, 28), (96, 88, 20), (30, 92, 18)):
        s.circle(cx, cy, r, 'white', sw=4, outline=T('sand', 2))
    for cx, cy, r in ((44, 74, 24), (80, 70, 28), (62, 48, 24)):
        s.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r, T('white', 0)))
    s.hi_ellipse(54, 40, 10, 5, -30, 0.7)
    s.save('%s/ui/fx/puff.svg' % ROOT)

def confetti():
    for i, fam in enumerate(('coral', 'gold', 'sea', 'palm', 'gem')):
        s = Svg(32, 32)
        if i % 2:
            s.rrect(6, 10, 20, 12, 3, fam, sw=2.5)
        else:
            s.circle(16, 16, 9, fam, sw=2.5)
        s.save('%s/ui/fx/confetti_%s.svg' % (ROOT, fam))

def cards():
    s = Svg(160, 208)
    s.rrect(4, 10, 152, 194, 22, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 4, 152, 194, 22, 'sea', sw=5)
    s.rrect(18, 18, 124, 166, 14, T('sea', 2), sw=3, kind=None, outline=T('sea', 3))
    # a shell in the middle of the back
    s.path('M80 62Q116 66 114 112Q100 132 80 132Q60 132 46 112Q44 66 80 62Z', 'coral', sw=4)
    s.line('M80 130V72M68 128L60 80M92 128L100 80', T('coral', 2), 3)
    s.rrect(66, 128, 28, 12, 5, 'coral', sw=3)
    for x, y in ((34, 34), (126, 34), (34, 168), (126, 168)):
        s.circle(x, y, 6, 'gold', sw=2.5)
    s.hi(rr_path(24, 12, 60, 7, 3.5), 0.6)
    s.save('%s/ui/cards/card_back.svg' % ROOT)
    s = Svg(160, 208)
    s.rrect(4, 10, 152, 194, 22, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 4, 152, 194, 22, 'parch', sw=5)
    s.add('<rect x="16" y="16" width="128" height="170" rx="14" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="2 9" stroke-linecap="round"/>' % T('sand', 2))
    s.hi(rr_path(24, 12, 60, 7, 3.5), 0.7)
    s.save('%s/ui/cards/card_front.svg' % ROOT)
    s = Svg(160, 208)
    s.rrect(4, 4, 152, 194, 22, 'palm', sw=5)
    s.rrect(16, 16, 128, 170, 14, T('palm', 0), sw=3, kind=None, outline=T('palm', 2))
    s.line('M50 104L72 126L112 80', '#FFFFFF', 14)
    s.save('%s/ui/cards/card_matched.svg' % ROOT)

def fog():
    for name, w, parts in (('fog_a', 560, ((150, 200, 1.4), (290, 180, 1.7), (430, 205, 1.3))),
                           ('fog_b', 500, ((150, 200, 1.5), (340, 190, 1.6)))):
        s = Svg(w, 240)
        for x, y, k in parts:
            d = 'M-70 0Q-92 0 -88 -20Q-84 -40 -60 -36Q-54 -64 -24 -62Q0 -84 28 -62Q58 -70 64 -40Q92 -40 90 -16Q88 0 66 0Z'
            s.add('<path transform="translate(%g %g) scale(%g)" d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-opacity="0.5"/>'
                  % (x, y + 20, k, d, s.grad('white'), T('sea', 2)))
            s.add('<path transform="translate(%g %g) scale(%g)" d="M-84 -8Q-60 -2 -20 -6Q40 -2 84 -10L86 -4Q80 0 66 0H-70Q-86 0 -84 -8Z" fill="%s" fill-opacity="0.7"/>'
                  % (x, y + 20, k, T('sea', 0)))
            s.hi_ellipse(x - 30 * k, y - 30 * k, 16 * k, 6 * k, -15, 0.7)
        s.save('%s/map/fog/%s.svg' % (ROOT, name))

fog()
marker('task', 'sea'); marker('task_ready', 'palm', glow=True); marker('task_locked', 'grey'); lock_marker()
puff(); confetti(); cards()
print('ok')
