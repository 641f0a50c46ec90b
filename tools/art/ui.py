import os, json, math, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *

OUT = sys.argv[1] if len(sys.argv) > 1 else CONTENT + '/sprites/ui'
SLICES = {}

def save(svg, name, border=None):
    svg.save('%s/%s.svg' % (OUT, name))
    if border:
        SLICES[name] = border

# ---------------------------------------------------------------- panels
def panel(name, c, w=192, h=192, r=44, lip=10, border=None, hl=True, outline=None):
    s = Svg(w, h)
    sw = 5
    s.rrect(3, 8, w - 6, h - 11, r, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(sw / 2 + 1, lip, w - sw - 2, h - lip - sw / 2 - 4, r, dark(c, 0.8), sw=sw, kind=None, outline=outline or dark(c))
    s.rrect(sw / 2 + 1, sw / 2 + 1, w - sw - 2, h - lip - sw - 4, r, c, sw=sw, outline=outline or dark(c), lit=0.25)
    if hl:
        s.hi(rr_path(r * 0.6, 9, w - r * 1.2, 10, 5), 0.6)
    save(s, name, border or [r + 8, r + 14, r + 8, r + 8])

def popup_frame(name, frame, inner, w=256, h=256):
    s = Svg(w, h)
    R, fw = 60, 22
    s.rrect(4, 12, w - 8, h - 14, R, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 10, w - 8, h - 16, R, dark(frame, 0.78), sw=5, kind=None, outline=dark(frame, 0.5))
    s.rrect(4, 4, w - 8, h - 17, R, frame, sw=5, outline=dark(frame, 0.5), lit=0.3)
    s.hi(rr_path(R * 0.7, 10, w - R * 1.4, 9, 4.5), 0.55)
    # inner page, with a soft inner shadow along its top edge
    s.rrect(fw + 3, fw + 3, w - 2 * fw - 6, h - 2 * fw - 16, R - fw + 4, inner, sw=4, outline=dark(frame, 0.62), lit=0.15)
    s.add('<path d="M%g %gH%g" stroke="%s" stroke-width="6" stroke-opacity="0.18" stroke-linecap="round"/>'
          % (fw + 26, fw + 9, w - fw - 26, dark(inner, 0.5)))
    # rivets in the corners
    for x, y in ((fw - 4, fw - 4), (w - fw + 4, fw - 4), (fw - 4, h - fw - 13), (w - fw + 4, h - fw - 13)):
        s.circle(x, y, 6.5, 'gold', sw=2.5, outline=dark(frame, 0.5))
        s.add('<circle cx="%g" cy="%g" r="2" fill="#FFFFFF" fill-opacity="0.8"/>' % (x - 2, y - 2))
    save(s, name, [80, 88, 80, 80])

def hud_pill(name):
    s = Svg(160, 72)
    s.rrect(2, 6, 156, 62, 31, T('night', 3), sw=0, kind=None, extra=' fill-opacity="0.25"')
    s.rrect(3, 3, 154, 62, 31, T('night', 3), sw=4, kind=None, outline=T('night', 3), extra=' fill-opacity="0.6" stroke-opacity="0.8"')
    s.add('<path d="M30 12H130" stroke="#FFFFFF" stroke-opacity="0.22" stroke-width="5" stroke-linecap="round"/>')
    save(s, name, [36, 30, 36, 30])

def inset(name, c):
    s = Svg(128, 128)
    s.rrect(3, 3, 122, 122, 30, mix(c, dark(c, 0.7), 0.35), sw=4, kind=None, outline=dark(c, 0.6))
    s.add('<path d="M14 30Q14 12 32 12H96Q114 12 114 30" fill="none" stroke="%s" stroke-opacity="0.3" stroke-width="9" stroke-linecap="round"/>' % dark(c, 0.45))
    s.add('<path d="M26 120H102" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4" stroke-linecap="round"/>')
    save(s, name, [36, 36, 36, 36])

def cell(name, c):
    s = Svg(144, 152)
    s.rrect(3, 12, 138, 137, 30, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(3, 9, 138, 136, 30, dark(c, 0.8), sw=4, kind=None, outline=dark(c, 0.55))
    s.rrect(3, 3, 138, 132, 30, c, sw=4, outline=dark(c, 0.55), lit=0.3)
    s.hi(rr_path(26, 9, 92, 8, 4), 0.6)
    save(s, name, [40, 48, 40, 40])

def bottom_bar(name):
    w, h = 256, 180
    s = Svg(w, h)
    s.path('M0 40Q0 12 40 12H%gQ%g 12 %g 40V%gH0Z' % (w - 40, w, w, h + 4), 'wood', sw=5, lit=0.3)
    for y in (62, 112, 162):
        s.line('M18 %gH%g' % (y, w - 18), dark('wood', 0.75), 4, op=0.7)
    s.hi('M40 20H%gQ%g 20 %g 30H22Q26 20 40 20Z' % (w - 40, w - 24, w - 20), 0.35)
    save(s, name, [64, 40, 64, 64])

def dialog_box(name):
    w, h = 256, 200
    s = Svg(w, h)
    s.rrect(4, 14, w - 8, h - 16, 44, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4.5, 4.5, w - 9, h - 13, 44, 'parch', sw=6, outline=dark('coral', 0.6), lit=0.1)
    s.add('<rect x="14" y="14" width="%d" height="%d" rx="34" fill="none" stroke="%s" stroke-width="3" '
          'stroke-dasharray="2 9" stroke-linecap="round" stroke-opacity="0.6"/>' % (w - 28, h - 34, col('coral')))
    save(s, name, [60, 64, 60, 60])

# ---------------------------------------------------------------- ribbons
def ribbon(name, c, w=360, h=120):
    s = Svg(w, h)
    d = dark(c, 0.55)
    # tails, behind, with a notch
    for sgn in (1, -1):
        x0 = 0 if sgn == 1 else w
        def X(v): return x0 + sgn * v
        s.path(poly([(X(70), 30), (X(4), 30), (X(30), 62), (X(4), 96), (X(70), 96)]), dark(c, 0.82), sw=5, outline=d, kind=None)
        s.path(poly([(X(50), 80), (X(70), 96), (X(70), 80)]), dark(c, 0.55), sw=3, outline=d, kind=None)
    band = 'M48 14Q%g 2 %g 14V80Q%g 68 48 80Z' % (w / 2, w - 48, w / 2)
    s.add('<path transform="translate(0 8)" d="%s" fill="%s" fill-opacity="0.18"/>' % (band, SHADOW))
    s.path(band, c, sw=5, outline=d, lit=0.3)
    s.hi('M60 22Q%g 12 %g 22V30Q%g 20 60 30Z' % (w / 2, w - 60, w / 2), 0.45)
    save(s, name, [110, 40, 110, 40])

def plank(name):
    w, h = 360, 130
    s = Svg(w, h)
    s.path('M22 20Q10 20 12 34L18 96Q20 108 34 108H%gQ%g 108 %g 96L%g 34Q%g 20 %g 20Z'
           % (w - 34, w - 20, w - 18, w - 12, w - 10, w - 22), 'wood', sw=6, lit=0.3)
    s.line('M30 64H%g' % (w - 30), dark('wood', 0.72), 4, op=0.6)
    s.hi('M34 28H%gQ%g 28 %g 36H26Q26 28 34 28Z' % (w - 34, w - 24, w - 24), 0.35)
    for x in (34, w - 34):
        for y in (44, 88):
            s.circle(x, y, 5, 'stone', sw=2, kind=None, outline=dark('wood', 0.45))
    save(s, name, [60, 40, 60, 40])

# ---------------------------------------------------------------- buttons
def button(name, c, w=240, h=124, r=46, state='normal'):
    s = Svg(w, h)
    grey = state == 'disabled'
    fam = 'grey' if grey else c
    base = fam
    d = T(fam, 3)
    lip = 12
    off = 8 if state == 'pressed' else 0
    s.rrect(4, 16, w - 8, h - 18, r, SHADOW, sw=0, kind=None, extra=' fill-opacity="%g"' % (0.12 if off else 0.18))
    s.rrect(4, 3 + lip, w - 8, h - lip - 9, r, dark(base, 0.74), sw=5, kind=None, outline=d)
    if off:
        s.add('<rect x="4" y="%g" width="%g" height="%g" rx="%g" fill="%s" stroke="%s" stroke-width="5"/>'
              % (4 + off, w - 8, h - lip - 9, r, s.grad_pressed(fam), d))
    else:
        s.rrect(4, 4, w - 8, h - lip - 9, r, base, sw=5, outline=d)
    if not grey:
        s.hi(rr_path(r * 0.7, 11 + off, w - r * 1.4, 14, 7), 0.35 if off else 0.6)
    if not grey and not off:
        s.add('<circle cx="%g" cy="%g" r="5" fill="#FFFFFF" fill-opacity="0.7"/>' % (r * 0.55, 30 + off))
    save(s, name, [r + 10, r + 16, r + 10, r + 8])

def round_button(name, c, state='normal', glyph=None, size=112):
    s = Svg(size, size + 8)
    grey = state == 'disabled'
    fam = 'grey' if grey else c
    base = fam
    d = T(fam, 3)
    R = size / 2 - 4
    off = 6 if state == 'pressed' else 0
    cx = size / 2
    s.shadow(cx, size + 1, R * 0.8, 6)
    s.circle(cx, size / 2 + 6, R, dark(base, 0.74), sw=5, kind=None, outline=d)
    if off:
        s.add('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="5"/>' % (cx, size / 2 + off, R, s.grad_pressed(fam), d))
    else:
        s.circle(cx, size / 2, R, base, sw=5, outline=d)
    if not grey:
        s.hi_ellipse(cx - R * 0.45, size / 2 + off - R * 0.5, R * 0.32, R * 0.16, -35, 0.6)
    if glyph:
        glyph(s, cx, size / 2 + off, R, grey)
    save(s, name)

def x_glyph(s, cx, cy, R, grey):
    k = R * 0.42
    d = 'M%g %gL%g %gM%g %gL%g %g' % (cx - k, cy - k, cx + k, cy + k, cx + k, cy - k, cx - k, cy + k)
    s.line(d, T('coral', 3) if not grey else T('grey', 3), R * 0.42)
    s.line(d, '#FFFFFF' if not grey else T('grey', 0), R * 0.24)

# ---------------------------------------------------------------- bars
def bar_frame(name):
    s = Svg(256, 60)
    s.rrect(3, 3, 250, 54, 27, T('night', 3), sw=4, kind=None, outline=T('night', 3), extra=' fill-opacity="0.7"')
    s.add('<path d="M26 11H230" stroke="#161B4A" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"/>')
    s.add('<path d="M28 52H228" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="3" stroke-linecap="round"/>')
    save(s, name, [30, 24, 30, 24])

def bar_fill(name, c):
    s = Svg(240, 44)
    s.rrect(3, 3, 234, 38, 19, c, sw=3, outline=dark(c, 0.6), lit=0.35)
    s.hi(rr_path(16, 8, 208, 8, 4), 0.5)
    save(s, name, [22, 18, 22, 18])

# ---------------------------------------------------------------- badges
def badge(name, c, glyph=None, border=None):
    s = Svg(64, 64)
    s.add('<g transform="translate(32 32) scale(0.94) translate(-32 -31)">')
    s.circle(32, 33, 28, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.add('<circle cx="32" cy="30" r="27" fill="%s" stroke="#FFFFFF" stroke-width="5"/>' % s.grad_pressed(c))
    s.add('<circle cx="32" cy="30" r="29.5" fill="none" stroke="%s" stroke-width="2"/>' % dark(c, 0.5))
    s.hi_ellipse(23, 19, 9, 4.5, -30, 0.55)
    if glyph:
        glyph(s)
    s.add('</g>')
    save(s, name, border)

def bang(s):
    s.add('<path d="M28 13H36L34.5 35H29.5Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="3" stroke-linejoin="round"/>')
    s.add('<circle cx="32" cy="43.5" r="4.3" fill="#FFFFFF"/>')

def tick(s):
    s.line('M20 31L29 40L45 22', '#FFFFFF', 7)

# ---------------------------------------------------------------- bubbles
def speech(name):
    w, h = 240, 190
    s = Svg(w, h)
    body = ('M40 6H%gQ%g 6 %g 40V112Q%g 146 %g 146H84L52 182Q46 186 46 178L50 146H40Q6 146 6 112V40Q6 6 40 6Z'
            % (w - 40, w - 6, w - 6, w - 6, w - 40))
    s.add('<path transform="translate(3 6)" d="%s" fill="#3A2A1A" fill-opacity="0.18"/>' % body)
    s.path(body, 'parch', sw=5, outline=dark('sand', 0.5), lit=0.05)
    s.hi(rr_path(40, 14, w - 80, 8, 4), 0.7)
    save(s, name, [88, 80, 48, 48])

def tooltip(name):
    s = Svg(160, 120)
    s.rrect(4, 10, 152, 104, 34, T('ink', 3), sw=0, kind=None, extra=' fill-opacity="0.25"')
    s.rrect(3, 3, 154, 104, 34, T('ink', 2), sw=4, kind=None, outline=T('ink', 3), extra=' fill-opacity="0.92"')
    s.add('<path d="M34 12H126" stroke="#FFFFFF" stroke-opacity="0.2" stroke-width="5" stroke-linecap="round"/>')
    save(s, name, [40, 40, 40, 40])
    t = Svg(48, 30)
    t.add('<path d="M2 2H46L26 26Q24 28 22 26Z" fill="%s" fill-opacity="0.92" stroke="#0C1626" stroke-width="4" '
          'stroke-linejoin="round"/>' % T('ink', 2))
    t.add('<path d="M1 1H47" stroke="%s" stroke-width="6"/>' % T('ink', 2))
    save(t, name + '_tail')

# ---------------------------------------------------------------- icons
ICONS = {}
def icon(fn):
    ICONS[fn.__name__] = fn; return fn

def base_icon(shadow=True):
    s = Svg(128, 128)
    if shadow:
        s.shadow(64, 114, 40, 8)
    return s

@icon
def energy(s):
    s.path(poly([(72, 6), (26, 70), (56, 70), (42, 120), (102, 48), (72, 48), (92, 6)]), 'energy')
    s.hi(poly([(72, 14), (40, 62), (50, 62), (80, 16)]), 0.55)

@icon
def coins(s):
    s.circle(64, 66, 44, T('gold', 2), kind=None, outline=T('gold', 3))
    s.circle(64, 58, 44, 'gold')
    s.add('<circle cx="64" cy="58" r="32" fill="none" stroke="%s" stroke-width="3.5" stroke-opacity="0.7"/>' % T('gold', 2))
    # palm imprint
    s.line('M60 82Q66 66 62 48', T('gold', 3), 6, op=0.55)
    s.add('<path d="M62 48Q48 34 36 46Q50 40 62 51Z M62 48Q78 32 92 44Q76 39 62 51Z M62 49Q56 30 70 26Q62 38 63 51Z" fill="%s" fill-opacity="0.55" stroke="%s" stroke-opacity="0.55" stroke-width="3" stroke-linejoin="round"/>' % (T('gold', 3), T('gold', 3)))
    s.hi_ellipse(44, 34, 14, 7, -35, 0.6)

@icon
def gems(s):
    g = 'gem'
    out = [(38, 22), (90, 22), (112, 50), (64, 114), (16, 50)]
    s.path(poly(out), g, lit=0.35)
    s.flat(poly([(16, 50), (112, 50), (64, 114)]), dark(g, 0.85), 0.6)
    s.flat(poly([(44, 50), (84, 50), (64, 110)]), light(g, 0.1), 0.6)
    s.flat(poly([(38, 22), (52, 50), (16, 50)]), light(g, 0.35), 0.8)
    s.flat(poly([(52, 50), (64, 24), (76, 50)]), light(g, 0.25), 0.6)
    s.line('M16 50H112M38 22L52 50L64 22L76 50L90 22M52 50L64 112L76 50', dark(g, 0.55), 3, op=0.7)
    s.path(poly(out), g, kind=None, extra=' fill-opacity="0"')
    s.hi(poly([(42, 28), (52, 28), (46, 44), (30, 46)]), 0.75)

@icon
def xp_star(s):
    p = star_path(64, 64, 54, 26)
    s.path(p, 'gold', sw=7)
    s.path(star_path(64, 66, 24, 12), light('gold', 0.2), sw=0, kind=None)
    s.hi_ellipse(60, 34, 4, 9, 20, 0.7)

def gear_path(cx, cy, ro, ri, n=8):
    pts = []
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4) - 90 + 360 / (n * 8))
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)

