import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mock import *
W, H = int(sys.argv[1]), int(sys.argv[2])
s = Screen(W, H)
u = lambda v: v * s.k
from PIL import Image
s.im.alpha_composite(Image.open(TMP + '/map_r5.png').crop((400, 1200, 400 + W, 1200 + H)).convert('RGBA'))
s.im.alpha_composite(Image.new('RGBA', (W, H), (22, 27, 74, 120)))
px, py, pw, ph = u(40), u(200), W - u(80), H - u(360)
s.sprite('ui/panels/popup_frame_wood', px, py, pw, ph)
s.sprite('ui/ribbons/ribbon_gold', px + u(140), py - u(70), pw - u(280), u(150))
s.text('Shop', W / 2, py - u(14), u(56), outline='#8F5A08')
s.sprite('ui/buttons/close', px + pw - u(100), py - u(40), u(110), u(118))
for i, (t, act) in enumerate((('Deals', True), ('Gems', False), ('Energy', False))):
    s.sprite('ui/buttons/tab_active' if act else 'ui/buttons/tab_idle', px + u(70 + i * 270), py + u(90), u(250), u(100))
    s.text(t, px + u(195 + i * 270), py + u(140), u(38), fill='#2E241B', outline=None)
s.sprite('ui/panels/inset', px + u(50), py + u(185), pw - u(100), ph - u(240))
items = [('gift', 'Free', 'button_success'), ('energy', '20', 'button_buy'), ('chest', '50', 'button_buy'),
         ('coins', '10', 'button_buy'), ('gems', '4,99', 'button_primary'), ('energy_infinity', '', 'button_disabled')]
for i, (ic, price, btn) in enumerate(items):
    cx, cy = px + u(80 + (i % 3) * 270), py + u(220 + (i // 3) * 380)
    s.sprite('ui/panels/cell', cx, cy, u(250), u(350))
    s.sprite('ui/icons/' + ic, cx + u(45), cy + u(40), u(160), u(160))
    s.sprite('ui/buttons/' + btn, cx + u(20), cy + u(225), u(210), u(100))
    if price:
        s.text(price, cx + u(125), cy + u(268), u(38), outline='#5E3A1A' if btn == 'button_buy' else '#275C1D' if btn == 'button_success' else '#0E5577')
    if i == 2:
        s.sprite('ui/badges/badge_sale', cx + u(170), cy - u(20), u(100), u(100))
        s.text('-50%', cx + u(220), cy + u(30), u(26))
    if i == 5:
        s.sprite('ui/icons/lock', cx + u(95), cy + u(245), u(60), u(60))
s.save(sys.argv[3])
