"""Cutscene props: the mail boat, and gulls that cross the map."""
import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
ROOT = CONTENT + '/sprites'

def mailboat():
    s = Svg(384, 288)
    s.add('<ellipse cx="192" cy="262" rx="170" ry="14" fill="%s" fill-opacity="0.3"/>' % T('sea', 3))
    s.path('M24 190H360L330 252Q326 262 314 262H70Q58 262 54 252Z', 'white', outline=T('sea', 3), sw=5)
    s.line('M40 214H344', T('coral', 1), 10)
    s.rrect(90, 120, 170, 74, 14, 'sea', sw=5)
    for x in (110, 160, 210):
        s.rrect(x, 136, 34, 30, 8, 'parch', sw=3.5, outline=T('sea', 3))
    s.path('M80 124H270L254 104H96Z', 'coral', sw=4)
    s.rrect(276, 70, 34, 124, 10, 'coral', sw=5)
    s.rrect(270, 64, 46, 18, 6, T('coral', 3), sw=0, kind=None)
    for i, (cx, cy, r) in enumerate(((300, 46, 14), (318, 24, 10), (340, 10, 7))):
        s.add('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" fill-opacity="%.2f" stroke="%s" stroke-width="3" stroke-opacity="0.5"/>' % (cx, cy, r, 0.9 - i * 0.2, T('stone', 2)))
    s.line('M60 190V60', T('wood', 3), 8); s.line('M60 190V60', T('wood', 1), 4)
    s.path('M64 64H124V104H64Z', 'gold', sw=4)  # the mail flag: an envelope
    s.add('<path d="M66 66L94 88L122 66" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % T('gold', 3))
    s.hi(rr_path(100, 126, 60, 7, 3.5), 0.55)
    for x in (40, 120, 300):
        s.add('<path d="M%g 270q15 -8 30 0" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>' % x)
    s.save('%s/map/props/mailboat.svg' % ROOT)

def gull(name, up):
    s = Svg(128, 96)
    wy = -30 if up else 18
    for sg in (-1, 1):
        s.path('M%g 52Q%g %g %g %gQ%g %g %g 58Z' % (64 + sg * 6, 64 + sg * 30, 52 + wy, 64 + sg * 58, 44 + wy * 0.8, 64 + sg * 34, 56, 64 + sg * 4), 'white', outline=T('stone', 3), sw=3.5)
    s.ellipse(64, 56, 18, 11, 'white', outline=T('stone', 3), sw=3.5)
    s.circle(82, 50, 8, 'white', outline=T('stone', 3), sw=3)
    s.path('M88 50L100 53L88 56Z', 'gold', sw=2)
    s.add('<circle cx="84" cy="48" r="2" fill="%s"/>' % T('ink', 3))
    s.save('%s/map/walkers/%s.svg' % (ROOT, name))

mailboat(); gull('gull_fly1', True); gull('gull_fly2', False)
print('ok')
