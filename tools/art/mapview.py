"""Stitch the map layers (and optional building sprites from spots) into one picture."""
import os, sys, json, subprocess, os
from PIL import Image
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import CONTENT, SVGR, TMP
ROOT = CONTENT + '/sprites'
k = float(sys.argv[1]); out = sys.argv[2]
state = sys.argv[3] if len(sys.argv) > 3 else None
meta = json.load(open(ROOT + '/map/spots.json'))
MW, MH = meta['mapSize']; CW, CH = meta['chunkSize']
im = Image.new('RGBA', (int(MW * k), int(MH * k)))
def r(path, w, h):
    o = TMP + '/mv_%d.png' % (abs(hash((path, w, h))) % 10**8)
    subprocess.run([SVGR, path, o, str(int(w)), str(int(h))], check=True, stderr=subprocess.DEVNULL)
    return Image.open(o).convert('RGBA')
t = r(ROOT + '/map/sea/sea.svg', 512 * k, 512 * k)
for x in range(0, im.width, t.width):
    for y in range(0, im.height, t.height):
        im.alpha_composite(t, (x, y))
for layer in ('shore', 'ground', 'paths', 'plants'):
    for cx in range(MW // CW):
        for cy in range(MH // CH):
            p = '%s/map/%s/%s_%d_%d.svg' % (ROOT, layer, layer, cx, cy)
            im.alpha_composite(r(p, CW * k, CH * k), (int(cx * CW * k), int(cy * CH * k)))
if state:
    place = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'place_hint.json')))
    items = sorted(place.items(), key=lambda kv: kv[1][1])
    for name, (x, y, w, h) in items:
        p = ROOT + '/' + name.split('#')[0].replace('@', state) + '.svg'
        if not os.path.exists(p) and state != 'wrecked':
            p = ROOT + '/' + name.split('#')[0].replace('@', '01') + '.svg'
        if os.path.exists(p):
            s = r(p, w * k, h * k)
            im.alpha_composite(s, (int((x - w / 2) * k), int((y - h * 0.9) * k)))
im.save(out)