@icon
def settings(s):
    s.path(gear_path(64, 62, 52, 40), 'stone', lit=0.35)
    s.circle(64, 62, 17, dark('stone', 0.7), sw=5, kind=None, outline=dark('stone', 0.45))
    s.hi_ellipse(42, 36, 12, 5, -40, 0.6)

@icon
def shop_cart(s):
    s.line('M10 26H26L34 36', T('stone', 3), 9)
    s.line('M10 26H26L34 36', 'stone', 4)
    s.path('M28 36H116L104 82Q102 88 96 88H44Q38 88 36 82Z', 'coral', lit=0.3)
    s.line('M48 46L52 78M70 46V78M92 46L88 78', dark('coral', 0.6), 4, op=0.6)
    s.hi('M36 42H108L107 47H38Z', 0.55)
    for x in (50, 94):
        s.circle(x, 102, 12, T('wood', 2), sw=4, kind=None, outline=T('wood', 3))
        s.add('<circle cx="%g" cy="102" r="4.5" fill="%s"/>' % (x, col('stone')))

@icon
def storehouse(s):
    s.path('M14 52L64 16L114 52Z', 'coral', lit=0.3)
    s.rrect(22, 50, 84, 60, 6, 'wood', lit=0.3)
    s.rrect(46, 66, 36, 44, 4, dark('wood', 0.72), sw=5, kind=None, outline=dark('wood', 0.5))
    s.line('M46 66L82 110M82 66L46 110', light('wood', 0.1), 4)
    s.hi('M30 44L64 20L72 26L36 48Z', 0.45)

