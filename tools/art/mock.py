"""Mock screens at a given size, to judge the kit as a player would see it."""
import os, json, subprocess, sys, os
from PIL import Image, ImageDraw, ImageFont
ROOT = CONTENT + '/sprites'
SL = json.load(open(ROOT + '/ui/slices.json'))
FONT = '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf'
if not os.path.exists(FONT):
    FONT = '/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf'
_c = {}

def svgsize(path):
    import re
    t = open(path).read(400)
    return float(re.search(r'width="([\d.]+)"', t).group(1)), float(re.search(r'height="([\d.]+)"', t).group(1))

def raster(name, w, h):
    key = (name, int(w), int(h))
    if key not in _c:
        out = TMP + '/mk_%s_%d_%d.png' % (name.replace('/', '_'), w, h)
        subprocess.run([SVGR, ROOT + '/' + name + '.svg', out, str(int(w)), str(int(h))], check=True,
                       stderr=subprocess.DEVNULL)
        _c[key] = Image.open(out).convert('RGBA')
    return _c[key]

class Screen:
    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        self.k = w / 1080  # reference canvas scale
        self.im = Image.new('RGBA', (w, h), '#5FB7CF')
        if bg:
            self.sprite(bg, 0, 0, w, h)

    def sprite(self, name, x, y, w=None, h=None, scale=None):
        """x, y top-left in screen pixels; size defaults to authored size at canvas scale."""
        aw, ah = svgsize(ROOT + '/' + name + '.svg')
        if w is None:
            s = scale or self.k
            w, h = aw * s, ah * s
        elif h is None:
            h = w * ah / aw
        rel = name[3:] if name.startswith('ui/') else None
        if rel in SL and (abs(w - aw * self.k) > 1 or abs(h - ah * self.k) > 1):
            self.nine(name, SL[rel], aw, ah, x, y, w, h)
        else:
            im = raster(name, w, h)
            self.im.alpha_composite(im, (int(x), int(y)))

    def nine(self, name, b, aw, ah, x, y, w, h):
        k = self.k
        src = raster(name, aw * k, ah * k)
        l, bo, r, t = [int(round(v * k)) for v in b]
        sw, sh = src.size
        xs = [0, l, sw - r, sw]; ys = [0, t, sh - bo, sh]
        dx = [0, l, int(w) - r, int(w)]; dy = [0, t, int(h) - bo, int(h)]
        for i in range(3):
            for j in range(3):
                if xs[i + 1] <= xs[i] or ys[j + 1] <= ys[j] or dx[i + 1] <= dx[i] or dy[j + 1] <= dy[j]:
                    continue
                piece = src.crop((xs[i], ys[j], xs[i + 1], ys[j + 1])).resize((dx[i + 1] - dx[i], dy[j + 1] - dy[j]))
                self.im.alpha_composite(piece, (int(x) + dx[i], int(y) + dy[j]))

    def text(self, s, x, y, size, fill='#FFFFFF', outline='#4A2E1F', anchor='mm'):
        f = ImageFont.truetype(FONT, int(size))
        d = ImageDraw.Draw(self.im)
        d.text((x, y), s, font=f, fill=fill, anchor=anchor, stroke_width=max(1, int(size / 9)) if outline else 0,
               stroke_fill=outline)

    def save(self, p):
        self.im.save(p)
