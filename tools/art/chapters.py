"""Chapter pictures: small scenes put together from the finished sprites."""
import os, sys, math, re
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
import things
ROOT = CONTENT + '/sprites'
W, H = 960, 560

def embed(s, name, x, y, k, flip=False):
    """Draw a finished sprite with its ground point (bottom centre) at x, y."""
    t = open('%s/%s.svg' % (ROOT, name)).read()
    w = float(re.search(r'width="([\d.]+)"', t).group(1)); h = float(re.search(r'height="([\d.]+)"', t).group(1))
    m = re.search(r'<defs>(.*?)</defs>', t)
    if m:
        for g in re.findall(r'(<(linear|radial)Gradient id="([^"]+)".*?</\2Gradient>)', m.group(1)):
            s.defs.setdefault(g[2], g[0])
    body = re.sub(r'^.*?<svg[^>]*>', '', t, flags=re.S)
    body = re.sub(r'<defs>.*?</defs>', '', body, flags=re.S).replace('</svg>', '').strip()
    sx = -k if flip else k
    s.add('<g transform="translate(%g %g) scale(%g %g) translate(%g %g)">%s</g>' % (x, y, sx, k, -w / 2, -h, body))

def frame(s):
    s.add('<rect x="5" y="5" width="%d" height="%d" rx="40" fill="none" stroke="%s" stroke-width="10"/>' % (W - 10, H - 10, T('wood', 3)))

def sky(s, top, bottom, gid):
    s.add('<rect x="0" y="0" width="%d" height="%d" rx="44" fill="%s"/>' % (W, H, s.lin(gid, [(0, top, 1), (1, bottom, 1)])))

def sea(s, y, night=False):
    a, b = (T('night', 1), T('night', 3)) if night else (T('sea', 0), T('sea', 2))
    s.add('<path d="M0 %gH%dV%gQ%d %d %d %dH44Q0 %d 0 %gZ" fill="%s"/>' % (y, W, H - 44, W, H, W - 44, H, H, H - 44, s.lin('sea' + str(night), [(0, a, 1), (1, b, 1)])))
    for x, yy, w in ((80, y + 40, 60), (400, y + 70, 80), (760, y + 30, 60)):
        things.wave_dash(s, x, yy, w, 0.6 if not night else 0.3)

def beach(s, y0, fam='sand'):
    s.add('<path d="M0 %gQ240 %g 480 %gQ720 %g %d %gV%gQ%d %d %d %dH44Q0 %d 0 %gZ" fill="%s" stroke="%s" stroke-width="6"/>' % (
        y0, y0 - 40, y0 - 10, y0 + 20, W, y0 - 30, H - 44, W, H, W - 44, H, H, H - 44, s.grad(fam), T(fam, 3)))

def ch1():
    s = Svg(W, H)
    sky(s, '#7FD3E6', '#FFE3C2', 'sk1')
    things.cloud(s, 200, 130, 1.0); things.cloud(s, 760, 90, 0.8)
    sea(s, 250)
    things.catamaran(s, 760, 270, 0.45, 'coral')  # the mail boat leaving
    beach(s, 360)
    embed(s, 'buildings/jetty_wrecked', 230, 430, 0.55)
    embed(s, 'decorations/boat_wrecked', 700, 470, 0.9)
    embed(s, 'decorations/palm_wrecked', 520, 520, 0.9)
    embed(s, 'map/walkers/mira_hello', 420, 500, 1.3)
    s.rrect(440, 450, 60, 46, 8, 'coral', sw=4)  # her suitcase
    s.line('M456 450V440H484V450', T('coral', 3), 5)
    embed(s, 'map/walkers/crumb_fly1', 880, 250, 0.8)
    frame(s)
    s.save('%s/ui/chapters/chapter1.svg' % ROOT)

def ch2():
    s = Svg(W, H)
    sky(s, '#8FDDEE', '#FFF0CC', 'sk2')
    things.cloud(s, 140, 110, 0.9); things.cloud(s, 820, 140, 0.7)
    sea(s, 260)
    beach(s, 330)
    embed(s, 'buildings/market_01', 480, 480, 0.9)
    embed(s, 'decorations/crates_01', 130, 510, 0.9)
    embed(s, 'map/walkers/lulu_hello', 780, 520, 1.4)
    embed(s, 'map/walkers/bo_walk1', 880, 530, 1.2)
    embed(s, 'decorations/sandfortress_01', 120, 380, 0.6)
    embed(s, 'decorations/palm_01', 900, 330, 0.8)
    frame(s)
    s.save('%s/ui/chapters/chapter2.svg' % ROOT)

def ch3():
    s = Svg(W, H)
    sky(s, '#9FE6EE', '#DDF8FA', 'sk3')
    sea(s, 230)
    for x, y, w, h in ((780, 330, 280, 160), (920, 360, 200, 120)):
        things.rock(s, x, y, 1, w, h)
    embed(s, 'buildings/idolRua_03', 780, 320, 0.55)
    s.add('<path d="M0 330Q200 290 420 320Q560 340 640 400V%gH44Q0 %g 0 %gZ" fill="%s" stroke="%s" stroke-width="6"/>' % (H - 44, H, H - 44, s.grad('palm'), T('palm', 3)))
    s.add('<path d="M0 420Q300 380 640 420Q800 440 %d 420V%gQ%d %d %d %dH44Q0 %d 0 %gZ" fill="%s" stroke="%s" stroke-width="6"/>' % (W, H - 44, W, H, W - 44, H, H, H - 44, s.grad('sand'), T('sand', 3)))
    embed(s, 'buildings/weavinghut_01', 280, 470, 0.75)
    embed(s, 'map/walkers/sefa_hello', 560, 520, 1.35)
    embed(s, 'decorations/boat_02', 820, 540, 0.8)
    frame(s)
    s.save('%s/ui/chapters/chapter3.svg' % ROOT)

def ch4():
    s = Svg(W, H)
    sky(s, T('night', 3), T('night', 1), 'sk4')
    for x, y in ((90, 80), (300, 50), (520, 120), (700, 60), (880, 110), (420, 200), (160, 210)):
        s.path(star_path(x, y, 9, 4), 'gold', sw=2.5)
    for cx, cy, fam in ((240, 150, 'coral'), (640, 120, 'gem'), (820, 200, 'gold')):
        for k in range(10):
            a = math.radians(k * 36)
            s.line('M%.1f %.1fL%.1f %.1f' % (cx + 14 * math.cos(a), cy + 14 * math.sin(a), cx + 48 * math.cos(a), cy + 48 * math.sin(a)), T(fam, 1), 6)
        s.add('<circle cx="%g" cy="%g" r="8" fill="%s"/>' % (cx, cy, T(fam, 0)))
    sea(s, 300, night=True)
    embed(s, 'buildings/lighthouse_02', 830, 400, 0.55)
    beach(s, 390)
    embed(s, 'decorations/garland_01', 330, 500, 1.05)
    embed(s, 'decorations/firepit_01', 560, 520, 0.8)
    embed(s, 'map/walkers/tavi_hello', 160, 530, 1.3)
    embed(s, 'map/walkers/mira_hello', 700, 540, 1.3)
    embed(s, 'decorations/lanternpost_01', 60, 520, 0.7)
    s.add('<rect x="0" y="0" width="%d" height="%d" rx="44" fill="%s" fill-opacity="0.16"/>' % (W, H, T('night', 2)))
    frame(s)
    s.save('%s/ui/chapters/chapter4.svg' % ROOT)

ch1(); ch2(); ch3(); ch4()
print('ok')
