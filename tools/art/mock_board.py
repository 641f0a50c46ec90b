import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mock import *
W, H = int(sys.argv[1]), int(sys.argv[2])
s = Screen(W, H)
u = lambda v: v * s.k
from PIL import Image
bg = Image.open(TMP + '/map_r5.png').crop((700, 1300, 700 + W, 1300 + H)).convert('RGBA')
s.im.alpha_composite(bg, (0, 0)); s.im.alpha_composite(Image.new('RGBA', (W, H), (255, 240, 210, 90)))
cs = u(140); bx = (W - 7 * cs) / 2; by = u(520)
s.sprite('ui/board/board_frame', bx - u(34), by - u(34), 7 * cs + u(68), 9 * cs + u(68))
for c in range(7):
    for r in range(9):
        s.sprite('ui/board/cell_light' if (c + r) % 2 == 0 else 'ui/board/cell_dark', bx + c * cs, by + r * cs, cs, cs)
s.sprite('ui/board/hint_glow', bx + 2 * cs, by + 4 * cs, cs, cs)
s.sprite('ui/icons/hammer', bx + 2 * cs + u(10), by + 4 * cs + u(10), cs - u(20), cs - u(20))
s.sprite('ui/icons/hammer', bx + 3 * cs + u(10), by + 4 * cs + u(10), cs - u(20), cs - u(20))
s.sprite('ui/board/cursor', bx + 3 * cs, by + 4 * cs, cs, cs)
s.sprite('ui/board/timer_ring', bx + 5 * cs + u(70), by + 1 * cs + u(70), u(60), u(60))
for i in range(3):
    s.sprite('ui/panels/order_card' if i else 'ui/panels/order_card_ready', u(40 + i * 230), u(250), u(210), u(250))
    s.sprite('characterIcon/%s_happy' % ('tavi', 'lulu', 'bo')[i], u(60 + i * 230), u(250), u(170), u(170))
    s.sprite('ui/icons/gems' if i == 1 else 'ui/icons/coins', u(90 + i * 230), u(380), u(100), u(100))
s.sprite('ui/badges/badge_check', u(200), u(235), u(60), u(60))
s.save(sys.argv[3])