@icon
def pocket(s):
    body = 'M40 50Q14 70 18 92Q22 114 64 114Q106 114 110 92Q114 70 88 50Z'
    s.path(body, 'sea')
    s.flat('M86 56Q108 74 104 94Q100 108 76 112Q96 96 86 56Z', T('sea', 2), 0.6)
    # the gathered neck and its frill
    s.path('M34 24Q44 36 50 30Q56 40 64 32Q72 40 78 30Q84 36 94 24Q98 44 88 52H40Q30 44 34 24Z', 'sea')
    s.line('M40 52Q64 60 88 52', T('coral', 3), 10)
    s.line('M40 52Q64 60 88 52', T('coral', 1), 5)
    s.line('M88 54Q100 66 94 78', T('coral', 1), 4)
    s.circle(94, 80, 5, 'coral', sw=2.5)
    # a palm patch sewn on the front
    s.circle(64, 84, 16, 'parch', sw=3, outline=T('sea', 3))
    s.line('M62 96Q66 88 64 78', T('wood', 2), 3.5)
    s.flat('M64 78Q56 70 50 76Q56 74 64 80Z M64 78Q72 70 78 76Q72 74 64 80Z', T('palm', 1))
    s.hi('M36 70Q40 60 48 58Q40 74 38 90Q32 82 36 70Z', 0.55)

