"""Writes the floating hint pictures (content/sprites/textHints/) and the tutorial's speech bubble.
A picture is a ribbon in one palette family with an emblem at its left end; the game writes the
word over the ribbon in the player's language, so the pictures carry no text."""
import os

from kit import CONTENT, FAM

OUT = os.path.join(CONTENT, 'sprites', 'textHints')
os.makedirs(OUT, exist_ok=True)


def grad(gid, fam):
    l, b = FAM[fam][0], FAM[fam][1]
    return (f'<linearGradient id="{gid}" x1="20%" y1="0%" x2="80%" y2="100%">'
            f'<stop offset="0" stop-color="{l}"/><stop offset="1" stop-color="{b}"/></linearGradient>')


def star(cx, cy, r, inner=0.48, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f'{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}')
    return ' '.join(pts)


def sparkle(cx, cy, s):
    return (f'<path d="M{cx} {cy - s}Q{cx + s * 0.18} {cy - s * 0.18} {cx + s} {cy}Q{cx + s * 0.18} {cy + s * 0.18} '
            f'{cx} {cy + s}Q{cx - s * 0.18} {cy + s * 0.18} {cx - s} {cy}Q{cx - s * 0.18} {cy - s * 0.18} {cx} {cy - s}Z" '
            f'fill="#FFFFFF" stroke="{FAM["gold"][3]}" stroke-width="2.5" stroke-linejoin="round"/>')


def emblem(kind, cx, cy, r):
    """The round badge at the ribbon's left end and what it shows."""
    fam = {'star': 'gold', 'grid': 'coral', 'clock': 'sea', 'tick': 'palm', 'clover': 'palm', 'question': 'gem',
           'fruit': 'coral', 'bigstar': 'gold'}[kind]
    line = FAM[fam][3]
    s = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#e)" stroke="{line}" stroke-width="6"/>',
         f'<circle cx="{cx}" cy="{cy}" r="{r - 11}" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="4"/>']
    ink = FAM['ink'][3]
    if kind in ('star', 'bigstar'):
        s.append(f'<polygon points="{star(cx, cy + 2, r * 0.62)}" fill="#FFFFFF" stroke="{line}" stroke-width="5" '
                 f'stroke-linejoin="round"/>')
    elif kind == 'grid':
        q = r * 0.3
        for dx in (-1, 1):
            for dy in (-1, 1):
                s.append(f'<rect x="{cx + dx * q * 1.1 - q / 1.1:.1f}" y="{cy + dy * q * 1.1 - q / 1.1:.1f}" '
                         f'width="{q * 1.8:.1f}" height="{q * 1.8:.1f}" rx="5" fill="#FFFFFF" stroke="{line}" '
                         f'stroke-width="4"/>')
    elif kind == 'clock':
        s.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.56:.1f}" fill="#FFFFFF" stroke="{line}" stroke-width="5"/>')
        s.append(f'<path d="M{cx} {cy - r * 0.36:.1f}V{cy}L{cx + r * 0.26:.1f} {cy + r * 0.16:.1f}" fill="none" '
                 f'stroke="{line}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    elif kind == 'tick':
        s.append(f'<path d="M{cx - r * 0.4:.1f} {cy + 2}L{cx - r * 0.1:.1f} {cy + r * 0.32:.1f}L{cx + r * 0.45:.1f} '
                 f'{cy - r * 0.3:.1f}" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" '
                 f'stroke-linejoin="round"/>')
        s.append(f'<path d="M{cx - r * 0.4:.1f} {cy + 2}L{cx - r * 0.1:.1f} {cy + r * 0.32:.1f}L{cx + r * 0.45:.1f} '
                 f'{cy - r * 0.3:.1f}" fill="none" stroke="{line}" stroke-width="4" stroke-linecap="round" '
                 f'stroke-linejoin="round" stroke-opacity="0.5"/>')
    elif kind == 'clover':
        q = r * 0.27
        for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
            s.append(f'<circle cx="{cx + dx * q:.1f}" cy="{cy + dy * q:.1f}" r="{q * 1.05:.1f}" fill="#FFFFFF" '
                     f'stroke="{line}" stroke-width="4"/>')
        s.append(f'<circle cx="{cx}" cy="{cy}" r="{q * 0.5:.1f}" fill="{FAM["gold"][1]}" stroke="{line}" '
                 f'stroke-width="3"/>')
    elif kind == 'question':
        s.append(f'<circle cx="{cx - 4}" cy="{cy - 4}" r="{r * 0.4:.1f}" fill="#FFFFFF" stroke="{line}" '
                 f'stroke-width="5"/>')
        s.append(f'<path d="M{cx + r * 0.22:.1f} {cy + r * 0.22:.1f}L{cx + r * 0.52:.1f} {cy + r * 0.52:.1f}" '
                 f'stroke="{FAM["wood"][3]}" stroke-width="10" stroke-linecap="round"/>')
    elif kind == 'fruit':
        s.append(f'<circle cx="{cx}" cy="{cy + 4}" r="{r * 0.48:.1f}" fill="#FFFFFF" stroke="{line}" '
                 f'stroke-width="5"/>')
        s.append(f'<path d="M{cx} {cy - r * 0.4:.1f}Q{cx + r * 0.34:.1f} {cy - r * 0.7:.1f} {cx + r * 0.5:.1f} '
                 f'{cy - r * 0.42:.1f}Q{cx + r * 0.2:.1f} {cy - r * 0.2:.1f} {cx} {cy - r * 0.4:.1f}Z" '
                 f'fill="{FAM["palm"][1]}" stroke="{FAM["palm"][3]}" stroke-width="3.5" stroke-linejoin="round"/>')
    s.append(f'<ellipse cx="{cx - r * 0.42:.1f}" cy="{cy - r * 0.5:.1f}" rx="{r * 0.2:.1f}" ry="{r * 0.1:.1f}" '
             f'fill="#FFFFFF" opacity="0.6" transform="rotate(-35 {cx - r * 0.42:.1f} {cy - r * 0.5:.1f})"/>')
    return fam, ''.join(s)


def ribbon(name, fam, kind, sparkles=0, big=False):
    w, h = (460, 180) if big else (380, 150)
    r = 62 if big else 52
    top, bottom = (48, 140) if big else (40, 116)
    x0, x1 = 60, w - 14
    light, base, shade, line = FAM[fam]
    efam, badge = emblem(kind, 70 if big else 62, (top + bottom) / 2 + 2, r)
    body = [
        f'<ellipse cx="{w / 2 + 20}" cy="{bottom + 18}" rx="{w * 0.36:.0f}" ry="8" fill="#3A2A1A" opacity="0.18"/>',
        # the tail behind the right end
        f'<polygon points="{x1 - 40},{top + 16} {x1 + 4},{top + 10} {x1 - 12},{(top + bottom) / 2 + 8} '
        f'{x1 + 6},{bottom + 12} {x1 - 40},{bottom + 6}" fill="{shade}" stroke="{line}" stroke-width="5" '
        f'stroke-linejoin="round"/>',
        f'<rect x="{x0}" y="{top}" width="{x1 - 30 - x0}" height="{bottom - top}" rx="26" fill="url(#r)" '
        f'stroke="{line}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M{x0 + 60} {top + 14}H{x1 - 60}" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
        f'opacity="0.6"/>',
        f'<path d="M{x0 + 40} {bottom - 12}H{x1 - 52}" stroke="{shade}" stroke-width="5" stroke-linecap="round" '
        f'opacity="0.7"/>',
        badge,
    ]
    for i in range(sparkles):
        sx = [w - 70, w - 120, 150, w - 40][i]
        sy = [top - 8, bottom + 10, top - 12, (top + bottom) / 2][i]
        body.append(sparkle(sx, sy, 13 - i))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h + 30}" viewBox="0 0 {w} {h + 30}">'
           f'<defs>{grad("r", fam)}{grad("e", efam)}</defs>{"".join(body)}</svg>')
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(svg + '\n')


