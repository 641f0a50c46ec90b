"""Small full figures that walk the map paths: idle, two walking steps and a wave."""
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
OUT = CONTENT + '/sprites/map/walkers'
INK = T('ink', 3)

def figure(s, c, pose):
    """c: skin, top, bottom, skirt, wide, plus hair/hat callbacks."""
    sk = c['skin']
    wide = c.get('wide', 1.0)
    s.shadow(64, 184, 30 * wide, 6)
    step = {'idle': 0, 'walk1': 1, 'walk2': -1, 'hello': 0}[pose]
    # legs or skirt
    if c.get('skirt'):
        sway = step * 6
        s.path('M%g 118L%g 176Q64 %g %g 176L%g 118Z' % (64 - 18 * wide, 64 - 30 * wide + sway, 182 - abs(sway), 64 + 30 * wide + sway, 64 + 18 * wide), c['skirt'], sw=4)
        for sg in (-1, 1):
            s.ellipse(64 + sg * 12 + step * sg * 4, 180, 9, 5, 'wood', sw=3)
    else:
        for sg in (-1, 1):
            dx = sg * 10 + step * sg * 6
            s.line('M%g 128L%g 176' % (64 + sg * 10, 64 + dx), T(c['legs'], 3), 14)
            s.line('M%g 128L%g 176' % (64 + sg * 10, 64 + dx), T(c['legs'], 1), 8)
            s.ellipse(64 + dx + sg * 2, 180, 10, 5, 'wood', sw=3)
        s.path('M%g 112H%gL%g 144H%gZ' % (64 - 20 * wide, 64 + 20 * wide, 64 + 22 * wide, 64 - 22 * wide), c['bottom'], sw=4)
    # arms
    for sg in (-1, 1):
        sx = 64 + sg * 20 * wide
        if pose == 'hello' and sg == 1:
            ex, ey = sx + 14, 66
        else:
            ex, ey = sx + sg * 8 - step * sg * 6 * (1 if sg == 1 else -1), 128
        s.line('M%g 92L%g %g' % (sx, ex, ey), T(c['top'], 3), 14)
        s.line('M%g 92L%g %g' % (sx, ex, ey), T(c['top'], 1), 8)
        s.circle(ex, ey, 6, sk, sw=3)
    # body
    s.rrect(64 - 22 * wide, 84, 44 * wide, 40, 14 * wide, c['top'], sw=4)
    if c.get('body'):
        c['body'](s)
    # head
    s.circle(64, 56, 30, sk, sw=4)
    if c.get('hair'):
        c['hair'](s)
    # the face turns a little to the right, so a flipped walker looks the other way
    for ex in (59, 79):
        s.add('<ellipse cx="%g" cy="58" rx="3.6" ry="4.6" fill="%s"/>' % (ex, INK))
    s.add('<path d="M63 70Q70 76 77 70" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK)
    for ex in (52, 86):
        s.add('<ellipse cx="%g" cy="67" rx="5.5" ry="3.5" fill="%s" fill-opacity="0.45"/>' % (ex, T('coral', 1)))
    s.add('<path d="M92 60Q96 64 92 68" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % T(sk, 3))
    if c.get('front'):
        c['front'](s)

def mira_hair(s):
    for cx, cy, r in ((44, 40, 12), (56, 30, 13), (72, 30, 13), (84, 40, 12), (38, 52, 9), (90, 52, 9)):
        s.circle(cx, cy, r, 'hairD', sw=3)
    s.path('M36 44Q64 30 92 44L91 52Q64 40 37 52Z', 'coral', sw=3)

def mira_body(s):
    s.rrect(50, 96, 28, 26, 6, T('sea', 2), sw=3, kind=None, outline=T('sea', 3))
    s.line('M50 86V98M78 86V98', T('sea', 3), 4)

def tavi_hair(s):
    s.path('M36 60Q38 96 64 98Q90 96 92 60Q84 72 64 72Q44 72 36 60Z', 'white', sw=3.5)
    s.path('M38 40Q40 20 64 20Q88 20 90 40Z', 'white', sw=3.5)
    s.path('M34 40H94L92 48H36Z', 'night', sw=3.5)
    s.circle(64, 32, 4, 'gold', sw=2)

def tavi_front(s):
    s.path('M56 72Q70 64 84 72Q70 78 56 72Z', 'white', sw=3)

def tavi_body(s):
    for x in (50, 64, 78):
        s.line('M%g 88V120' % x, T('sea', 1), 5)

def lulu_hair(s):
    s.path('M34 58Q32 24 64 24Q96 24 94 58Q86 40 64 40Q42 40 34 58Z', 'gold', sw=3.5)
    s.path('M56 26Q54 10 66 14Q76 10 74 24Z', 'gold', sw=3)
    for x in (36, 92):
        s.add('<circle cx="%g" cy="74" r="5" fill="none" stroke="%s" stroke-width="3"/>' % (x, T('gold', 2)))

def lulu_body(s):
    s.path('M50 100H78L82 124H46Z', 'parch', sw=3)

def bo_hair(s):
    s.path('M8 44Q14 30 64 30Q114 30 120 44Q110 52 64 50Q18 52 8 44Z', 'sand', sw=3.5)
    s.path('M40 36Q40 12 64 12Q88 12 88 36Z', 'sand', sw=3.5)
    s.path('M40 30H88V37H40Z', 'coral', sw=0, kind=None)

def sefa_hair(s):
    s.circle(64, 24, 12, 'stone', sw=3)
    s.path('M36 54Q34 30 64 30Q94 30 92 54Q80 40 64 42Q48 40 36 54Z', 'stone', sw=3)
    for x in (59, 79):
        s.add('<circle cx="%g" cy="58" r="8" fill="none" stroke="%s" stroke-width="2.5"/>' % (x, T('gold', 3)))

def sefa_body(s):
    s.path('M40 86Q64 80 88 86L84 108Q64 116 44 108Z', 'coral', sw=3)

CAST = {
    'mira': dict(skin='skinM', top='white', bottom='sea', legs='sea', hair=mira_hair, body=mira_body),
    'tavi': dict(skin='skinL', top='white', bottom='night', legs='night', hair=tavi_hair, body=tavi_body, front=tavi_front, wide=1.3),
    'lulu': dict(skin='skinD', top='coral', skirt='coral', hair=lulu_hair, body=lulu_body),
    'bo': dict(skin='skinM', top='palm', bottom='sand', legs='skinM', hair=bo_hair),
    'sefa': dict(skin='skinL', top='sand', skirt='sand', hair=sefa_hair, body=sefa_body, wide=0.9),
}

def crumb(s, up):
    s.shadow(64, 184, 20, 5, 0.12)
    s.path('M56 96Q40 130 50 150Q60 150 64 130Z', 'coral', sw=3.5)  # tail
    wy = -34 if up else 26
    for sg in (-1, 1):
        s.path('M%g 84Q%g %g %g %gQ%g %g %g 98Z' % (64 + sg * 12, 64 + sg * 46, 84 + wy, 64 + sg * 60, 84 + wy * 0.9, 64 + sg * 34, 92, 64 + sg * 10), 'palm', sw=3.5)
    s.ellipse(64, 86, 20, 26, 'palm', sw=3.5)
    s.ellipse(64, 94, 12, 14, 'coral', sw=0)
    s.circle(64, 58, 18, 'palm', sw=3.5)
    s.path('M66 56Q86 56 84 72Q80 78 74 74Q76 66 66 64Z', 'gold', sw=3)
    s.add('<circle cx="60" cy="54" r="5" fill="#FFFFFF" stroke="%s" stroke-width="2"/><circle cx="61" cy="54" r="2.5" fill="%s"/>' % (T('palm', 3), INK))
    s.path('M44 48Q64 24 84 48Q64 40 44 48Z', 'night', sw=3)

for n, c in CAST.items():
    for pose in ('idle', 'walk1', 'walk2', 'hello'):
        s = Svg(128, 192)
        figure(s, c, pose)
        s.save('%s/%s_%s.svg' % (OUT, n, pose))
for pose, up in (('fly1', True), ('fly2', False)):
    s = Svg(128, 192)
    crumb(s, up)
    s.save('%s/crumb_%s.svg' % (OUT, pose))
print('ok')
