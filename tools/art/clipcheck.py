"""List sprites whose drawing touches the canvas edge (a sign of clipping)."""
import os, sys, subprocess, glob, re
from PIL import Image
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import CONTENT, SVGR, TMP
for f in sys.argv[1:]:
    t = open(f).read(300)
    w = float(re.search(r'width="([\d.]+)"', t).group(1)); h = float(re.search(r'height="([\d.]+)"', t).group(1))
    subprocess.run([SVGR, f, TMP + '/cc.png', str(int(w)), str(int(h))], stderr=subprocess.DEVNULL, check=True)
    im = Image.open(TMP + '/cc.png').convert('RGBA')
    a = im.split()[3]
    W, H = im.size
    sides = []
    for name, box in (('top', (0, 0, W, 1)), ('bottom', (0, H - 1, W, H)), ('left', (0, 0, 1, H)), ('right', (W - 1, 0, W, H))):
        if max(a.crop(box).getdata()) > 40:
            sides.append(name)
    if sides:
        print(f, ' '.join(sides))