@icon
def map(s):
    p = 'M10 28L44 16L84 28L118 16V96L84 108L44 96L10 108Z'
    s.path(p, 'parch', outline=dark('sand', 0.45), lit=0.1)
    s.flat('M44 16L84 28V108L44 96Z', dark('sand', 0.9), 0.6)
    s.line('M44 16V96M84 28V108', dark('sand', 0.55), 3)
    s.line('M22 84Q34 60 56 70T92 52', 'coral', 5, cap='round')
    s.add('<path d="M22 84Q34 60 56 70T92 52" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="1 10" stroke-linecap="round"/>' % col('parch'))
    s.line('M92 40L106 54M106 40L92 54', 'coral', 6)
    s.flat('M24 40Q30 34 36 40T36 52Q28 54 24 40Z', 'palm', 0.9)

@icon
def board(s):
    s.rrect(10, 14, 108, 96, 20, 'wood', lit=0.3)
    for i in range(2):
        for j in range(2):
            s.rrect(22 + i * 44, 26 + j * 38, 40, 34, 9, 'parch' if (i + j) % 2 == 0 else 'sand', sw=3.5, outline=dark('wood', 0.55), lit=0.1)
    s.circle(42, 43, 11, 'coral', sw=3.5)
    s.circle(86, 81, 11, 'palm', sw=3.5)

@icon
def close(s):
    d = 'M30 30L98 98M98 30L30 98'
    s.line(d, dark('coral', 0.5), 34)
    s.line(d, 'coral', 22)
    s.line('M34 34L60 60M94 34L82 46', light('coral', 0.4), 6, op=0.7)

@icon
def info(s):
    s.circle(64, 60, 50, 'sea', lit=0.3)
    s.add('<circle cx="64" cy="34" r="9" fill="#FFFFFF"/>')
    s.line('M56 54H66V86M54 86H76', '#FFFFFF', 10)
    s.hi_ellipse(38, 30, 12, 6, -40, 0.5)

def speaker(s):
    s.path('M14 48H34L62 24V100L34 76H14Z', 'stone', lit=0.35)
    s.hi('M20 54H34L56 36V44L36 60H20Z', 0.55)

@icon
def sound_on(s):
    speaker(s)
    s.line('M76 46Q86 62 76 78', 'sea', 8)
    s.line('M90 32Q108 62 90 92', 'sea', 8)

@icon
def sound_off(s):
    speaker(s)
    s.line('M78 44L112 80M112 44L78 80', dark('coral', 0.5), 14)
    s.line('M78 44L112 80M112 44L78 80', 'coral', 7)

def note(s):
    s.line('M46 86V30L104 16V76', dark('sea', 0.4), 12)
    s.line('M46 86V30L104 16V76', 'sea', 6)
    s.path('M46 30L104 16V34L46 48Z', 'sea', sw=5, outline=dark('sea', 0.4))
    s.ellipse(34, 88, 17, 13, 'sea', sw=5, outline=dark('sea', 0.4))
    s.ellipse(92, 78, 17, 13, 'sea', sw=5, outline=dark('sea', 0.4))
    s.hi_ellipse(28, 83, 6, 3, -30, 0.6)
    s.hi_ellipse(86, 73, 6, 3, -30, 0.6)

@icon
def music_on(s):
    note(s)

@icon
def music_off(s):
    note(s)
    s.line('M18 20L110 104', dark('coral', 0.5), 15)
    s.line('M18 20L110 104', 'coral', 8)

@icon
def language(s):
    s.circle(64, 60, 50, 'sea', lit=0.3)
    s.flat('M40 26Q60 22 62 36Q58 50 44 52Q40 62 48 72Q46 86 34 84Q20 70 22 50Q26 34 40 26Z', 'palm')
    s.flat('M78 56Q94 52 104 62Q104 84 86 98Q76 94 80 80Q70 70 78 56Z', 'palm')
    s.add('<ellipse cx="64" cy="60" rx="22" ry="50" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="3"/>')
    s.line('M16 60H112M24 36H104M24 84H104', '#FFFFFF', 3, op=0.45)
    s.add('<circle cx="64" cy="60" r="50" fill="none" stroke="%s" stroke-width="6"/>' % dark('sea'))
    s.hi_ellipse(38, 30, 12, 6, -40, 0.5)

@icon
def lock(s):
    s.line('M40 58V40Q40 16 64 16Q88 16 88 40V58', dark('stone', 0.5), 20)
    s.line('M40 58V40Q40 16 64 16Q88 16 88 40V58', 'stone', 10)
    s.rrect(22, 50, 84, 62, 16, 'gold', lit=0.3)
    s.path('M64 66A9 9 0 0 1 69 82L72 96H56L59 82A9 9 0 0 1 64 66Z', dark('gold', 0.4), sw=0, kind=None)
    s.hi(rr_path(32, 58, 50, 8, 4), 0.6)

