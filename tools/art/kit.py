"""Shared drawing kit: palette, shading and small shape helpers for Qarn's SVG sprites.
Everything emitted stays within what the game's loader understands: paths, basic shapes,
strokes, linear and radial gradients, group transforms and opacity."""
import colorsys, os

CONTENT = os.environ.get('QARN_CONTENT', os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content'))
TMP = os.environ.get('QARN_ART_TMP', '/tmp/qarn-art')
SVGR = os.path.join(TMP, 'svgr')  # built from svgr.c: rasterises with the game's own SVG loader
os.makedirs(TMP, exist_ok=True)

# Colour families from the content guide: light, base, shade, line.
FAM = {
    'sand': ('#FBEBC4', '#F2D191', '#D9AC62', '#9A6B2E'),
    'sea': ('#9FE6EE', '#3CC0D6', '#1C8FB5', '#0E5577'),
    'palm': ('#B8E872', '#6CC04A', '#3F8F2E', '#275C1D'),
    'coral': ('#FFC4B0', '#FF8A6E', '#E85A45', '#A3362A'),
    'wood': ('#E8B77E', '#C98A4F', '#95602F', '#5E3A1A'),
    'stone': ('#DAD5CB', '#ABA497', '#7D766A', '#4E483F'),
    'gold': ('#FFF0A0', '#FFCD3C', '#E39A16', '#8F5A08'),
    'gem': ('#F2C8FF', '#C070F5', '#8A3FD1', '#52208A'),
    'energy': ('#E9FF9A', '#A8E635', '#6FB41E', '#3D6E0C'),
    'night': ('#6F7FD8', '#3B4AA8', '#27307A', '#161B4A'),
    'ink': ('#FFFFFF', '#F7F2E8', '#5A4A3A', '#2E241B'),
}
# A few derived families for surfaces the guide leaves open (parchment, skin, hair).
FAM['parch'] = ('#FFFBEF', '#FBEBC4', '#F2D191', '#9A6B2E')
FAM['skinL'] = ('#FFE2C8', '#F5C29A', '#DE9C6E', '#8A5330')
FAM['skinM'] = ('#F2C49A', '#D99A68', '#B7764A', '#6E3F1F')
FAM['skinD'] = ('#D9A070', '#B0703F', '#8A522A', '#4F2A12')
FAM['hairD'] = ('#6A5040', '#3E2C22', '#2A1C15', '#1A100B')
FAM['lagoon'] = ('#DDF8FA', '#9FE6EE', '#3CC0D6', '#0E5577')
FAM['grey'] = ('#E4E0D8', '#BDB7AC', '#9A9388', '#5E584E')
FAM['white'] = ('#FFFFFF', '#F7F2E8', '#DCD3C4', '#5A4A3A')
SHADOW = '#3A2A1A'
PAL = {k: v[1] for k, v in FAM.items()}
PAL.update({'cream': FAM['parch'][0], 'orange': FAM['gold'][2], 'sun': FAM['gold'][1], 'xp': FAM['gold'][1],
            'lagoon': FAM['sea'][0], 'seaDeep': FAM['sea'][2], 'sandDeep': FAM['sand'][2], 'leaf': FAM['palm'][2],
            'rope': '#D9B77A', 'grey': FAM['stone'][1]})

def T(fam, i):
    """Tone i (0 light, 1 base, 2 shade, 3 line) of a family."""
    return FAM[fam][i]

def _rgb(h):
    h = h.lstrip('#'); return tuple(int(h[i:i+2], 16) / 255 for i in (0, 2, 4))

def _hex(rgb):
    return '#%02X%02X%02X' % tuple(max(0, min(255, round(c * 255))) for c in rgb)

def col(c):
    return PAL.get(c, c)

def light(c, amt=0.18):
    h, l, s = colorsys.rgb_to_hls(*_rgb(col(c)))
    return _hex(colorsys.hls_to_rgb(h, min(0.97, l + amt * (1 - l) * 1.6), s))

def dark(c, f=0.58):
    if c in FAM and f <= 0.6:
        return FAM[c][3]
    if c in FAM and f < 0.95:
        return FAM[c][2]
    h, l, s = colorsys.rgb_to_hls(*_rgb(col(c)))
    l2 = l * f
    if l > 0.85:  # pale colours get a warm mid-tone outline, not a neon one
        l2 = l * f * 0.8
    return _hex(colorsys.hls_to_rgb(h, l2, min(s * 1.05 + 0.05, 0.62 if l > 0.85 else 0.9)))

def mix(a, b, t):
    A, B = _rgb(col(a)), _rgb(col(b))
    return _hex(tuple(x + (y - x) * t for x, y in zip(A, B)))


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = {}
        self.body = []

    # --- paints -------------------------------------------------------------------
    def grad(self, c, kind='v', lit=0.2, shade=None):
        """Light from the top left: the family's light tone to its base; returns url(#id)."""
        if c in FAM:
            a, b = FAM[c][0], FAM[c][1]
        else:
            a, b = light(col(c), lit), col(c)
        gid = 'g%s%s' % (a[1:], b[1:])
        if gid not in self.defs:
            self.defs[gid] = ('<linearGradient id="%s" x1="20%%" y1="0%%" x2="80%%" y2="100%%"><stop offset="0" '
                              'stop-color="%s"/><stop offset="0.6" stop-color="%s"/></linearGradient>') % (gid, a, b)
        return 'url(#%s)' % gid

    def grad_pressed(self, c):
        """A pushed-in face: the family's base tone to its shade."""
        a, b = FAM[c][1], FAM[c][2]
        gid = 'p%s%s' % (a[1:], b[1:])
        if gid not in self.defs:
            self.defs[gid] = ('<linearGradient id="%s" x1="20%%" y1="0%%" x2="80%%" y2="100%%"><stop offset="0" '
                              'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>') % (gid, a, b)
        return 'url(#%s)' % gid

    def lin(self, gid, stops, x1=0, y1=0, x2=0, y2=1):
        if gid not in self.defs:
            s = ''.join('<stop offset="%g" stop-color="%s"%s/>' % (
                o, col(c), '' if a == 1 else ' stop-opacity="%g"' % a) for o, c, a in stops)
            self.defs[gid] = '<linearGradient id="%s" x1="%g%%" y1="%g%%" x2="%g%%" y2="%g%%">%s</linearGradient>' % (
                gid, x1 * 100, y1 * 100, x2 * 100, y2 * 100, s)
        return 'url(#%s)' % gid

    def rad(self, gid, stops):
        if gid not in self.defs:
            s = ''.join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, col(c), a) for o, c, a in stops)
            self.defs[gid] = '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%">%s</radialGradient>' % (gid, s)
        return 'url(#%s)' % gid

    # --- marks --------------------------------------------------------------------
    def add(self, s):
        self.body.append(s); return self

    def shadow(self, cx, cy, rx, ry, op=0.18, c=None):
        """Ground shadow: a flat ellipse in the shadow colour."""
        self.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" fill-opacity="%g"/>' % (cx, cy, rx, ry, c or SHADOW, op))

    def shape(self, tag, attrs, c, sw=None, kind='v', lit=0.2, outline=None, extra=''):
        sw = self.sw() if sw is None else sw
        stroke = '' if sw == 0 else ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (
            outline or dark(c), sw)
        fill = self.grad(c, kind, lit) if kind else col(c)
        self.add('<%s %s fill="%s"%s%s/>' % (tag, attrs, fill, stroke, extra))

    def path(self, d, c, **kw):
        self.shape('path', 'd="%s"' % d, c, **kw)

    def rrect(self, x, y, w, h, r, c, **kw):
        self.shape('rect', 'x="%g" y="%g" width="%g" height="%g" rx="%g"' % (x, y, w, h, r), c, **kw)

    def circle(self, cx, cy, r, c, **kw):
        self.shape('circle', 'cx="%g" cy="%g" r="%g"' % (cx, cy, r), c, **kw)

    def ellipse(self, cx, cy, rx, ry, c, **kw):
        self.shape('ellipse', 'cx="%g" cy="%g" rx="%g" ry="%g"' % (cx, cy, rx, ry), c, **kw)

    def hi(self, d, op=0.55):
        """A highlight: white, no stroke."""
        self.add('<path d="%s" fill="#FFFFFF" fill-opacity="%g"/>' % (d, op))

    def hi_ellipse(self, cx, cy, rx, ry, rot=-30, op=0.55):
        self.add('<ellipse transform="translate(%g %g) rotate(%g)" rx="%g" ry="%g" fill="#FFFFFF" fill-opacity="%g"/>'
                 % (cx, cy, rot, rx, ry, op))

    def line(self, d, c, sw, op=1, cap='round'):
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="%s" stroke-linejoin="round"%s/>'
                 % (d, col(c), sw, cap, '' if op == 1 else ' stroke-opacity="%g"' % op))

    def flat(self, d, c, op=1):
        self.add('<path d="%s" fill="%s"%s/>' % (d, col(c), '' if op == 1 else ' fill-opacity="%g"' % op))

    def g(self, transform, fn):
        self.add('<g transform="%s">' % transform); fn(); self.add('</g>')

    def sw(self):
        return max(3, min(self.w, self.h) * 4 / 128)

    def text(self):
        d = ''.join(self.defs.values())
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">%s%s</svg>\n'
                % (self.w, self.h, self.w, self.h, '<defs>%s</defs>' % d if d else '', ''.join(self.body)))

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(self.text())


def star_path(cx, cy, ro, ri, n=5, rot=-90, round_=0):
    import math
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return 'M' + ' L'.join('%.1f %.1f' % p for p in pts) + 'Z'


def poly(pts):
    return 'M' + ' L'.join('%.1f %.1f' % p for p in pts) + 'Z'


def rr_path(x, y, w, h, r):
    return ('M%g %gH%gA%g %g 0 0 1 %g %gV%gA%g %g 0 0 1 %g %gH%gA%g %g 0 0 1 %g %gV%gA%g %g 0 0 1 %g %gZ'
            % (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h, x + r, r, r, x, y + h - r,
               y + r, r, r, x + r, y))
