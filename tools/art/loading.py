import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
from things import *
OUT = CONTENT

def background():
    s = Svg(1080, 1920)
    s.add('<rect width="1080" height="900" fill="%s"/>' % s.lin('sky', [(0, '#7FD3E6', 1), (0.55, T('sea', 0), 1), (1, '#FFE3C2', 1)]))
    g = s.rad('sunglow', [(0, '#FFF6C8', 0.95), (0.4, T('gold', 0), 0.5), (1, T('coral', 0), 0)])
    s.add('<circle cx="780" cy="850" r="330" fill="%s"/>' % g)
    s.circle(780, 860, 130, 'gold', sw=6)
    s.hi_ellipse(730, 780, 40, 16, -30, 0.6)
    cloud(s, 200, 330, 1.3); cloud(s, 880, 230, 1.0); cloud(s, 560, 560, 0.8, 0.9); cloud(s, 140, 700, 0.7, 0.85)
    # sea
    s.add('<rect y="860" width="1080" height="1060" fill="%s"/>' % s.lin('seag', [(0, T('sea', 0), 1), (0.3, T('sea', 1), 1), (1, T('sea', 2), 1)]))
    s.add('<path d="M0 862H1080" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5"/>')
    s.add('<path d="M640 880H920M680 906H880M720 930H840" stroke="#FFF6C8" stroke-opacity="0.75" stroke-width="8" stroke-linecap="round"/>')
    for (x, y, w) in ((90, 960, 70), (300, 1010, 90), (960, 1000, 80), (120, 1500, 120), (880, 1470, 110), (500, 1740, 0)):
        if w: wave_dash(s, x, y, w)
    catamaran(s, 150, 905, 0.5)
    # island
    s.add('<path d="M40 1380Q60 1260 200 1220Q300 1100 460 1090Q600 1010 760 1080Q940 1120 1040 1290Q1060 1380 1000 1400Z" '
          'fill="%s" fill-opacity="0.5"/>' % T('sea', 0))
    s.path('M70 1370Q90 1260 220 1230Q320 1120 470 1110Q600 1030 760 1100Q920 1140 1010 1290Q1030 1370 980 1380Q540 1420 70 1370Z', 'sand', sw=6)
    s.path('M250 1240Q300 1000 470 960Q620 880 760 990Q860 1060 880 1200Q700 1250 520 1250Q380 1255 250 1240Z', 'palm', sw=6)
    s.line('M320 1180Q420 1130 520 1150M600 1100Q700 1090 800 1140', T('palm', 2), 4)
    s.hi('M320 1080Q400 990 480 985Q420 1020 360 1100Z', 0.45)
    moko(s, 430, 1050, 0.85)
    rua(s, 680, 1040, 0.85)
    palm(s, 200, 1290, 1.3, 40, 180)
    palm(s, 930, 1280, 1.25, 40, 190, flip=True)
    palm(s, 860, 1230, 0.9, 30, 150, flip=True, nuts=False)
    hut(s, 300, 1320, 0.8, 'coral')
    hut(s, 800, 1330, 0.7, 'sea')
    bush(s, 560, 1330, 1.0, flowers='coral'); bush(s, 130, 1370, 0.8)
    # jetty and boat
    s.rrect(500, 1360, 60, 260, 8, 'wood', sw=5)
    for yy in range(1390, 1610, 40):
        s.line('M506 %gH554' % yy, T('wood', 2), 4)
    for px in (498, 562):
        s.rrect(px - 8, 1580, 16, 70, 6, T('wood', 2), sw=4, kind=None, outline=T('wood', 3))
    catamaran(s, 700, 1600, 1.0, 'coral')
    # beach in front
    s.path('M0 1700Q240 1650 520 1690Q800 1730 1080 1660V1920H0Z', 'sand', sw=6)
    s.add('<path d="M0 1712Q240 1662 520 1702Q800 1742 1080 1672" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-opacity="0.8" stroke-linecap="round"/>')
    s.line('M120 1800Q220 1780 320 1800M700 1820Q800 1800 900 1816', T('sand', 2), 5)
    starfish(s, 160, 1860, 1.4); shell(s, 360, 1880, 1.3); shell(s, 980, 1870, 1.1)
    s.rrect(880, 1640, 26, 170, 8, 'wood', sw=5)
    s.rrect(840, 1626, 110, 24, 10, 'wood', sw=5)
    parrot(s, 895, 1632, 0.9, flip=True)
    s.save(OUT + '/sprites/loading/background.svg')