@icon
def timer(s):
    s.rrect(54, 6, 20, 14, 4, 'coral', sw=4)
    s.line('M96 26L104 18', dark('coral', 0.5), 10)
    s.circle(64, 66, 46, 'sea', lit=0.3)
    s.circle(64, 66, 34, 'parch', sw=4, outline=dark('sea', 0.5), lit=0.05)
    for k in range(12):
        a = math.radians(k * 30)
        r1 = 27 if k % 3 else 24
        s.line('M%.1f %.1fL%.1f %.1f' % (64 + r1 * math.sin(a), 66 - r1 * math.cos(a), 64 + 30 * math.sin(a), 66 - 30 * math.cos(a)),
               dark('sea', 0.5), 3)
    s.line('M64 66V44M64 66L80 74', T('ink', 3), 6)
    s.add('<circle cx="64" cy="66" r="5" fill="%s"/>' % col('coral'))
    s.hi_ellipse(38, 38, 10, 5, -40, 0.6)

@icon
def check(s):
    d = 'M20 64L50 94L108 30'
    s.line(d, dark('palm', 0.5), 34)
    s.line(d, 'palm', 22)
    s.line('M24 62L48 86', light('palm', 0.4), 6, op=0.7)

@icon
def arrow(s):
    p = 'M14 48H62V20L116 64L62 108V80H14Z'
    s.path(p, 'orange', sw=7, lit=0.35)
    s.hi('M22 55H68V36L100 62L98 64L70 44V62H22Z', 0.45)

@icon
def plus(s):
    d = 'M64 24V100M26 62H102'
    s.line(d, dark('palm', 0.5), 36)
    s.line(d, 'palm', 24)
    s.line('M64 28V52M30 58H52', light('palm', 0.4), 6, op=0.7)

@icon
def hammer(s):
    s.line('M30 108L74 50', T('wood', 3), 22)
    s.line('M30 108L74 50', T('wood', 1), 13)
    s.line('M36 96L66 56', T('wood', 0), 4, op=0.8)
    s.path('M46 36L80 10Q90 4 98 12L120 40Q126 50 116 56L84 76Z', 'stone')
    s.path('M84 76L116 56L122 64Q124 70 118 74L92 90Z', T('stone', 2), kind=None, outline=T('stone', 3))
    s.hi('M56 36L82 16Q88 13 92 17L64 42Z', 0.6)

@icon
def upgrade(s):
    s.circle(64, 60, 50, 'palm', lit=0.3)
    s.path('M64 22L96 58H76V92H52V58H32Z', '#FFFFFF', sw=5, outline=dark('palm', 0.5), kind=None)
    s.hi_ellipse(36, 32, 10, 5, -40, 0.5)

@icon
def gift(s):
    s.rrect(18, 50, 92, 60, 8, 'coral', lit=0.3)
    s.rrect(12, 36, 104, 22, 8, 'coral', lit=0.35)
    s.rrect(54, 36, 20, 74, 3, 'gold', sw=4)
    s.path('M64 36Q40 8 32 22Q28 34 64 36Q100 34 96 22Q88 8 64 36Z', 'gold', sw=5)
    s.hi(rr_path(20, 40, 30, 6, 3), 0.55)

@icon
def video_ad(s):
    s.rrect(10, 22, 108, 80, 18, 'sea', lit=0.3)
    s.path('M52 42L86 62L52 82Z', '#FFFFFF', outline='#FFFFFF', kind=None)
    s.hi(rr_path(22, 30, 46, 7, 3.5), 0.5)

@icon
def piggy(s):
    s.ellipse(62, 66, 46, 36, 'coral', lit=0.35)
    s.path('M36 36L46 18L58 32Z', 'coral', sw=5)
    s.ellipse(108, 66, 11, 13, light('coral', 0.15), sw=5, kind=None, outline=dark('coral'))
    s.add('<circle cx="105" cy="62" r="2.6" fill="%s"/><circle cx="111" cy="70" r="2.6" fill="%s"/>' % (dark('coral', 0.4), dark('coral', 0.4)))
    s.add('<circle cx="84" cy="52" r="4.5" fill="%s"/>' % T('ink', 3))
    s.rrect(46, 34, 28, 7, 3.5, dark('coral', 0.45), sw=0, kind=None)
    s.line('M40 98V110M80 98V110', dark('coral', 0.55), 12)
    s.hi_ellipse(42, 48, 12, 6, -30, 0.5)

@icon
def heart(s):
    s.path('M64 112Q14 78 14 46Q14 18 40 16Q56 16 64 34Q72 16 88 16Q114 18 114 46Q114 78 64 112Z', 'coral')
    s.hi_ellipse(36, 36, 12, 7, -40, 0.65)

@icon
def question(s):
    s.circle(64, 60, 50, 'gold')
    s.line('M46 46Q46 28 64 28Q82 28 82 44Q82 56 64 62V72', '#FFFFFF', 12)
    s.add('<circle cx="64" cy="90" r="8" fill="#FFFFFF"/>')
    s.hi_ellipse(38, 30, 12, 6, -40, 0.5)

