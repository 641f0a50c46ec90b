import os, sys, math
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *
from things import at
OUT = CONTENT + '/sprites/characterIcon'
INK = T('ink', 3)
W, H = 400, 400

def body(s, fam, neck_fam, wide=1.0, neck=True):
    if neck:
        s.rrect(170, 236, 60, 70, 20, neck_fam, sw=4)
        s.flat('M172 256Q200 276 228 256V280H172Z', T(neck_fam, 2), 0.7)
    x0, x1 = 200 - 170 * wide, 200 + 170 * wide
    s.path('M%g 404Q%g 300 %g 290Q200 276 %g 290Q%g 300 %g 404Z' % (x0, x0 + 14, 200 - 70 * wide, 200 + 70 * wide, x1 - 14, x1), fam, sw=5)

def head(s, fam, rx=86, ry=94, ears=True):
    if ears:
        for sg in (-1, 1):
            s.ellipse(200 + sg * (rx - 2), 190, 18, 24, fam, sw=4)
            s.add('<path d="M%g 182q%g 6 0 16" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (200 + sg * (rx - 2), sg * 8, T(fam, 2)))
    s.ellipse(200, 175, rx, ry, fam, sw=5)
    s.hi_ellipse(200 - rx * 0.5, 175 - ry * 0.1, rx * 0.12, ry * 0.2, 20, 0.3)

def face(s, mood, fam, ey=180, gap=34, brow_c=None, mouth_y=226, eye_r=1.0, nose=True, blush=True, lashes=False, mouth=True):
    bc = brow_c or INK
    if blush:
        for sg in (-1, 1):
            s.add('<ellipse cx="%g" cy="%g" rx="16" ry="9" fill="%s" fill-opacity="0.45"/>' % (200 + sg * (gap + 20), ey + 28, T('coral', 1)))
    for sg in (-1, 1):
        ex = 200 + sg * gap
        if mood == 'happy':
            s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (ex, ey, 10 * eye_r, 13 * eye_r, INK))
            s.add('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>' % (ex - 3, ey - 5, 4 * eye_r))
            s.line('M%g %gQ%g %g %g %g' % (ex - 16, ey - 26, ex, ey - 36, ex + 16, ey - 26), bc, 6)
        elif mood == 'worried':
            s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>' % (ex, ey + 2, 9 * eye_r, 11 * eye_r, INK))
            s.add('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>' % (ex - 2, ey - 2, 3.2 * eye_r))
            s.line('M%g %gL%g %g' % (ex - sg * 14, ey - 36, ex + sg * 16, ey - 22), bc, 6)
        else:  # surprised
            s.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#FFFFFF" stroke="%s" stroke-width="4"/>' % (ex, ey, 14 * eye_r, 17 * eye_r, INK))
            s.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (ex, ey + 2, 7 * eye_r, INK))
            s.add('<circle cx="%g" cy="%g" r="2.4" fill="#FFFFFF"/>' % (ex - 2, ey - 1))
            s.line('M%g %gQ%g %g %g %g' % (ex - 16, ey - 32, ex, ey - 46, ex + 16, ey - 34), bc, 6)
        if lashes:
            s.line('M%g %gl%g -6' % (ex + sg * 9, ey - 9, sg * 7), INK, 3.5)
    if nose:
        s.add('<path d="M196 %gQ206 %g 198 %g" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (ey + 10, ey + 24, ey + 30, T(fam, 3)))
    if not mouth:
        return
    my = mouth_y
    if mood == 'happy':
        s.add('<path d="M176 %gQ200 %g 224 %gQ200 %g 176 %gZ" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              % (my - 4, my + 26, my - 4, my + 4, my - 4, T('coral', 3), INK))
        s.add('<path d="M188 %gQ200 %g 212 %gQ200 %g 188 %gZ" fill="%s"/>' % (my + 10, my + 4, my + 10, my + 18, my + 10, T('coral', 1)))
    elif mood == 'worried':
        s.line('M182 %gq9 -7 18 0t18 0' % (my + 6), INK, 5)
    else:
        s.add('<ellipse cx="200" cy="%g" rx="11" ry="15" fill="%s" stroke="%s" stroke-width="4"/>' % (my + 8, T('coral', 3), INK))

def sweat(s, mood, x=282, y=126):
    if mood == 'worried':
        s.path('M%g %gQ%g %g %g %gQ%g %g %g %gZ' % (x, y, x + 12, y + 20, x, y + 26, x - 12, y + 20, x, y), 'sea', sw=3)
        s.add('<circle cx="%g" cy="%g" r="3" fill="#FFFFFF" fill-opacity="0.7"/>' % (x - 3, y + 16))
    if mood == 'surprised':
        for a in (-60, -30, 0):
            r = math.radians(a)
            s.line('M%.1f %.1fL%.1f %.1f' % (x + 8 + 20 * math.cos(r), y + 20 * math.sin(r), x + 8 + 40 * math.cos(r), y + 40 * math.sin(r)), T('gold', 2), 6)

def bg(s):
    pass

# ------------------------------------------------------------------ cast
def mira(s, mood):
    body(s, 'sea', 'skinM')
    s.path('M150 290Q200 330 250 290L240 320Q200 340 160 320Z', 'white', sw=4)  # tee collar
    s.rrect(128, 320, 24, 90, 10, T('sea', 2), sw=4, kind=None, outline=T('sea', 3))  # straps
    s.rrect(248, 320, 24, 90, 10, T('sea', 2), sw=4, kind=None, outline=T('sea', 3))
    for x in (140, 260):
        s.circle(x, 336, 7, 'gold', sw=3)
    s.rrect(160, 350, 80, 60, 10, 'sea', sw=4)  # bib pocket
    # curls behind
    for cx, cy, r in ((120, 140, 34), (280, 140, 34), (112, 190, 26), (288, 190, 26)):
        s.circle(cx, cy, r, 'hairD', sw=4)
    head(s, 'skinM')
    for cx, cy, r in ((140, 96, 32), (176, 76, 34), (218, 74, 34), (258, 94, 32), (124, 128, 26), (278, 128, 26)):
        s.circle(cx, cy, r, 'hairD', sw=4)
    s.hi_ellipse(170, 66, 16, 6, -20, 0.35)
    # coral bandana
    s.path('M116 124Q200 90 284 124L280 146Q200 114 120 146Z', 'coral', sw=4)
    s.path('M280 128Q312 112 318 132Q306 140 290 138Q306 152 296 166Q280 158 276 140Z', 'coral', sw=4)
    s.add('<circle cx="160" cy="124" r="4" fill="#FFFFFF" fill-opacity="0.8"/><circle cx="200" cy="114" r="4" fill="#FFFFFF" fill-opacity="0.8"/><circle cx="240" cy="124" r="4" fill="#FFFFFF" fill-opacity="0.8"/>')
    # pencil behind the ear
    s.add('<g transform="translate(112 168) rotate(-60)">')
    s.rrect(-40, -7, 70, 14, 4, 'gold', sw=3.5)
    s.path('M30 -7L46 0L30 7Z', 'wood', sw=3)
    s.add('</g>')
    face(s, mood, 'skinM', lashes=True)
    sweat(s, mood)

def tavi(s, mood):
    body(s, 'white', 'skinL', wide=1.15)
    for x in (60, 110, 160, 240, 290, 340):
        s.line('M%g 310L%g 404' % (x, x + (x - 200) * 0.1), T('sea', 1), 14)
    head(s, 'skinL', rx=90, ry=92)
    # beard and moustache
    s.path('M112 190Q110 296 200 312Q290 296 288 190Q270 226 244 222Q200 244 156 222Q130 226 112 190Z', 'white', sw=5)
    s.line('M160 250Q176 270 184 286M240 250Q224 270 216 286', T('white', 2), 4)
    face(s, mood, 'skinL', ey=178, mouth_y=236, brow_c=T('stone', 2))
    s.path('M200 214Q172 204 156 222Q170 236 200 224Q230 236 244 222Q228 204 200 214Z', 'white', sw=4)
    s.ellipse(200, 208, 16, 13, 'skinL', sw=4)
    s.hi_ellipse(195, 203, 5, 3, -30, 0.6)
    # captain's cap
    s.path('M106 128Q104 60 200 56Q296 60 294 128Z', 'white', sw=5)
    s.path('M100 128Q200 110 300 128L304 146Q200 128 96 146Z', 'night', sw=5)
    s.path('M120 146Q200 134 280 146Q262 166 200 162Q138 166 120 146Z', T('night', 2), sw=4, kind=None, outline=T('night', 3))
    s.path('M200 96L214 112L200 128L186 112Z', 'gold', sw=3.5)
    s.hi_ellipse(150, 80, 22, 8, -20, 0.6)
    # bushy white brows over the brim
    for sg in (-1, 1):
        ex = 200 + sg * 34
        if mood == 'worried':
            d = 'M%g %gQ%g %g %g %g' % (ex - sg * 18, 150, ex, 150, ex + sg * 20, 164)
        elif mood == 'surprised':
            d = 'M%g %gQ%g %g %g %g' % (ex - 20, 156, ex, 140, ex + 20, 156)
        else:
            d = 'M%g %gQ%g %g %g %g' % (ex - 20, 160, ex, 150, ex + 20, 160)
        s.line(d, T('white', 3), 15)
        s.line(d, '#FFFFFF', 9)

def lulu(s, mood):
    body(s, 'coral', 'skinD')
    s.path('M130 330Q200 310 270 330V404H130Z', 'parch', sw=4)  # apron
    s.rrect(150, 350, 44, 40, 8, 'sand', sw=3.5)
    s.rrect(206, 350, 44, 40, 8, 'sand', sw=3.5)
    s.line('M130 330Q200 300 270 330', T('sand', 3), 4)
    head(s, 'skinD', rx=80, ry=98)
    # yellow headscarf, knot on top
    s.path('M114 160Q104 60 200 56Q296 60 286 160Q270 118 200 116Q130 118 114 160Z', 'gold', sw=5)
    s.path('M170 62Q160 20 196 28Q200 50 200 60Q204 30 238 30Q246 60 214 70Z', 'gold', sw=4)
    s.line('M140 100Q200 80 262 100M128 132Q200 106 274 130', T('gold', 2), 4)
    s.hi_ellipse(150, 80, 20, 7, -20, 0.55)
    # hoops
    for x in (118, 282):
        s.add('<circle cx="%g" cy="236" r="16" fill="none" stroke="%s" stroke-width="9"/>' % (x, T('gold', 3)))
        s.add('<circle cx="%g" cy="236" r="16" fill="none" stroke="%s" stroke-width="4.5"/>' % (x, T('gold', 1)))
    face(s, mood, 'skinD', ey=184, lashes=True)
    sweat(s, mood)

def sefa(s, mood):
    body(s, 'coral', 'skinL', wide=0.9)
    s.path('M60 404Q70 310 200 300Q330 310 340 404Z', 'coral', sw=5)  # shawl
    for x in (100, 160, 240, 300):
        s.line('M%g 330L%g 404' % (x, x + (x - 200) * 0.2), T('sand', 1), 12)
    s.path('M170 300L200 350L230 300Z', 'sand', sw=4)
    s.circle(200, 80, 40, 'stone', sw=4)  # bun
    s.line('M176 70Q200 60 224 72', T('stone', 2), 4)
    head(s, 'skinL', rx=82, ry=88)
    s.path('M118 170Q110 92 200 88Q290 92 282 170Q270 126 236 120Q210 116 200 130Q190 116 164 120Q130 126 118 170Z', 'stone', sw=4)
    s.line('M150 112Q176 108 196 124M250 112Q224 108 204 124', T('stone', 2), 3)
    face(s, mood, 'skinL', ey=186, mouth_y=230, brow_c=T('stone', 2))
    # round glasses and wrinkles
    for x in (166, 234):
        s.add('<circle cx="%g" cy="186" r="24" fill="#FFFFFF" fill-opacity="0.25" stroke="%s" stroke-width="5"/>' % (x, T('gold', 3)))
    s.line('M190 184Q200 178 210 184', T('gold', 3), 4)
    s.line('M130 206q6 6 12 4M270 206q-6 6 -12 4', T('skinL', 3), 3)
    sweat(s, mood, 288, 136)

def bo(s, mood):
    body(s, 'palm', 'skinM', wide=0.85)
    s.path('M158 290Q200 326 242 290L236 306Q200 334 164 306Z', T('palm', 2), sw=4, kind=None, outline=T('palm', 3))
    s.line('M90 360Q120 340 130 380M310 360Q280 340 270 380', T('palm', 2), 4)
    s.circle(250, 350, 14, 'gold', sw=3.5)  # a shell badge
    head(s, 'skinM', rx=92, ry=92)
    s.path('M130 110Q170 90 200 104Q230 88 270 110L262 130Q200 116 138 130Z', 'wood', sw=4)  # fringe
    face(s, mood, 'skinM', ey=190, gap=36, mouth_y=232, eye_r=1.1)
    for fx, fy in ((146, 214), (156, 222), (138, 224), (254, 214), (244, 222), (262, 224)):
        s.add('<circle cx="%g" cy="%g" r="3" fill="%s"/>' % (fx, fy, T('skinM', 3)))
    # oversized sun hat
    s.path('M30 132Q40 96 200 94Q360 96 370 132Q360 156 200 150Q40 156 30 132Z', 'sand', sw=5)
    s.path('M120 114Q118 30 200 28Q282 30 280 114Q200 128 120 114Z', 'sand', sw=5)
    s.path('M122 96Q200 110 278 96L280 114Q200 128 120 114Z', 'coral', sw=4)
    s.line('M60 126Q200 112 340 126', T('sand', 2), 3)
    s.hi_ellipse(160, 52, 22, 8, -20, 0.55)
    sweat(s, mood, 300, 170)

def crumb(s, mood):
    # shoulders of a parrot: wings and chest
    s.path('M40 404Q50 290 130 260L200 280L270 260Q350 290 360 404Z', 'palm', sw=5)
    s.path('M140 404Q140 300 200 280Q260 300 260 404Z', 'coral', sw=4)
    s.line('M80 340Q100 320 120 330M300 340Q290 320 270 330', T('palm', 3), 4)
    # head
    ruff = mood != 'happy'
    if ruff:
        for a in (-60, -80, -100):
            r = math.radians(a)
            s.path('M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1fZ' % (
                200 + 60 * math.cos(r) - 14, 120 + 60 * math.sin(r), 200 + 100 * math.cos(r), 120 + 100 * math.sin(r) - 20,
                200 + 118 * math.cos(r), 120 + 118 * math.sin(r), 200 + 90 * math.cos(r) + 10, 120 + 90 * math.sin(r),
                200 + 60 * math.cos(r) + 14, 120 + 60 * math.sin(r)), 'palm', sw=4)
    s.ellipse(200, 170, 96, 104, 'palm', sw=5)
    s.ellipse(200, 214, 62, 50, 'energy', sw=0)  # lighter cheeks
    s.add('<ellipse cx="200" cy="214" rx="62" ry="50" fill="%s" fill-opacity="0.5"/>' % T('energy', 0))
    # beak
    open_ = mood == 'surprised'
    s.path('M200 176Q268 172 274 226Q272 250 250 258Q252 226 214 214Q196 206 200 176Z', 'gold', sw=4)
    if open_:
        s.path('M206 232Q240 236 246 268Q230 280 210 262Z', T('gold', 2), sw=4, kind=None, outline=T('gold', 3))
    else:
        s.path('M208 224Q232 226 236 246Q222 252 210 240Z', T('gold', 2), sw=4, kind=None, outline=T('gold', 3))
    s.hi_ellipse(226, 188, 12, 5, -10, 0.6)
    # eyes: white rings with pupils
    for ex in (152, 250):
        ey = 150
        if mood == 'happy':
            s.line('M%g %gQ%g %g %g %g' % (ex - 17, ey + 6, ex, ey - 18, ex + 17, ey + 6), INK, 8)
            continue
        s.add('<circle cx="%g" cy="%g" r="22" fill="#FFFFFF" stroke="%s" stroke-width="4"/>' % (ex, ey, T('palm', 3)))
        pr = 13 if mood == 'surprised' else 11
        s.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/><circle cx="%g" cy="%g" r="3.5" fill="#FFFFFF"/>' % (ex + 2, ey + 2, pr, INK, ex - 2, ey - 3))
        if mood == 'worried':
            sg = 1 if ex < 200 else -1
            s.line('M%g %gL%g %g' % (ex + sg * 18, ey - 40, ex - sg * 22, ey - 26), T('palm', 3), 7)
    # tricorn hat
    s.path('M80 92Q110 58 200 70Q290 58 320 92Q300 102 282 96Q250 78 200 84Q150 78 118 96Q100 102 80 92Z', 'night', sw=5)
    s.path('M124 88Q140 14 200 18Q260 14 276 88Q200 72 124 88Z', 'night', sw=5)
    s.add('<path d="M130 80Q200 66 270 80" fill="none" stroke="%s" stroke-width="5"/>' % T('gold', 1))
    s.circle(200, 48, 12, 'gold', sw=3.5)
    s.hi_ellipse(160, 36, 16, 6, -20, 0.45)
    if mood == 'worried':
        sweat(s, mood, 300, 120)
    if mood == 'surprised':
        sweat(s, mood, 300, 110)

CAST = {'mira': mira, 'tavi': tavi, 'lulu': lulu, 'sefa': sefa, 'bo': bo, 'crumb': crumb}
only = sys.argv[1:] or list(CAST)
for n in only:
    for mood in ('happy', 'worried', 'surprised'):
        s = Svg(W, H)
        CAST[n](s, mood)
        s.save('%s/%s_%s.svg' % (OUT, n, mood))
