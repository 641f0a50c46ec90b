#!/usr/bin/env python3
"""Flattens the map's background layers into one picture per chunk: the sea tile stretched over the
chunk, then the shore, ground, paths and plants cut for it. The map draws one opaque picture per
chunk instead of five blended ones. Run from the repository root after map.py."""
import re

OUT = 'content/sprites/map'
COLUMNS, ROWS = 3, 3
CW, CH = 1080, 1280
LAYERS = ('shore', 'ground', 'paths', 'plants')
ROOT = re.compile(r'<svg\b[^>]*>(.*)</svg>', re.S)
DEFS = re.compile(r'<defs>(.*?)</defs>', re.S)
DEF_ITEM = re.compile(r'<(\w+)\b[^>]*\bid="([^"]+)".*?</\1>', re.S)


def parts(path):
    body = ROOT.search(open(path).read()).group(1)
    defs = {}
    for block in DEFS.findall(body):
        for m in DEF_ITEM.finditer(block):
            defs.setdefault(m.group(2), m.group(0))
    return DEFS.sub('', body), defs


sea, sea_defs = parts(OUT + '/sea/sea.svg')
for cx in range(COLUMNS):
    for cy in range(ROWS):
        x0, y0 = cx * CW, cy * CH
        defs, bodies = dict(sea_defs), []
        for layer in LAYERS:
            body, d = parts('%s/%s/%s_%d_%d.svg' % (OUT, layer, layer, cx, cy))
            for k, v in d.items():
                defs.setdefault(k, v)
            bodies.append(body)
        txt = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s'
               '<g transform="translate(%d %d) scale(%g %g)">%s</g>%s</svg>\n'
               % (CW, CH, x0, y0, CW, CH, '<defs>%s</defs>' % ''.join(defs.values()) if defs else '',
                  x0, y0, CW / 512, CH / 512, sea, ''.join(bodies)))
        with open('%s/chunk/chunk_%d_%d.svg' % (OUT, cx, cy), 'w') as f:
            f.write(txt)
print('ok')