@icon
def star_empty(s):
    p = star_path(64, 64, 54, 26)
    s.add('<path d="%s" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (p, T('stone', 2), T('stone', 3)))

@icon
def bell(s):
    s.path('M64 14Q96 16 98 54V80L110 96H18L30 80V54Q32 16 64 14Z', 'gold')
    s.circle(64, 104, 11, 'gold', sw=3.5)
    s.circle(64, 12, 7, 'gold', sw=3)
    s.line('M30 96H98', T('gold', 2), 4)
    s.hi('M44 30Q54 22 62 22Q48 34 44 62Z', 0.55)

@icon
def cloud(s):
    d = 'M30 96Q8 96 10 74Q12 56 32 56Q34 30 62 30Q86 30 92 52Q118 50 118 74Q118 96 96 96Z'
    s.path(d, 'white', outline=T('sea', 3))
    s.path('M50 84L64 66L78 84H70V96H58V84Z', 'sea', sw=3)
    s.hi_ellipse(50, 44, 12, 6, -25, 0.8)

@icon
def account(s):
    s.circle(64, 64, 50, 'sea')
    s.circle(64, 50, 18, 'parch', sw=4, outline=T('sea', 3))
    s.path('M32 96Q36 72 64 72Q92 72 96 96Q82 108 64 108Q46 108 32 96Z', 'parch', sw=4, outline=T('sea', 3))
    s.hi_ellipse(38, 32, 12, 6, -40, 0.5)

@icon
def link(s):
    for d in ('M58 70L44 84Q32 96 22 86Q12 76 24 64L38 50Q50 40 60 48', 'M70 58L84 44Q96 32 106 42Q116 52 104 64L90 78Q78 88 68 80'):
        s.line(d, T('stone', 3), 20); s.line(d, T('stone', 1), 11)
    s.line('M52 76L76 52', T('gold', 3), 14); s.line('M52 76L76 52', T('gold', 1), 7)

@icon
def artifact(s):
    s.path('M40 110L24 58L52 20L92 28L106 76L80 112Z', 'stone')
    s.flat('M52 20L92 28L72 62L40 56Z', T('stone', 0), 0.7)
    s.flat('M72 62L106 76L80 112Z', T('stone', 2), 0.6)
    s.line('M40 56L72 62L80 112M72 62L92 28', T('stone', 3), 3)
    s.path('M58 70Q64 60 72 70Q64 84 58 70Z', 'gold', sw=3)
    s.hi('M50 28L62 26L46 50L38 54Z', 0.6)

@icon
def energy_infinity(s):
    energy(s)
    s.circle(94, 92, 26, 'sea')
    s.line('M76 92Q76 82 84 82Q90 82 94 92Q98 102 104 102Q112 102 112 92Q112 82 104 82Q98 82 94 92Q90 102 84 102Q76 102 76 92Z', '#FFFFFF', 5)

@icon
def chest(s):
    s.path('M16 58Q16 22 64 22Q112 22 112 58Z', 'wood')
    s.rrect(16, 56, 96, 54, 8, 'wood')
    s.line('M16 58H112', T('wood', 3), 5)
    for x in (34, 94):
        s.rrect(x - 7, 22, 14, 88, 4, 'gold', sw=3)
    s.rrect(54, 50, 20, 26, 6, 'gold', sw=3.5)
    s.add('<circle cx="64" cy="62" r="3.5" fill="%s"/>' % T('gold', 3))
    s.hi('M28 50Q30 30 56 28Q40 36 36 52Z', 0.55)

@icon
def undo(s):
    d = 'M40 50H80Q108 50 108 78Q108 106 80 106H48'
    s.line(d, T('sea', 3), 26); s.line(d, T('sea', 1), 14)
    s.path('M52 20L16 50L52 80Z', 'sea')
    s.line('M48 58H80', T('sea', 0), 4, op=0.8)

@icon
def sell(s):
    s.circle(56, 70, 38, T('gold', 2), kind=None, outline=T('gold', 3))
    s.circle(56, 64, 38, 'gold')
    s.add('<circle cx="56" cy="64" r="26" fill="none" stroke="%s" stroke-width="3.5" stroke-opacity="0.7"/>' % T('gold', 2))
    s.hi_ellipse(40, 44, 11, 5, -35, 0.6)
    s.path('M84 20L116 46L84 72V58H66V34H84Z', 'palm')

@icon
def trash(s):
    s.rrect(28, 40, 72, 72, 12, 'stone')
    s.line('M48 56V96M64 56V96M80 56V96', T('stone', 3), 5)
    s.rrect(18, 26, 92, 16, 8, 'stone')
    s.rrect(50, 14, 28, 14, 6, 'stone', sw=3.5)
    s.hi(rr_path(34, 46, 8, 50, 4), 0.55)

@icon
def speedup(s):
    s.circle(64, 64, 50, 'gold')
    s.path('M30 40L62 64L30 88Z', '#FFFFFF', kind=None, outline=T('gold', 3))
    s.path('M62 40L94 64L62 88Z', '#FFFFFF', kind=None, outline=T('gold', 3))
    s.hi_ellipse(40, 30, 12, 6, -40, 0.55)

@icon
def tasks(s):
    s.rrect(22, 14, 84, 100, 12, 'parch')
    s.rrect(44, 6, 40, 18, 7, 'wood', sw=3.5)
    for i, y in enumerate((44, 66, 88)):
        s.line('M56 %gH92' % y, T('sand', 2), 6)
        if i < 2:
            s.line('M34 %gL40 %gL50 %g' % (y, y + 6, y - 8), T('palm', 2), 6)
        else:
            s.add('<rect x="34" y="%g" width="12" height="12" rx="3" fill="none" stroke="%s" stroke-width="4"/>' % (y - 6, T('sand', 3)))

@icon
def cards(s):
    s.add('<g transform="rotate(-14 64 80)">'); s.rrect(22, 24, 56, 78, 10, 'sea'); s.add('</g>')
    s.add('<g transform="rotate(10 64 80)">'); s.rrect(50, 22, 56, 78, 10, 'coral')
    s.path('M78 44Q92 58 78 74Q64 58 78 44Z', 'parch', sw=3)
    s.add('</g>')

@icon
def hint(s):
    s.circle(64, 52, 36, 'gold')
    s.rrect(48, 84, 32, 26, 8, 'stone')
    s.line('M50 96H78', T('stone', 3), 4)
    s.line('M56 66Q64 50 72 66', T('gold', 3), 5)
    s.hi_ellipse(48, 36, 10, 6, -35, 0.65)
    for a in (-150, -110, -70, -30):
        r = math.radians(a)
        s.line('M%.1f %.1fL%.1f %.1f' % (64 + 43 * math.cos(r), 54 + 43 * math.sin(r), 64 + 50 * math.cos(r), 54 + 50 * math.sin(r)), T('gold', 2), 6)

@icon
def refresh(s):
    d1 = 'M24 64A40 40 0 0 1 96 40'
    d2 = 'M104 64A40 40 0 0 1 32 88'
    for d in (d1, d2):
        s.line(d, T('palm', 3), 20); s.line(d, T('palm', 1), 10)
    s.path('M84 22L112 34L92 58Z', 'palm')
    s.path('M44 106L16 94L36 70Z', 'palm')


def make_icons():
    for n, fn in ICONS.items():
        s = base_icon()
        fn(s)
        save(s, 'icons/' + n)

# ---------------------------------------------------------------- switches, tabs, tags
def toggles():
    for on in (True, False):
        s = Svg(160, 88)
        fam = 'palm' if on else 'grey'
        s.rrect(4, 10, 152, 72, 36, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
        s.rrect(4, 6, 152, 70, 35, T(fam, 2), sw=5, kind=None, outline=T(fam, 3))
        s.add('<path d="M30 20H130" stroke="#3A2A1A" stroke-opacity="0.18" stroke-width="8" stroke-linecap="round"/>')
        cx = 116 if on else 44
        s.circle(cx, 41, 28, 'white', sw=5, outline=T(fam, 3))
        s.hi_ellipse(cx - 9, 30, 9, 5, -30, 0.8)
        if on:
            s.line('M32 42L42 52L58 32', '#FFFFFF', 7)
        else:
            s.line('M104 30L124 52M124 30L104 52', T('grey', 0), 7)
        save(s, 'buttons/toggle_' + ('on' if on else 'off'))

def tabs():
    for act in (True, False):
        s = Svg(200, 112)
        fam = 'parch' if act else 'sand'
        s.path('M4 108V36Q4 6 34 6H166Q196 6 196 36V108Z', fam, sw=5, outline=T('sand', 3))
        if act:
            s.hi(rr_path(30, 14, 140, 8, 4), 0.7)
        else:
            s.add('<path d="M4 100H196" stroke="%s" stroke-width="10" stroke-opacity="0.25"/>' % T('sand', 3))
        save(s, 'buttons/tab_' + ('active' if act else 'idle'), [40, 20, 40, 40])

def tags():
    s = Svg(128, 128)
    s.path(star_path(64, 64, 60, 48, n=14, rot=-90), 'coral', sw=5)
    s.hi_ellipse(42, 36, 14, 6, -35, 0.5)
    save(s, 'badges/badge_sale')
    s = Svg(160, 160)  # a corner sash for offer cards, laid over the top-left corner
    s.path('M0 96L96 0H150L0 150Z', 'coral', sw=0)
    s.add('<path d="M0 96L96 0M150 0L0 150" stroke="%s" stroke-width="5"/>' % T('coral', 3))
    s.add('<path d="M14 100L100 14" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round"/>')
    save(s, 'ribbons/corner_sash')

def vignette():
    s = Svg(512, 512)
    g = s.rad('vig', [(0, T('night', 3), 0), (0.62, T('night', 3), 0), (1, T('night', 3), 0.75)])
    s.add('<rect width="512" height="512" fill="%s"/>' % g)
    save(s, 'fx/vignette')

def spinner():
    s = Svg(128, 128)
    for i in range(8):
        a = math.radians(i * 45 - 90)
        r = 7 + i * 1.2
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" fill-opacity="%.2f" stroke="%s" stroke-width="3" stroke-opacity="%.2f"/>' % (
            64 + 46 * math.cos(a), 64 + 46 * math.sin(a), r, T('sea', 1), 0.3 + i * 0.1, T('sea', 3), 0.3 + i * 0.1))
    save(s, 'fx/spinner')

