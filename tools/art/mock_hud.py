import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mock import *
W, H = int(sys.argv[1]), int(sys.argv[2])
s = Screen(W, H)
k = s.k
u = lambda v: v * k
# top panel: three counters
for i, (ic, val) in enumerate((('energy', '87'), ('coins', '1 250'), ('gems', '35'))):
    x = u(40 + i * 340)
    s.sprite('ui/panels/hud_pill', x + u(40), u(60), u(260), u(92))
    s.sprite('ui/icons/' + ic, x, u(44), u(120), u(120))
    s.text(val, x + u(190), u(106), u(46))
    s.sprite('ui/icons/plus', x + u(262), u(70), u(52), u(52))
s.sprite('ui/icons/xp_star', u(40), u(180), u(110), u(110))
s.sprite('ui/bars/bar_frame', u(130), u(210), u(300), u(56))
s.sprite('ui/bars/bar_fill_gold', u(137), u(216), u(180), u(44))
s.text('3', u(95), u(238), u(40))
s.sprite('ui/buttons/round_sea', u(940), u(180), u(112), u(120))
s.sprite('ui/icons/settings', u(956), u(190), u(80), u(80))
# bottom bar
s.sprite('ui/panels/bottom_bar', 0, H - u(230), W, u(230))
for i, ic in enumerate(('shop_cart', 'storehouse', 'board', 'map')):
    x = u(60 + i * 260)
    s.sprite('ui/buttons/round_gold' if i == 0 else 'ui/buttons/round_sea', x, H - u(200), u(150), u(160))
    s.sprite('ui/icons/' + ic, x + u(22), H - u(184), u(106), u(106))
s.sprite('ui/badges/badge_alert', u(160), H - u(214), u(60), u(60))
s.sprite('ui/badges/badge_counter', u(420), H - u(214), u(60), u(60))
s.text('4', u(450), H - u(188), u(34), outline='#8A2A20')
# popup
px, py, pw, ph = u(90), u(520), u(900), u(820)
s.sprite('ui/panels/popup_frame', px, py, pw, ph)
s.sprite('ui/ribbons/ribbon_coral', px + u(90), py - u(60), pw - u(180), u(150))
s.text('Settings', W / 2, py + u(-6), u(54))
s.sprite('ui/buttons/close', px + pw - u(110), py - u(30), u(120), u(128))
for j, (a, b, lbl) in enumerate((('sound_on', 'round_palm', 'Sound'), ('music_off', 'round_disabled', 'Music'), ('language', 'round_sea', 'English'))):
    y = py + u(150 + j * 170)
    s.sprite('ui/panels/cell', px + u(60), y, pw - u(120), u(150))
    s.sprite('ui/buttons/' + b, px + u(90), y + u(12), u(110), u(118))
    s.sprite('ui/icons/' + a, px + u(103), y + u(22), u(84), u(84))
    s.text(lbl, px + u(260), y + u(70), u(46), fill='#4A2E1F', outline=None, anchor='lm')
s.sprite('ui/buttons/button_primary', W / 2 - u(200), py + ph - u(190), u(400), u(140))
s.text('OK', W / 2, py + ph - u(132), u(54), outline='#0E5577')
# tutorial bubble and finger
s.sprite('ui/bubbles/speech_bubble', u(380), u(330), u(640), u(190))
s.text('Tap the shop!', u(700), u(405), u(44), fill='#4A2E1F', outline=None)
s.sprite('ui/tutorial/finger', u(130), H - u(330), u(128), u(168))
s.save(sys.argv[4] if len(sys.argv) > 4 else TMP + '/mock_hud.png')
