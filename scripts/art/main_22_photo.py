#!/usr/bin/env python3
"""Draws main level 22's torn holiday photo as four SVG pieces.

The game's SVG rasteriser has no clip paths, so every shape of the photo is clipped to each
piece's quarter here (polygons against a rectangle) and the torn edges are drawn on top.
Run from the repository root: scripts/art/main_22_photo.py
"""
import math
import os
import random

W, H = 640, 800            # the whole photo
PW, PH = W // 2, H // 2    # one piece
INK = "#2b2d42"
OUT = "content/sprites/levels/main/22"


def circle(cx, cy, r, n=40):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def ellipse(cx, cy, rx, ry, deg=0.0, n=40):
    a = math.radians(deg)
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return pts


def bar(x0, y0, x1, y1, w):
    """A stroke from (x0, y0) to (x1, y1) as a polygon `w` wide, so it clips like a shape."""
    dx, dy = x1 - x0, y1 - y0
    l = math.hypot(dx, dy) or 1
    nx, ny = -dy / l * w / 2, dx / l * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def clip(poly, x0, y0, x1, y1):
    """Sutherland-Hodgman against an upright rectangle."""
    def cut(pts, inside, cross):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not poly:
            break
        poly = cut(poly, inside, cross)
    return poly


# The photo, back to front: (polygon, fill, outlined)
wave = [(0, 800), (0, 560), (60, 520), (150, 470), (250, 430), (350, 410), (450, 405), (540, 420),
        (600, 450), (640, 480), (640, 800)]
foam = [(0, 560), (60, 520), (150, 470), (250, 430), (350, 410), (450, 405), (540, 420), (600, 450),
        (640, 480), (640, 500), (600, 472), (540, 444), (450, 430), (350, 436), (250, 456), (150, 496),
        (60, 546), (0, 586)]
shapes = [
    ([(0, 0), (W, 0), (W, H), (0, H)], "#cdeffd", False),
    (circle(520, 110, 52), "#ffd166", True),
    (bar(90, 150, 120, 140, 8), INK, False), (bar(120, 140, 150, 152, 8), INK, False),  # a gull
    (wave, "#118ab2", True),
    (foam, "#ffffff", False),
    (bar(250, 420, 225, 505, 26), "#f1c27d", True),      # legs
    (bar(340, 420, 375, 495, 26), "#f1c27d", True),
    (ellipse(305, 515, 190, 28, -12), "#ef476f", True),  # the board
    ([(240, 250 + 120), (370, 250 + 120), (395, 440), (215, 440)], "#7b61ff", True),  # dress
    (bar(250, 390, 150, 330, 24), "#f1c27d", True),      # arms out for balance
    (bar(360, 390, 470, 320, 24), "#f1c27d", True),
    (circle(305, 300, 62), "#f1c27d", True),             # head
    (circle(305, 228, 30), "#d9d9d9", True),             # bun
    ([(245, 285), (255, 250), (290, 236), (330, 238), (360, 255), (368, 285), (340, 268), (270, 268)],
     "#d9d9d9", True),                                  # hair
    (circle(282, 300, 15, 24), "#cdeffd", True),         # glasses
    (circle(330, 300, 15, 24), "#cdeffd", True),
    (circle(282, 300, 5, 12), INK, False),
    (circle(330, 300, 5, 12), INK, False),
    ([(280, 328), (330, 328), (322, 344), (305, 350), (288, 344)], "#ef476f", True),  # a big grin
]


def torn(edge, piece_x, piece_y, rng):
    """A jagged white strip along a cut edge of the piece: what a tear leaves."""
    pts = []
    if edge in ("right", "left"):
        x = PW if edge == "right" else 0
        inward = -1 if edge == "right" else 1
        for y in range(0, PH + 1, 16):
            pts.append((x + inward * rng.uniform(4, 13), y))
        pts = [(x, PH), (x, 0)] + pts if edge == "right" else [(x, 0), (x, PH)] + pts[::-1]
    else:
        y = PH if edge == "bottom" else 0
        inward = -1 if edge == "bottom" else 1
        for x in range(0, PW + 1, 16):
            pts.append((x, y + inward * rng.uniform(4, 13)))
        pts = [(0, y), (PW, y)] + pts[::-1]
    return pts


def fmt(poly, dx, dy):
    return " ".join(f"{x - dx:.1f},{y - dy:.1f}" for x, y in poly)


def piece(col, row):
    x0, y0 = col * PW, row * PH
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{PW}" height="{PH}" viewBox="0 0 {PW} {PH}">']
    for poly, fill, outlined in shapes:
        c = clip(poly, x0, y0, x0 + PW, y0 + PH)
        if len(c) < 3:
            continue
        stroke = f' stroke="{INK}" stroke-width="6" stroke-linejoin="round"' if outlined else ""
        parts.append(f'<polygon points="{fmt(c, x0, y0)}" fill="{fill}"{stroke}/>')
    # The print's white border on the photo's own edges, and the tears on the cut ones.
    border = 22
    if col == 0:
        parts.append(f'<rect x="0" y="0" width="{border}" height="{PH}" fill="#ffffff"/>')
    else:
        parts.append(f'<rect x="{PW - border}" y="0" width="{border}" height="{PH}" fill="#ffffff"/>')
    if row == 0:
        parts.append(f'<rect x="0" y="0" width="{PW}" height="{border}" fill="#ffffff"/>')
    else:
        parts.append(f'<rect x="0" y="{PH - border}" width="{PW}" height="{border}" fill="#ffffff"/>')
    for edge, cut in (("right", col == 0), ("left", col == 1), ("bottom", row == 0), ("top", row == 1)):
        if cut:
            # Both sides of one tear come from one seed, so the fibres of a joined photo meet.
            seed = f"v{row}" if edge in ("right", "left") else f"h{col}"
            parts.append(f'<polygon points="{fmt(torn(edge, x0, y0, random.Random(seed)), 0, 0)}" '
                         f'fill="#ffffff" stroke="#b8c0cc" stroke-width="2"/>')
    outer = []
    outer.append(f'M0 0 H{PW}' if row == 0 else '')
    outer.append(f'M0 {PH} H{PW}' if row == 1 else '')
    outer.append(f'M0 0 V{PH}' if col == 0 else '')
    outer.append(f'M{PW} 0 V{PH}' if col == 1 else '')
    parts.append(f'<path d="{" ".join(o for o in outer if o)}" fill="none" stroke="{INK}" stroke-width="6"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, (col, row) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1)), start=1):
        with open(os.path.join(OUT, f"piece{n}.svg"), "w") as f:
            f.write(piece(col, row))


if __name__ == "__main__":
    main()