def table():
    s = Svg(256, 256)
    s.rrect(4, 12, 248, 240, 40, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 4, 248, 240, 40, 'wood', sw=6)
    for y in (64, 124, 184):
        s.line('M20 %gH236' % y, T('wood', 2), 4)
    s.rrect(22, 22, 212, 204, 26, 'palm', sw=4, outline=T('wood', 3))
    s.add('<rect x="34" y="34" width="188" height="180" rx="18" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="2 10" stroke-linecap="round"/>' % T('palm', 0))
    s.add('<path d="M50 12H206" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="5" stroke-linecap="round"/>')
    save(s, 'panels/card_table', [64, 64, 64, 64])

toggles(); tabs(); tags(); vignette(); spinner(); table()
popup_frame('panels/popup_frame_night', 'night', 'parch')
popup_frame('panels/popup_frame_gold', 'gold', 'parch')

# ---------------------------------------------------------------- tutorial
def finger():
    s = Svg(128, 168)
    s.shadow(72, 156, 40, 8, 0.35)
    ink = T('ink', 3)
    glove, lit = '#FFFFFF', '#FFFFFF'
    hand = ('M44 22Q44 6 57 6Q70 6 70 22V62Q74 52 84 54Q94 56 94 66Q98 60 106 62Q116 66 114 78'
            'V104Q114 128 96 138L92 150H40L36 134Q20 122 16 104L12 84Q10 72 20 72Q30 72 32 82L44 96Z')
    s.add('<path transform="translate(4 5)" d="%s" fill="%s" fill-opacity="0.35"/>' % (hand, ink))
    s.path(hand, 'ink', sw=7, outline=ink)
    s.line('M70 62V84M94 66V86', ink, 5, op=0.55)
    s.rrect(36, 138, 60, 22, 9, 'coral', sw=6, outline=ink)
    s.hi('M50 20Q50 12 57 12Q62 12 62 20V56H50Z', 0.9)
    save(s, 'tutorial/finger')

def tap_ring():
    s = Svg(128, 128)
    s.add('<circle cx="64" cy="64" r="52" fill="none" stroke="#2E241B" stroke-opacity="0.35" stroke-width="14"/>')
    s.add('<circle cx="64" cy="64" r="52" fill="none" stroke="#FFFFFF" stroke-width="8"/>')
    s.add('<circle cx="64" cy="64" r="30" fill="#FFFFFF" fill-opacity="0.3"/>')
    save(s, 'tutorial/tap_ring')

def glow():
    s = Svg(128, 128)
    g = s.rad('glw', [(0, '#FFFFFF', 0.9), (0.35, '#FFF3C4', 0.55), (1, '#FFE38A', 0)])
    s.add('<circle cx="64" cy="64" r="64" fill="%s"/>' % g)
    save(s, 'fx/glow')

def sparkle():
    s = Svg(64, 64)
    s.path('M32 2Q35 29 62 32Q35 35 32 62Q29 35 2 32Q29 29 32 2Z', 'gold', sw=2.5, outline=dark('gold', 0.6), lit=0.6)
    s.add('<circle cx="32" cy="32" r="5" fill="#FFFFFF"/>')
    save(s, 'fx/sparkle')

def rays():
    s = Svg(256, 256)
    g = s.rad('ray', [(0, '#FFF6D0', 0.85), (0.5, '#FFE38A', 0.4), (1, '#FFE38A', 0)])
    d = ''
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 6), math.radians(k * 30 + 6)
        d += 'M128 128L%.1f %.1fL%.1f %.1fZ' % (128 + 128 * math.cos(a0), 128 + 128 * math.sin(a0), 128 + 128 * math.cos(a1), 128 + 128 * math.sin(a1))
    s.add('<path d="%s" fill="%s"/>' % (d, g))
    save(s, 'fx/rays')

