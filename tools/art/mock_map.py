import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mock import *
from PIL import Image
W, H = 540, 960
s = Screen(W, H)
u = lambda v: v * s.k
bg = Image.open(sys.argv[1]).crop((560, 1000, 560 + W, 1000 + H)).convert('RGBA')
s.im.alpha_composite(bg, (0, 0))
# walkers and markers, placed in screen pixels
s.sprite('map/walkers/mira_walk1', 250, 560, 48, 72)
s.sprite('map/walkers/bo_idle', 330, 700, 44, 66)
s.sprite('map/walkers/crumb_fly1', 420, 300, 50, 75)
s.sprite('map/markers/task_ready', 60, 300, 60, 70)
s.sprite('ui/icons/hammer', 72, 308, 36, 36)
s.sprite('map/markers/task', 380, 420, 60, 70)
s.sprite('ui/icons/xp_star', 392, 428, 36, 36)
s.sprite('map/fog/fog_a', -60, -20, 360, 154)
# HUD
for i, (ic, val) in enumerate((('energy', '150'), ('coins', '50'), ('gems', '25'))):
    x = u(40 + i * 340)
    s.sprite('ui/panels/hud_pill', x + u(40), u(60), u(260), u(92))
    s.sprite('ui/icons/' + ic, x, u(44), u(120), u(120))
    s.text(val, x + u(190), u(106), u(46))
s.sprite('ui/panels/bottom_bar', 0, H - u(230), W, u(230))
for i, ic in enumerate(('shop_cart', 'tasks', 'board', 'settings')):
    x = u(60 + i * 260)
    s.sprite('ui/buttons/round_gold' if i == 2 else 'ui/buttons/round_sea', x, H - u(200), u(150), u(160))
    s.sprite('ui/icons/' + ic, x + u(22), H - u(184), u(106), u(106))
s.save(sys.argv[2])