def ring(cx, cy, r):
    return 'M%g %ga%g %g 0 1 0 %g 0a%g %g 0 1 0 %g 0' % (cx - r, cy, r, r, 2 * r, r, r, -2 * r)

def logo():
    """The word mark, drawn as thick strokes so it needs no font."""
    s = Svg(600, 280)
    s.add('<g transform="translate(0 22)">')
    d = ' '.join([ring(128, 128, 60), 'M156 164L196 204',
                  ring(292, 150, 36), 'M332 114V188',
                  'M384 188V114M384 150Q390 112 432 116',
                  'M466 188V114M466 148Q472 112 506 112Q542 112 542 148V188'])
    s.add('<path transform="translate(6 10)" d="%s" fill="none" stroke="%s" stroke-opacity="0.18" stroke-width="46" stroke-linecap="round" stroke-linejoin="round"/>' % (d, SHADOW))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="46" stroke-linecap="round" stroke-linejoin="round"/>' % (d, T('coral', 3)))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>' % (d, s.lin('lg', [(0, T('gold', 0), 1), (0.45, T('gold', 1), 1), (1, T('gold', 2), 1)])))
    s.add('<path d="M78 104Q92 78 118 72M262 134Q270 122 284 118M332 124V134M384 124V132M470 126Q478 120 490 120" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>')
    # a palm sprouting from the Q
    s.line('M168 78Q176 52 194 36', T('wood', 3), 12)
    s.line('M168 78Q176 52 194 36', T('wood', 1), 6)
    for a in (-170, -120, -70, -20):
        r = math.radians(a)
        ex, ey = 194 + 52 * math.cos(r), 36 + 52 * math.sin(r) + 16
        s.path('M194 36Q%.1f %.1f %.1f %.1fQ%.1f %.1f 194 36Z' % (194 + 30 * math.cos(r) - 10, 36 + 30 * math.sin(r) - 14, ex, ey,
                                                                   194 + 30 * math.cos(r) + 10, 36 + 30 * math.sin(r) + 6), 'palm', sw=4)
    s.circle(190, 44, 7, 'wood', sw=3)
    wave = 'M230 236Q270 220 310 236T390 236T470 236T550 236'
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % (wave, T('sea', 3)))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (wave, T('sea', 1)))
    s.add('</g>')
    s.save(OUT + '/sprites/loading/logo.svg')

def icon():
    s = Svg(256, 256)
    s.rrect(8, 8, 240, 240, 56, 'sea', sw=10)
    s.add('<circle cx="168" cy="108" r="44" fill="%s" stroke="%s" stroke-width="8"/>' % (s.grad('gold'), T('gold', 3)))
    s.path('M24 200Q60 150 128 150Q196 150 232 200Q232 240 200 240H56Q24 240 24 200Z', 'sand', sw=10)
    # palm: trunk and four broad fronds
    s.line('M92 196Q90 130 118 84', T('wood', 3), 26)
    s.line('M92 196Q90 130 118 84', T('wood', 1), 14)
    for d in ('M118 84Q80 50 40 76Q76 76 118 90Z', 'M118 84Q110 40 140 28Q136 60 122 90Z',
              'M118 84Q160 56 200 80Q160 82 120 92Z', 'M118 86Q150 110 150 150Q130 118 114 94Z',
              'M118 86Q80 104 70 140Q96 114 120 96Z'):
        s.path(d, 'palm', sw=8)
    s.circle(112, 96, 10, 'wood', sw=6)
    s.hi(rr_path(40, 24, 80, 14, 7), 0.6)
    s.add('<path d="M150 222Q170 212 190 222" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="8" stroke-linecap="round"/>')
    s.save(OUT + '/icon.svg')

background(); logo(); icon()