def solid():
    s = Svg(16, 16)
    s.add('<rect width="16" height="16" fill="#FFFFFF"/>')
    save(s, 'fx/solid')

# ---------------------------------------------------------------- board
def board_cells():
    for name, fam in (('board/cell_light', 'parch'), ('board/cell_dark', 'sand')):
        s = Svg(128, 128)
        s.rrect(4, 4, 120, 120, 22, fam, sw=3, outline=T('sand', 2))
        s.add('<path d="M22 12H106" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="5" stroke-linecap="round"/>')
        save(s, name)
    s = Svg(128, 128)  # selection: four gold corner brackets
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx, cy = 64 - sx * 52, 64 - sy * 52
        d = 'M%g %gV%gQ%g %g %g %gH%g' % (cx, cy + sy * 30, cy + sy * 8, cx, cy, cx + sx * 8, cy, cx + sx * 30)
        s.line(d, T('gold', 3), 14)
        s.line(d, T('gold', 1), 8)
    save(s, 'board/cursor')
    s = Svg(128, 128)  # a soft glow behind a hinted chip
    g = s.rad('hint', [(0, '#FFFFFF', 0.85), (0.55, T('gold', 0), 0.55), (1, T('gold', 1), 0)])
    s.add('<circle cx="64" cy="64" r="64" fill="%s"/>' % g)
    save(s, 'board/hint_glow')
    s = Svg(128, 128)  # ring under a radial timer fill
    s.add('<circle cx="64" cy="64" r="52" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="18"/>' % T('night', 3))
    s.add('<circle cx="64" cy="64" r="52" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="4"/>')
    save(s, 'board/timer_ring')
    s = Svg(128, 128)  # the radial fill itself: a full disc the renderer cuts by angle
    s.add('<circle cx="64" cy="64" r="60" fill="%s"/>' % s.lin('tf', [(0, T('sea', 0), 1), (1, T('sea', 1), 1)]))
    save(s, 'board/timer_fill')
    # the tray around the board: wood with a sand inset, nine-sliced
    s = Svg(192, 192)
    s.rrect(4, 12, 184, 176, 46, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 4, 184, 176, 46, 'wood', sw=6)
    s.rrect(26, 26, 140, 132, 28, T('sand', 2), sw=4, kind=None, outline=T('wood', 3))
    s.add('<path d="M50 14H142" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="6" stroke-linecap="round"/>')
    for x, y in ((16, 16), (176, 16), (16, 168), (176, 168)):
        s.circle(x, y, 5, 'gold', sw=2, outline=T('wood', 3))
    save(s, 'board/board_frame', [56, 56, 56, 56])
    # an order card in the task bar
    s = Svg(200, 240)
    s.rrect(4, 12, 192, 224, 34, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 4, 192, 224, 34, 'parch', sw=5)
    s.rrect(16, 120, 168, 96, 22, T('sand', 1), sw=3, kind=None, outline=T('sand', 2))
    s.add('<path d="M40 14H160" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>')
    save(s, 'panels/order_card', [48, 124, 48, 48])
    s = Svg(200, 240)
    s.rrect(4, 12, 192, 224, 34, SHADOW, sw=0, kind=None, extra=' fill-opacity="0.18"')
    s.rrect(4, 4, 192, 224, 34, 'palm', sw=5)
    s.rrect(16, 120, 168, 96, 22, T('palm', 0), sw=3, kind=None, outline=T('palm', 2))
    s.add('<path d="M40 14H160" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>')
    save(s, 'panels/order_card_ready', [48, 124, 48, 48])

board_cells()

# ---------------------------------------------------------------- run
panel('panels/panel', 'parch')
panel('panels/panel_sea', 'lagoon')
popup_frame('panels/popup_frame', 'sea', 'parch')
popup_frame('panels/popup_frame_coral', 'coral', 'parch')
popup_frame('panels/popup_frame_wood', 'wood', 'parch')
hud_pill('panels/hud_pill')
inset('panels/inset', 'sand')
cell('panels/cell', 'parch')
cell('panels/cell_sea', 'lagoon')
cell('panels/cell_locked', 'grey')
bottom_bar('panels/bottom_bar')
dialog_box('panels/dialog_box')
for c in ('coral', 'sea', 'palm', 'gold'):
    ribbon('ribbons/ribbon_' + c, c)
plank('ribbons/plank')
for nm, c in (('primary', 'sea'), ('secondary', 'coral'), ('success', 'palm'), ('buy', 'gold')):
    button('buttons/button_' + nm, c)
    button('buttons/button_' + nm + '_pressed', c, state='pressed')
button('buttons/button_disabled', 'grey', state='disabled')
for nm, c in (('sea', 'sea'), ('palm', 'palm'), ('coral', 'coral'), ('gold', 'gold')):
    round_button('buttons/round_' + nm, c)
    round_button('buttons/round_' + nm + '_pressed', c, 'pressed')
round_button('buttons/round_disabled', 'sea', 'disabled')
round_button('buttons/close', 'coral', glyph=x_glyph, size=96)
round_button('buttons/close_pressed', 'coral', 'pressed', glyph=x_glyph, size=96)
round_button('buttons/close_disabled', 'coral', 'disabled', glyph=x_glyph, size=96)
bar_frame('bars/bar_frame')
for c in ('palm', 'sea', 'gold', 'coral', 'gold', 'gem'):
    bar_fill('bars/bar_fill_' + c, c)
badge('badges/badge_counter', 'coral', border=[30, 30, 30, 30])
badge('badges/badge_alert', 'coral', bang)
badge('badges/badge_check', 'palm', tick)
badge('badges/badge_dot', 'coral')
speech('bubbles/speech_bubble')
tooltip('bubbles/tooltip')
make_icons()
finger(); tap_ring(); glow(); sparkle(); rays(); solid()

with open(OUT + '/slices.json', 'w') as f:
    json.dump(dict(sorted(SLICES.items())), f, indent=1)
    f.write('\n')
print(len(SLICES), 'sliced;', len(ICONS), 'icons')
