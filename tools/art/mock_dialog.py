import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mock import *
W, H = int(sys.argv[1]), int(sys.argv[2])
s = Screen(W, H)
from PIL import Image
bg = Image.open(TMP + '/map_r5.png').crop((540, 1100, 540 + W, 1100 + H)).convert('RGBA')
s.im.alpha_composite(bg, (0, 0))
u = lambda v: v * s.k
# dim the map a touch
s.im.alpha_composite(Image.new('RGBA', (W, H), (22, 27, 74, 70)))
s.sprite('characterIcon/tavi_worried', u(-10), H - u(880), u(520), u(520))
s.sprite('characterIcon/mira_happy', W - u(510), H - u(880), u(520), u(520))
s.sprite('ui/panels/dialog_box', u(30), H - u(420), W - u(60), u(360))
s.sprite('ui/ribbons/ribbon_sea', u(60), H - u(480), u(400), u(130))
s.text('Old Tavi', u(260), H - u(448), u(44), outline='#0E5577')
s.text('My jetty! Matchwood, all of it.', W / 2, H - u(300), u(42), fill='#2E241B', outline=None)
s.text('Well... almost all of it.', W / 2, H - u(236), u(42), fill='#2E241B', outline=None)
s.sprite('ui/icons/arrow', W - u(150), H - u(170), u(80), u(80))
# tutorial message with finger on the map
s.sprite('ui/bubbles/speech_bubble', u(300), u(200), u(700), u(230))
s.sprite('characterIcon/crumb_surprised', u(20), u(120), u(320), u(320))
s.text('Squawk! Tap the hammer!', u(650), u(290), u(40), fill='#2E241B', outline=None)
s.sprite('ui/tutorial/finger', u(560), u(560), u(128), u(168))
s.save(sys.argv[3])
