#!/usr/bin/env python3
"""Flattens the map's background layers into one picture per chunk: the sea tile laid under the
chunk, then the shore, ground, paths and plants cut for it. The map draws one opaque picture per
chunk instead of five blended ones. Run from the repository root after map.py."""
import json
import os
import re

OUT = 'content/sprites/map'
SPOTS = json.load(open(OUT + '/spots.json'))
(MW, MH), (CW, CH) = SPOTS['mapSize'], SPOTS['chunkSize']
COLUMNS, ROWS = MW // CW, MH // CH
# One sea tile spans this much of the map whatever the chunks are, so the waves keep their size.
SEA_W, SEA_H = 1080, 1280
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


os.makedirs(OUT + '/chunk', exist_ok=True)
sea, sea_defs = parts(OUT + '/sea/sea.svg')
for cx in range(COLUMNS):
    for cy in range(ROWS):
        x0, y0 = cx * CW, cy * CH
        sx, sy = x0 // SEA_W * SEA_W, y0 // SEA_H * SEA_H
        defs, bodies = dict(sea_defs), []
        for layer in LAYERS:
            body, d = parts('%s/%s/%s_%d_%d.svg' % (OUT, layer, layer, cx, cy))
            for k, v in d.items():
                defs.setdefault(k, v)
            bodies.append(body)
        txt = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s'
               '<g transform="translate(%d %d) scale(%g %g)">%s</g>%s</svg>\n'
               % (CW, CH, x0, y0, CW, CH, '<defs>%s</defs>' % ''.join(defs.values()) if defs else '',
                  sx, sy, SEA_W / 512, SEA_H / 512, sea, ''.join(bodies)))
        with open('%s/chunk/chunk_%d_%d.svg' % (OUT, cx, cy), 'w') as f:
            f.write(txt)
print('ok')
