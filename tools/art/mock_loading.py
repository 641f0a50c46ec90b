import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mock import *
W, H = int(sys.argv[1]), int(sys.argv[2])
s = Screen(W, H)
# background covers the screen keeping its proportions
aw, ah = 1080, 1920
sc = max(W / aw, H / ah)
s.sprite('loading/background', (W - aw * sc) / 2, (H - ah * sc) / 2, aw * sc, ah * sc)
u = lambda v: v * s.k
s.sprite('loading/logo', W / 2 - u(360), u(120), u(720), u(312))
s.sprite('ui/bars/bar_frame', W / 2 - u(380), H - u(260), u(760), u(64))
s.sprite('ui/bars/bar_fill_gold', W / 2 - u(372), H - u(252), u(480), u(48))
s.text('Loading the boats...', W / 2, H - u(150), u(40), fill='#2E241B', outline=None)
s.save(sys.argv[3])