PRAISE = [('Good', 'palm', 0), ('Nice', 'sea', 0), ('Great', 'coral', 1), ('Cool', 'sea', 1),
          ('Wonderful', 'gem', 2), ('Awesome', 'coral', 2), ('Brilliant', 'gem', 3), ('Perfect', 'gold', 4)]
for name, fam, n in PRAISE:
    ribbon(name, fam, 'star', n)
ribbon('BoardFull', 'coral', 'grid')
ribbon('Recharging', 'sea', 'clock')
ribbon('Done', 'palm', 'tick', 1)
ribbon('Luck', 'gold', 'clover', 2)
ribbon('DoneMap', 'palm', 'tick', 2, big=True)
ribbon('GreatMap', 'gold', 'bigstar', 3, big=True)
ribbon('CuriousMap', 'gem', 'question', 2, big=True)
ribbon('YummyMap', 'coral', 'fruit', 2, big=True)


def bubble():
    """The tutorial's speech bubble: a parchment panel with a sea rim, sliced by its corners."""
    l, b, s, line = FAM['parch']
    sea = FAM['sea']
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160"><defs>'
           f'<linearGradient id="p" x1="20%" y1="0%" x2="80%" y2="100%"><stop offset="0" stop-color="{l}"/>'
           f'<stop offset="1" stop-color="{b}"/></linearGradient></defs>'
           f'<rect x="6" y="14" width="188" height="140" rx="40" fill="#3A2A1A" opacity="0.18"/>'
           f'<rect x="5" y="5" width="190" height="142" rx="40" fill="url(#p)" stroke="{sea[3]}" stroke-width="6"/>'
           f'<rect x="15" y="15" width="170" height="122" rx="30" fill="none" stroke="{sea[0]}" stroke-width="4"/>'
           f'<path d="M40 24H110" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/></svg>')
    with open(os.path.join(CONTENT, 'sprites', 'ui', 'tutorial', 'speech_bubble.svg'), 'w') as f:
        f.write(svg + '\n')


bubble()


def cutout_frame():
    """The frame around a window cut into the dimmed screen: a white rim with a gold inner line."""
    gold = FAM['gold']
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
           '<rect x="6" y="6" width="84" height="84" rx="22" fill="none" stroke="#FFFFFF" stroke-width="8"/>'
           f'<rect x="11" y="11" width="74" height="74" rx="17" fill="none" stroke="{gold[1]}" stroke-width="3"/>'
           '</svg>')
    with open(os.path.join(CONTENT, 'sprites', 'ui', 'tutorial', 'cutout_frame.svg'), 'w') as f:
        f.write(svg + '\n')


cutout_frame()
