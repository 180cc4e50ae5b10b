#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws every picture of the game as a small SVG file beside this script.

One cartoon style for all: bold dark outlines, flat colours, big features.
A portrait is drawn in a box ten units per pixel (a 32 x 32 portrait has the
viewBox 0 0 320 320), on a rounded tile of its own colour, so that each
character reads as a shape and a colour even at 32 pixels.

Usage: python3 make_pictures.py   (standard library only)
"""
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
INK = "#2a1c14"  # the outline colour of everything
SW = 11  # outline width in portrait units (1.1 px at 1x)
SKIN = "#ffd3ad"
TAN = "#e3a06b"
WHITE = "#ffffff"


def attrs(**a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f"{v:.1f}".rstrip("0").rstrip(".")
        out.append(f'{k}="{v}"')
    return " ".join(out)


def shape(tag, fill, sw=SW, **a):
    stroke = INK if sw else None
    return (f"<{tag} {attrs(**a)} "
            f"{attrs(fill=fill, stroke=stroke, stroke_width=sw or None, stroke_linejoin='round', stroke_linecap='round')}/>")


def circle(cx, cy, r, fill, sw=SW):
    return shape("circle", fill, sw, cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry, fill, sw=SW, rotate=None):
    t = f"rotate({rotate} {cx} {cy})" if rotate else None
    return shape("ellipse", fill, sw, cx=cx, cy=cy, rx=rx, ry=ry, transform=t)


def rect(x, y, w, h, fill, rx=0, sw=SW):
    return shape("rect", fill, sw, x=x, y=y, width=w, height=h, rx=rx or None)


def path(d, fill="none", sw=SW):
    return shape("path", fill, sw, d=d)


def line(d, sw=SW, colour=INK):
    """An open stroke: eyebrows, mouths, whiskers."""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{sw}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def poly(points, fill, sw=SW):
    d = "M" + " L".join(f"{x},{y}" for x, y in points) + " Z"
    return path(d, fill, sw)


def eye(cx, cy, r=24, look=(0, 3), pupil=0.55, white=WHITE, iris=INK):
    """A round cartoon eye with a pupil and a glint."""
    pr = r * pupil
    px, py = cx + look[0], cy + look[1]
    return (circle(cx, cy, r, white, SW * 0.8) + circle(px, py, pr, iris, 0)
            + circle(px - pr * 0.35, py - pr * 0.4, pr * 0.32, WHITE, 0))


def eyes(cx, cy, gap, r=24, **k):
    return eye(cx - gap, cy, r, **k) + eye(cx + gap, cy, r, **k)


def smile(cx, cy, w, depth, sw=SW):
    return line(f"M{cx - w},{cy} Q{cx},{cy + depth} {cx + w},{cy}", sw)


def grin(cx, cy, w, depth, fill="#7a1d1d", teeth=True, tongue=True):
    """An open D-shaped mouth."""
    d = f"M{cx - w},{cy} Q{cx},{cy + depth * 2} {cx + w},{cy} Z"
    out = path(d, fill)
    if tongue:
        out += ellipse(cx, cy + depth * 0.72, w * 0.45, depth * 0.28, "#ff7a8a", 0)
    if teeth:
        out += path(f"M{cx - w * 0.8},{cy + 2} L{cx + w * 0.8},{cy + 2} "
                    f"L{cx + w * 0.7},{cy + depth * 0.35} L{cx - w * 0.7},{cy + depth * 0.35} Z",
                    WHITE, 0)
        out += path(d, "none")
    return out


def cheeks(cx, cy, gap, r=16, colour="#ff8f8f"):
    return circle(cx - gap, cy, r, colour, 0) + circle(cx + gap, cy, r, colour, 0)


def shoulders(cx, top, half, h, colour, sw=SW):
    """The top of a body, running off the bottom of the box."""
    return path(f"M{cx - half},{h + 20} L{cx - half},{top + 60} "
                f"Q{cx - half},{top} {cx - half + 60},{top} L{cx + half - 60},{top} "
                f"Q{cx + half},{top} {cx + half},{top + 60} L{cx + half},{h + 20} Z", colour, sw)


def tile(w, h, colour):
    """The rounded backdrop of a portrait or decoration."""
    return rect(6, 6, w - 12, h - 12, colour, rx=46, sw=10)


def svg(name, px_w, px_h, body, title, unit=10, comment=None):
    """Writes one picture; its title, what it shows, names it to screen readers."""
    w, h = px_w * unit, px_h * unit
    note = f"<!-- {comment} -->\n" if comment else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{px_w}" height="{px_h}" '
            f'viewBox="0 0 {w} {h}">\n<title>{title}</title>\n{note}{body}\n</svg>\n')
    (HERE / name).write_text(text)


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return pts


# --- Portraits ------------------------------------------------------------
# Each function draws one character in a box w x h (portrait units).


def pobbin(w, h):
    cx = w / 2
    return (tile(w, h, "#a8dcff")
            + line(f"M{cx + 10},{78} Q{cx + 30},{48} {cx + 60},{46}", 12)
            + circle(cx + 64, 46, 22, "#ff3b3b")
            + ellipse(cx, 190, 128, 118, "#ffd23f")
            + ellipse(cx - 40, 150, 30, 20, "#ffe98a", 0)
            + eyes(cx, 160, 44, 32, look=(4, 4))
            + cheeks(cx, 212, 86, 18)
            + grin(cx, 212, 58, 42))


def wilfo(w, h):
    cx = w / 2
    hair = ("M70,150 L62,96 L98,108 L100,62 L136,92 L160,50 L180,92 L222,62 L222,108 "
            "L258,96 L250,150 Z")
    return (tile(w, h, "#bfeab0")
            + shoulders(cx, 268, 118, h, "#3fae49")
            + ellipse(cx, 172, 92, 100, SKIN)
            + ellipse(cx - 94, 180, 16, 24, SKIN) + ellipse(cx + 94, 180, 16, 24, SKIN)
            + path(hair, "#7a4a21")
            + circle(cx - 40, 168, 34, "#dff4ff", 14) + circle(cx + 40, 168, 34, "#dff4ff", 14)
            + line(f"M{cx - 6},168 L{cx + 6},168", 12)
            + circle(cx - 36, 172, 12, INK, 0) + circle(cx + 44, 172, 12, INK, 0)
            + smile(cx, 222, 40, 26)
            + rect(cx - 16, 226, 14, 18, WHITE, sw=6) + rect(cx + 2, 226, 14, 18, WHITE, sw=6))


def grandpa(w, h):
    cx = w / 2
    return (tile(w, h, "#e2d4f4")
            + shoulders(cx, 258, 120, h, "#3f8f4a")
            + path(f"M{cx - 30},258 L{cx},300 L{cx + 30},258 Z", "#fff6e0", 8)
            + ellipse(cx, 160, 92, 98, "#f6c9a4")
            + ellipse(cx - 94, 170, 16, 24, "#f6c9a4") + ellipse(cx + 94, 170, 16, 24, "#f6c9a4")
            + path(f"M{cx - 100},150 Q{cx - 120},100 {cx - 76},84 Q{cx - 90},120 {cx - 70},140 Z", WHITE)
            + path(f"M{cx + 100},150 Q{cx + 120},100 {cx + 76},84 Q{cx + 90},120 {cx + 70},140 Z", WHITE)
            + line(f"M{cx - 40},92 Q{cx},84 {cx + 40},92", 7)
            + line(f"M{cx - 30},110 Q{cx},104 {cx + 30},110", 7)
            + circle(cx - 40, 158, 32, "#dff4ff", 14) + circle(cx + 40, 158, 32, "#dff4ff", 14)
            + line(f"M{cx - 8},158 L{cx + 8},158", 12)
            + circle(cx - 38, 162, 10, INK, 0) + circle(cx + 42, 162, 10, INK, 0)
            + path(f"M{cx - 70},222 Q{cx - 40},188 {cx},204 Q{cx + 40},188 {cx + 70},222 "
                   f"Q{cx + 30},214 {cx},222 Q{cx - 30},214 {cx - 70},222 Z", WHITE)
            + ellipse(cx, 194, 16, 14, "#f0a083", 8))


def grumbolt_head(cx):
    """The big square jaw shared by Grumbolt and his Zorgan costume."""
    return (path(f"M{cx - 104},110 L{cx + 104},110 L{cx + 112},220 Q{cx + 100},286 {cx + 40},290 "
                 f"L{cx - 40},290 Q{cx - 100},286 {cx - 112},220 Z", "#e0a070")
            + line(f"M{cx},262 L{cx},282", 8))


def grumbolt(w, h):
    cx = w / 2
    return (tile(w, h, "#ffd9a8")
            + shoulders(cx, 250, 150, h, "#e0a070")
            + path(f"M{cx - 120},{h + 20} L{cx - 70},268 L{cx + 70},268 L{cx + 120},{h + 20} Z", "#2d2d2d")
            + rect(cx - 58, 210, 116, 70, "#e0a070", sw=0)
            + grumbolt_head(cx)
            + rect(cx - 108, 52, 216, 70, "#2d2d2d", rx=14)
            + line(f"M{cx - 80},150 L{cx - 22},160", 16) + line(f"M{cx + 80},150 L{cx + 22},160", 16)
            + circle(cx - 48, 178, 10, INK, 0) + circle(cx + 48, 178, 10, INK, 0)
            + path(f"M{cx - 14},172 L{cx - 18},216 L{cx + 18},216 L{cx + 14},172", "#d08a5c", 8)
            + line(f"M{cx - 44},244 L{cx + 44},244", 12)
            + "".join(circle(cx + dx, 262 + dy, 3.5, "#8a5a3c", 0)
                      for dx in (-60, -36, 36, 60, -72, 72) for dy in (0, -18) if abs(dx) < 70 or dy))


def grumbolt_zorgan(w, h):
    cx = w / 2
    return (tile(w, h, "#d9c8f0")
            + path(f"M{cx - 150},{h + 20} L{cx - 150},262 L{cx - 90},240 L{cx + 90},240 "
                   f"L{cx + 150},262 L{cx + 150},{h + 20} Z", "#1f1f2e")
            + grumbolt_head(cx)
            + path(f"M{cx - 118},200 L{cx - 124},110 Q{cx - 110},30 {cx},26 Q{cx + 110},30 {cx + 124},110 "
                   f"L{cx + 118},200 L{cx + 80},214 L{cx + 70},170 L{cx - 70},170 L{cx - 80},214 Z", "#4b2a7a")
            + poly([(cx - 118, 100), (cx - 150, 40), (cx - 100, 74)], "#b7b7c8")
            + poly([(cx + 118, 100), (cx + 150, 40), (cx + 100, 74)], "#b7b7c8")
            + path(f"M{cx - 92},124 L{cx},160 L{cx + 92},124 L{cx + 84},150 L{cx},184 L{cx - 84},150 Z", "#ff3030")
            + line(f"M{cx},34 L{cx},118", 10, "#b7b7c8")
            + line(f"M{cx - 36},252 Q{cx},238 {cx + 36},252", 12))


def halvane(w, h):
    cx = w / 2
    wing = lambda s: path(f"M{cx + s * 80},180 Q{cx + s * 170},140 {cx + s * 148},70 "
                          f"Q{cx + s * 136},120 {cx + s * 112},110 Q{cx + s * 130},150 {cx + s * 96},150 Z", WHITE)
    return (tile(w, h, "#cfe9ff")
            + wing(-1) + wing(1)
            + shoulders(cx, 262, 112, h, WHITE)
            + path(f"M{cx - 20},262 L{cx},300 L{cx + 20},262", "#ffd84a", 8)
            + path(f"M{cx - 90},190 Q{cx - 100},80 {cx},76 Q{cx + 100},80 {cx + 90},190 "
                   f"L{cx + 96},250 L{cx - 96},250 Z", "#ffd84a")
            + ellipse(cx, 172, 74, 88, "#ffe6d0")
            + path(f"M{cx - 78},150 Q{cx - 60},90 {cx},96 Q{cx + 60},90 {cx + 78},150 "
                   f"Q{cx + 40},116 {cx},128 Q{cx - 40},116 {cx - 78},150 Z", "#ffd84a")
            + ellipse(cx, 44, 78, 20, "none", 0)
            + f'<ellipse cx="{cx}" cy="44" rx="76" ry="20" fill="none" stroke="{INK}" stroke-width="24"/>'
            + f'<ellipse cx="{cx}" cy="44" rx="76" ry="20" fill="none" stroke="#ffe14d" stroke-width="12"/>'
            + eyes(cx, 170, 32, 20, look=(0, 2), iris="#2f6fd0")
            + smile(cx, 214, 26, 16))


def jassik(w, h):
    cx = w / 2
    bunch = lambda s: (ellipse(cx + s * 118, 130, 44, 54, "#ff7a2a", rotate=s * 20)
                       + circle(cx + s * 86, 108, 12, "#39c6ff", 8))
    return (tile(w, h, "#ffd0e6")
            + bunch(-1) + bunch(1)
            + shoulders(cx, 266, 104, h, "#ff5fa8")
            + ellipse(cx, 178, 86, 92, SKIN)
            + path(f"M{cx - 88},170 Q{cx - 92},80 {cx},80 Q{cx + 92},80 {cx + 88},170 "
                   f"Q{cx + 40},120 {cx + 10},110 Q{cx - 30},140 {cx - 88},170 Z", "#ff7a2a")
            + eyes(cx, 176, 34, 24, look=(0, 3), iris="#2f8f3f")
            + "".join(circle(cx + dx, 214 + dy, 4.5, "#c96a3a", 0)
                      for dx in (-52, -40, -60, 52, 40, 60) for dy in ((0,) if abs(dx) != 40 else (10,)))
            + grin(cx, 228, 34, 22, teeth=False))


def kitty(w, h):
    cx = w / 2
    return (tile(w, h, "#fff2a8")
            + poly([(cx - 120, 150), (cx - 106, 36), (cx - 40, 96)], "#ff9a2e")
            + poly([(cx + 120, 150), (cx + 106, 36), (cx + 40, 96)], "#ff9a2e")
            + poly([(cx - 100, 120), (cx - 96, 66), (cx - 64, 98)], "#ffb7c5", 0)
            + poly([(cx + 100, 120), (cx + 96, 66), (cx + 64, 98)], "#ffb7c5", 0)
            + ellipse(cx, 190, 130, 108, "#ff9a2e")
            + line(f"M{cx},86 L{cx},122", 10) + line(f"M{cx - 24},90 L{cx - 20},118", 10)
            + line(f"M{cx + 24},90 L{cx + 20},118", 10)
            + ellipse(cx - 50, 176, 26, 30, "#b6f06a", 8) + ellipse(cx + 50, 176, 26, 30, "#b6f06a", 8)
            + ellipse(cx - 50, 178, 6, 22, INK, 0) + ellipse(cx + 50, 178, 6, 22, INK, 0)
            + ellipse(cx, 216, 40, 30, "#ffe8cf", 0)
            + poly([(cx - 14, 208), (cx + 14, 208), (cx, 222)], "#ff6b8a", 7)
            + line(f"M{cx},222 Q{cx - 10},240 {cx - 24},234", 8) + line(f"M{cx},222 Q{cx + 10},240 {cx + 24},234", 8)
            + "".join(line(f"M{cx + s * 46},{224 + d} L{cx + s * 124},{214 + d * 2}", 6) for s in (-1, 1) for d in (-8, 8)))


def liora(w, h):
    cx = w / 2
    return (tile(w, h, "#e6d6ff")
            + path(f"M{cx - 96},{h + 20} Q{cx - 140},180 {cx - 96},110 Q{cx},20 {cx + 96},110 "
                   f"Q{cx + 140},180 {cx + 96},{h + 20} Z", "#3a3f9e")
            + shoulders(cx, 270, 88, h, "#a35cf0")
            + ellipse(cx, 176, 72, 86, "#ffe0c8")
            + path(f"M{cx - 76},170 Q{cx - 70},96 {cx + 10},96 Q{cx + 80},100 {cx + 76},170 "
                   f"Q{cx + 50},120 {cx - 20},124 Q{cx - 50},140 {cx - 76},170 Z", "#3a3f9e")
            + poly(star(cx + 64, 118, 30, 13), "#ffd84a", 8)
            + line(f"M{cx - 52},184 Q{cx - 32},196 {cx - 12},184", 10)
            + line(f"M{cx + 12},184 Q{cx + 32},196 {cx + 52},184", 10)
            + line(f"M{cx - 52},184 L{cx - 60},176", 7) + line(f"M{cx + 52},184 L{cx + 60},176", 7)
            + cheeks(cx, 212, 46, 13)
            + smile(cx, 226, 20, 12))


def marbo(w, h):
    cx = w / 2
    return (tile(w, h, "#bdeee6")
            + shoulders(cx, 268, 108, h, "#f4f4f4")
            + line(f"M{cx - 100},290 L{cx + 100},290", 14, "#d23a3a")
            + ellipse(cx, 168, 86, 94, TAN)
            + path(f"M{cx - 92},176 Q{cx - 96},300 {cx},300 Q{cx + 96},300 {cx + 92},176 "
                   f"Q{cx + 60},210 {cx},200 Q{cx - 60},210 {cx - 92},176 Z", "#2b2020")
            + ellipse(cx, 232, 26, 12, "#7a1d1d", 8)
            + path(f"M{cx - 92},136 Q{cx - 88},62 {cx},60 Q{cx + 88},62 {cx + 92},136 Z", "#d23a3a")
            + "".join(circle(cx + dx, 96 + dy, 8, WHITE, 0) for dx, dy in ((-40, 0), (10, -12), (50, 14), (-6, 22)))
            + path(f"M{cx + 88},116 L{cx + 124},108 L{cx + 118},146 Z", "#d23a3a")
            + line(f"M{cx - 86},130 L{cx + 90},124", 9)
            + ellipse(cx - 34, 166, 26, 22, INK, 0)
            + eye(cx + 36, 166, 20, look=(-2, 2))
            + line(f"M{cx - 60},164 L{cx - 90},150", 8)
            + circle(cx - 92, 202, 12, "none", 7))


def mr_flimp(w, h):
    cx = w / 2
    lid = lambda x: (circle(x, 150, 26, WHITE, 8) + circle(x, 158, 11, INK, 0)
                     + path(f"M{x - 28},150 A28,28 0 0 1 {x + 28},150 Z", "#c5dca0", 8))
    return (tile(w, h, "#ffe3f0")
            + shoulders(cx, 282, 92, h, "#7a5cc0")
            + poly([(cx - 46, 280), (cx, 298), (cx - 46, 316)], "#e23c3c", 8)
            + poly([(cx + 46, 280), (cx, 298), (cx + 46, 316)], "#e23c3c", 8)
            + circle(cx, 298, 10, "#e23c3c", 7)
            + ellipse(cx - 74, 164, 16, 34, "#d6ebb4") + ellipse(cx + 74, 164, 16, 34, "#d6ebb4")
            + ellipse(cx, 166, 72, 118, "#d6ebb4")
            + path(f"M{cx - 20},52 Q{cx - 30},4 {cx + 30},10 Q{cx + 80},20 {cx + 64},70 "
                   f"Q{cx + 58},34 {cx + 24},34 Q{cx - 6},36 {cx - 20},52 Z", "#3a2a1e")
            + lid(cx - 32) + lid(cx + 32)
            + path(f"M{cx - 6},162 Q{cx + 30},206 {cx + 6},214 Q{cx - 10},212 {cx - 10},200", "#b9d68e", 8)
            + path(f"M{cx},216 Q{cx - 36},206 {cx - 64},272 Q{cx - 40},236 {cx},228 "
                   f"Q{cx + 40},236 {cx + 64},272 Q{cx + 36},206 {cx},216 Z", "#e0782a")
            + line(f"M{cx - 18},254 Q{cx},248 {cx + 18},254", 8))


def mr_tuddle(w, h):
    cx = w / 2
    return (tile(w, h, "#f3e2c2")
            + shoulders(cx, 262, 124, h, "#3d4a6b")
            + ellipse(cx, 192, 112, 90, "#ffcfae")
            + path(f"M{cx - 112},170 Q{cx - 130},250 {cx - 70},262 Q{cx - 84},220 {cx - 90},170 Z", "#b8b8b8")
            + path(f"M{cx + 112},170 Q{cx + 130},250 {cx + 70},262 Q{cx + 84},220 {cx + 90},170 Z", "#b8b8b8")
            + ellipse(cx, 112, 118, 18, "#1f1f26")
            + rect(cx - 72, 14, 144, 100, "#1f1f26", rx=8)
            + rect(cx - 72, 82, 144, 20, "#b83a3a", sw=0)
            + eye(cx - 40, 180, 16, look=(0, 2))
            + circle(cx + 40, 180, 28, "#eaf6ff", 0) + eye(cx + 40, 180, 18, look=(0, 2))
            + circle(cx + 40, 180, 28, "none", 9)
            + path(f"M{cx + 40},208 Q{cx + 60},250 {cx + 96},262", "none", 5)
            + cheeks(cx, 216, 74, 16)
            + ellipse(cx, 208, 18, 14, "#f5a88a", 8)
            + smile(cx, 236, 26, 12))


def mr_vantry(w, h):
    cx = w / 2
    return (tile(w, h, "#f4cfd6")
            + poly([(cx - 150, h), (cx - 130, 120), (cx - 60, 236), (cx + 60, 236), (cx + 130, 120), (cx + 150, h)],
                   "#b3122e")
            + poly([(cx - 126, 150), (cx - 70, 240), (cx + 70, 240), (cx + 126, 150), (cx + 108, 250), (cx - 108, 250)],
                   "#1a1a22")
            + shoulders(cx, 262, 100, h, "#1a1a22")
            + poly([(cx - 30, 262), (cx, 300), (cx + 30, 262)], WHITE, 7)
            + ellipse(cx, 170, 78, 96, "#d9d6ec")
            + path(f"M{cx - 82},166 Q{cx - 90},64 {cx},60 Q{cx + 90},64 {cx + 82},166 "
                   f"Q{cx + 70},110 {cx + 40},104 L{cx},142 L{cx - 40},104 Q{cx - 70},110 {cx - 82},166 Z", "#15151c")
            + line(f"M{cx - 58},150 L{cx - 16},162", 10) + line(f"M{cx + 58},150 L{cx + 16},162", 10)
            + eyes(cx, 180, 34, 16, look=(0, 1), iris="#d41f2d")
            + smile(cx, 222, 34, 14)
            + poly([(cx - 22, 224), (cx - 14, 246), (cx - 6, 226)], WHITE, 6)
            + poly([(cx + 22, 224), (cx + 14, 246), (cx + 6, 226)], WHITE, 6))


def nubb(w, h):
    cx = w / 2
    return (tile(w, h, "#c9efc0")
            + shoulders(cx, 270, 96, h, "#2f7fd6")
            + poly([(cx - 96, 150), (cx + 6, 14), (cx + 96, 150)], "#e02c2c")
            + ellipse(cx, 190, 80, 62, "#ffd0ae")
            + rect(cx - 100, 136, 200, 28, "#e02c2c", rx=14)
            + path(f"M{cx - 86},200 Q{cx - 90},320 {cx},318 Q{cx + 90},320 {cx + 86},200 "
                   f"Q{cx + 40},236 {cx},224 Q{cx - 40},236 {cx - 86},200 Z", WHITE)
            + circle(cx - 32, 186, 10, INK, 0) + circle(cx + 32, 186, 10, INK, 0)
            + circle(cx, 214, 26, "#ff9c9c")
            + smile(cx, 252, 16, 10))


def orvo(w, h):
    cx = w / 2
    return (tile(w, h, "#fff3b8")
            + line(f"M{cx},86 L{cx},36", 12)
            + circle(cx, 32, 20, "#ff3030")
            + rect(cx - 140, 150, 28, 60, "#9aa3ad", rx=6) + rect(cx + 112, 150, 28, 60, "#9aa3ad", rx=6)
            + rect(cx - 60, 270, 120, 60, "#7b858f")
            + rect(cx - 116, 84, 232, 196, "#c3ccd6", rx=26)
            + "".join(circle(cx + dx, dy, 6, "#7b858f", 4) for dx in (-96, 96) for dy in (104, 260))
            + circle(cx - 50, 160, 34, "#1d2b3a") + circle(cx + 50, 160, 34, "#1d2b3a")
            + circle(cx - 50, 160, 20, "#4df0ff", 0) + circle(cx + 50, 160, 20, "#4df0ff", 0)
            + circle(cx - 56, 154, 7, WHITE, 0) + circle(cx + 44, 154, 7, WHITE, 0)
            + rect(cx - 60, 218, 120, 36, "#1d2b3a", rx=6)
            + "".join(line(f"M{cx + dx},222 L{cx + dx},250", 6, "#4df0ff") for dx in (-36, -12, 12, 36)))


def pig(w, h):
    cx = w / 2
    return (tile(w, h, "#c6f0d0")
            + poly([(cx - 124, 140), (cx - 120, 40), (cx - 50, 90)], "#ff9fbf")
            + poly([(cx + 124, 140), (cx + 120, 40), (cx + 50, 90)], "#ff9fbf")
            + ellipse(cx, 184, 128, 112, "#ffb3cc")
            + eyes(cx, 150, 50, 16, look=(0, 2))
            + ellipse(cx, 214, 58, 40, "#ff8fb3")
            + ellipse(cx - 20, 214, 9, 15, "#b03a5f", 0) + ellipse(cx + 20, 214, 9, 15, "#b03a5f", 0)
            + smile(cx, 266, 30, 12)
            + cheeks(cx, 200, 96, 14, "#ff7ba3"))


def cow(w, h):
    cx = w / 2
    return (tile(w, h, "#c6e8ff")
            + path(f"M{cx - 80},90 Q{cx - 120},70 {cx - 118},30 Q{cx - 96},60 {cx - 64},70 Z", "#f2e3c0")
            + path(f"M{cx + 80},90 Q{cx + 120},70 {cx + 118},30 Q{cx + 96},60 {cx + 64},70 Z", "#f2e3c0")
            + ellipse(cx - 124, 120, 40, 20, WHITE, rotate=20) + ellipse(cx + 124, 120, 40, 20, WHITE, rotate=-20)
            + ellipse(cx - 124, 122, 22, 9, "#ffb3c6", 0, rotate=20) + ellipse(cx + 124, 122, 22, 9, "#ffb3c6", 0, rotate=-20)
            + path(f"M{cx - 90},100 Q{cx},60 {cx + 90},100 L{cx + 96},200 L{cx - 96},200 Z", WHITE)
            + path(f"M{cx - 88},104 Q{cx - 60},84 {cx - 30},96 Q{cx - 20},140 {cx - 60},150 Q{cx - 90},140 {cx - 92},130 Z",
                   "#2b2b2b", 0)
            + path(f"M{cx + 40},84 Q{cx + 80},88 {cx + 92},120 Q{cx + 60},126 {cx + 40},110 Z", "#2b2b2b", 0)
            + path(f"M{cx - 90},100 Q{cx},60 {cx + 90},100 L{cx + 96},200 L{cx - 96},200 Z", "none")
            + eyes(cx, 150, 40, 18, look=(0, 2))
            + ellipse(cx, 234, 104, 66, "#ffb3c6")
            + ellipse(cx - 38, 226, 12, 18, "#b0476a", 0) + ellipse(cx + 38, 226, 12, 18, "#b0476a", 0)
            + smile(cx, 266, 34, 12))


def fennick(w, h):
    cx = w / 2
    return (tile(w, h, "#cde8ff")
            + poly([(cx - 40, 130), (cx - 118, 16), (cx - 100, 170)], "#e8a55a")
            + poly([(cx + 40, 130), (cx + 118, 16), (cx + 100, 170)], "#e8a55a")
            + poly([(cx - 56, 130), (cx - 104, 50), (cx - 94, 150)], "#ffd6de", 0)
            + poly([(cx + 56, 130), (cx + 104, 50), (cx + 94, 150)], "#ffd6de", 0)
            + path(f"M{cx - 92},150 Q{cx - 90},110 {cx},110 Q{cx + 90},110 {cx + 92},150 "
                   f"Q{cx + 96},220 {cx},276 Q{cx - 96},220 {cx - 92},150 Z", "#e8a55a")
            + path(f"M{cx - 84},190 Q{cx - 40},200 {cx},276 Q{cx + 40},200 {cx + 84},190 "
                   f"Q{cx + 60},240 {cx},276 Q{cx - 60},240 {cx - 84},190 Z", WHITE, 0)
            + eyes(cx, 176, 36, 18, look=(0, 2))
            + ellipse(cx, 258, 16, 12, INK, 0))


def freak(w, h):
    cx = w / 2
    spikes = " L".join(f"{cx + 130 * math.cos(math.radians(a))},{150 + 100 * math.sin(math.radians(a))}"
                       if i % 2 == 0 else
                       f"{cx + 80 * math.cos(math.radians(a))},{150 + 60 * math.sin(math.radians(a))}"
                       for i, a in enumerate(range(190, 351, 20)))
    return (tile(w, h, "#e4f7a8")
            + path(f"M{spikes} Z", "#ff8a1f")
            + ellipse(cx, 188, 110, 110, "#9b59d9")
            + eye(cx, 160, 54, look=(6, 6), pupil=0.42, iris="#d62f2f")
            + path(f"M{cx - 74},226 Q{cx},270 {cx + 74},226 Q{cx},300 {cx - 74},226 Z", "#3a1030")
            + poly([(cx - 50, 238), (cx - 38, 262), (cx - 26, 246), (cx - 12, 268), (cx, 250), (cx + 14, 268),
                    (cx + 28, 248), (cx + 42, 260), (cx + 54, 240)], WHITE, 5)
            + ellipse(cx + 34, 286, 20, 30, "#ff6f91"))


def alien(w, h):
    cx = w / 2
    return (tile(w, h, "#24305e")
            + "".join(poly(star(x, y, 12, 5, 4), "#ffe98a", 0) for x, y in ((50, 60), (276, 80), (60, 270), (270, 262)))
            + line(f"M{cx - 40},84 Q{cx - 60},54 {cx - 80},46", 10) + circle(cx - 82, 46, 16, "#ff5fa8")
            + line(f"M{cx + 40},84 Q{cx + 60},54 {cx + 80},46", 10) + circle(cx + 82, 46, 16, "#ff5fa8")
            + path(f"M{cx},70 Q{cx + 130},70 {cx + 120},170 Q{cx + 100},260 {cx},300 "
                   f"Q{cx - 100},260 {cx - 120},170 Q{cx - 130},70 {cx},70 Z", "#6fe36a")
            + ellipse(cx - 50, 176, 40, 26, INK, 0, rotate=28) + ellipse(cx + 50, 176, 40, 26, INK, 0, rotate=-28)
            + circle(cx - 60, 166, 9, WHITE, 0) + circle(cx + 40, 166, 9, WHITE, 0)
            + smile(cx, 246, 20, 12, 9))


def death(w, h):
    cx = w / 2
    return (tile(w, h, "#dcd6e8")
            + path(f"M{cx - 130},{h + 20} Q{cx - 130},40 {cx},36 Q{cx + 130},40 {cx + 122},{h + 20} Z", "#2a2733")
            + path(f"M{cx - 70},160 Q{cx - 70},80 {cx},80 Q{cx + 70},80 {cx + 70},160 "
                   f"Q{cx + 66},220 {cx + 40},226 L{cx + 40},256 L{cx - 40},256 L{cx - 40},226 "
                   f"Q{cx - 66},220 {cx - 70},160 Z", "#f6f3ea")
            + ellipse(cx - 30, 160, 22, 26, INK, 0) + ellipse(cx + 30, 160, 22, 26, INK, 0)
            + circle(cx - 26, 154, 6, WHITE, 0) + circle(cx + 34, 154, 6, WHITE, 0)
            + poly([(cx - 8, 204), (cx, 190), (cx + 8, 204)], INK, 0)
            + "".join(line(f"M{cx + dx},232 L{cx + dx},254", 6) for dx in (-20, 0, 20))
            + line(f"M{cx + 116},312 L{cx + 124},40", 24) + line(f"M{cx + 116},312 L{cx + 124},40", 12, "#b07a3e")
            + path(f"M{cx + 126},36 Q{cx + 30},6 {cx - 40},72 Q{cx + 40},52 {cx + 126},74 Z", "#e4eaf2")
            + line(f"M{cx + 90},40 Q{cx + 40},36 {cx - 6},56", 6, WHITE))


def satan(w, h):
    cx = w / 2
    return (tile(w, h, "#ffdd8a")
            + path(f"M{cx - 70},96 Q{cx - 130},80 {cx - 124},16 Q{cx - 100},60 {cx - 50},70 Z", "#f6ecd2")
            + path(f"M{cx + 70},96 Q{cx + 130},80 {cx + 124},16 Q{cx + 100},60 {cx + 50},70 Z", "#f6ecd2")
            + poly([(cx - 96, 150), (cx - 140, 110), (cx - 100, 200)], "#e0262b")
            + poly([(cx + 96, 150), (cx + 140, 110), (cx + 100, 200)], "#e0262b")
            + path(f"M{cx - 96},150 Q{cx - 96},70 {cx},70 Q{cx + 96},70 {cx + 96},150 "
                   f"Q{cx + 90},250 {cx},300 Q{cx - 90},250 {cx - 96},150 Z", "#e0262b")
            + path(f"M{cx},70 Q{cx - 10},100 {cx - 24},108 Q{cx},104 {cx + 8},90", "#e0262b", 8)
            + path(f"M{cx - 72},146 L{cx - 14},170 L{cx - 70},128 Z", INK, 6)
            + path(f"M{cx + 72},146 L{cx + 14},170 L{cx + 70},128 Z", INK, 6)
            + ellipse(cx - 38, 176, 18, 12, "#fff27a", 6) + ellipse(cx + 38, 176, 18, 12, "#fff27a", 6)
            + circle(cx - 38, 178, 6, INK, 0) + circle(cx + 38, 178, 6, INK, 0)
            + line(f"M{cx - 54},220 Q{cx},250 {cx + 60},212", 10)
            + poly([(cx + 24, 232), (cx + 32, 250), (cx + 40, 228)], WHITE, 5)
            + path(f"M{cx - 24},258 L{cx + 24},258 L{cx},306 Z", "#3a1212"))


def ruvik(w, h):
    cx = w / 2
    flame = lambda s: path(f"M{cx + s * 8},180 Q{cx + s * 40},110 {cx + s * 96},120 Q{cx + s * 70},136 {cx + s * 84},150 "
                           f"Q{cx + s * 60},150 {cx + s * 74},176 Q{cx + s * 50},170 {cx + s * 60},206 Q{cx + s * 30},190 {cx + s * 8},200 Z",
                           "#ffd32a", 8)
    return (tile(w, h, "#c2e2ff")
            + shoulders(cx, 270, 130, h, TAN)
            + ellipse(cx, 168, 108, 124, "#d8202b")
            + poly([(cx - 16, 44), (cx, 14), (cx + 16, 44)], "#ffd32a", 8)
            + flame(-1) + flame(1)
            + ellipse(cx - 44, 166, 30, 22, WHITE, 8, rotate=12) + ellipse(cx + 44, 166, 30, 22, WHITE, 8, rotate=-12)
            + circle(cx - 40, 168, 10, INK, 0) + circle(cx + 40, 168, 10, INK, 0)
            + line(f"M{cx - 76},140 L{cx - 20},154", 10) + line(f"M{cx + 76},140 L{cx + 20},154", 10)
            + ellipse(cx, 240, 46, 32, TAN)
            + grin(cx, 232, 30, 16, tongue=False))


def tobbo(w, h):
    cx = w / 2
    return (tile(w, h, "#ffd6e4")
            + shoulders(cx, 276, 96, h, "#8fd0ff")
            + circle(cx, 170, 112, "#ffdcc0")
            + ellipse(cx - 112, 176, 18, 26, "#ffdcc0") + ellipse(cx + 112, 176, 18, 26, "#ffdcc0")
            + line(f"M{cx},62 Q{cx + 40},30 {cx + 22},6 Q{cx - 6},4 {cx},28", 10)
            + eyes(cx, 160, 44, 26, look=(0, 4))
            + cheeks(cx, 206, 74, 18)
            + ellipse(cx, 232, 38, 22, "#5bb7ff")
            + circle(cx, 232, 14, "#2f86d6", 7)
            + circle(cx, 256, 14, "none", 8))


def uncle_rusko(w, h):
    cx = w / 2
    return (tile(w, h, "#cfe4f7")
            + shoulders(cx, 270, 116, h, "#5a6d3a")
            + ellipse(cx - 104, 184, 30, 62, "#ecdcbc") + ellipse(cx + 104, 184, 30, 62, "#ecdcbc")
            + ellipse(cx, 184, 86, 92, "#ffcfae")
            + path(f"M{cx - 124},140 Q{cx - 124},24 {cx},24 Q{cx + 124},24 {cx + 124},140 "
                   f"L{cx + 108},146 Q{cx},120 {cx - 108},146 Z", "#8a5a34")
            + rect(cx - 120, 104, 240, 42, "#ecdcbc", rx=20)
            + "".join(line(f"M{cx + dx},{112 + (dx // 4) % 3 * 6} l6,16", 6, "#b89a70") for dx in range(-96, 100, 24))
            + line(f"M{cx - 60},60 L{cx - 40},90 M{cx - 10},46 L{cx},84 M{cx + 40},56 L{cx + 36},88", 7, "#6a4022")
            + line(f"M{cx - 60},168 L{cx - 20},164", 12, "#8a8a8a") + line(f"M{cx + 60},168 L{cx + 20},164", 12, "#8a8a8a")
            + circle(cx - 38, 186, 9, INK, 0) + circle(cx + 38, 186, 9, INK, 0)
            + cheeks(cx, 218, 62, 16)
            + path(f"M{cx},230 Q{cx - 40},210 {cx - 96},244 Q{cx - 60},262 {cx - 20},246 Q{cx},256 {cx + 20},246 "
                   f"Q{cx + 60},262 {cx + 96},244 Q{cx + 40},210 {cx},230 Z", "#b8b8b8")
            + circle(cx, 212, 20, "#ff6b6b"))


def yebb(w, h):
    cx = w / 2
    fur = " L".join(f"{cx + (132 if i % 2 else 114) * math.cos(math.radians(a)):.1f},"
                    f"{176 + (128 if i % 2 else 110) * math.sin(math.radians(a)):.1f}"
                    for i, a in enumerate(range(0, 360, 15)))
    return (tile(w, h, "#d8d0f2")
            + poly([(cx - 64, 80), (cx - 92, 22), (cx - 36, 64)], "#e9e2c8")
            + poly([(cx + 64, 80), (cx + 92, 22), (cx + 36, 64)], "#e9e2c8")
            + path(f"M{fur} Z", WHITE)
            + ellipse(cx, 190, 78, 74, "#7fb7e8")
            + line(f"M{cx - 64},150 L{cx - 16},160", 12) + line(f"M{cx + 64},150 L{cx + 16},160", 12)
            + circle(cx - 36, 176, 10, INK, 0) + circle(cx + 36, 176, 10, INK, 0)
            + path(f"M{cx - 56},214 Q{cx},280 {cx + 56},214 Z", "#2a1c3a")
            + poly([(cx - 44, 218), (cx - 34, 244), (cx - 24, 220)], WHITE, 6)
            + poly([(cx + 44, 218), (cx + 34, 244), (cx + 24, 220)], WHITE, 6)
            + ellipse(cx, 200, 14, 9, "#2a3a66", 0))


def big_sunny_mo(w, h):
    cx = w / 2
    afro = " ".join(f"{cx + 72 * math.cos(math.radians(a)):.1f},{132 + 74 * math.sin(math.radians(a)):.1f}"
                    for a in range(0, 360, 30))
    return (tile(w, h, "#ffe0a8")
            + shoulders(cx, 272, 106, h, "#ffcf1f")
            + poly([(cx - 26, 272), (cx, 304), (cx + 26, 272)], "#8a4f2a", 7)
            + "".join(circle(float(p.split(',')[0]), float(p.split(',')[1]), 40, "#3a2314") for p in afro.split())
            + circle(cx, 132, 76, "#3a2314", 0)
            + ellipse(cx, 196, 76, 82, "#8a4f2a")
            + path(f"M{cx - 80},170 L{cx + 80},170 L{cx + 74},196 Q{cx + 40},212 {cx + 8},192 L{cx - 8},192 "
                   f"Q{cx - 40},212 {cx - 74},196 Z", "#ff7a1a")
            + line(f"M{cx - 64},182 L{cx - 40},180", 6, WHITE)
            + grin(cx, 226, 46, 24, tongue=False))


PORTRAITS = {
    "alien": (32, 32, alien), "big-sunny-mo": (26, 32, big_sunny_mo), "cow": (32, 32, cow),
    "death": (32, 32, death), "fennick": (26, 30, fennick), "freak": (32, 32, freak),
    "grandpa": (32, 30, grandpa), "grumbolt": (32, 32, grumbolt),
    "grumbolt-zorgan": (32, 32, grumbolt_zorgan), "halvane": (31, 32, halvane),
    "jassik": (32, 32, jassik), "kitty": (32, 32, kitty), "liora": (32, 32, liora),
    "marbo": (28, 32, marbo), "mr-flimp": (32, 32, mr_flimp), "mr-tuddle": (31, 31, mr_tuddle),
    "mr-vantry": (32, 31, mr_vantry), "nubb": (26, 32, nubb), "orvo": (32, 32, orvo),
    "pig": (32, 32, pig), "pobbin": (32, 32, pobbin), "ruvik": (32, 32, ruvik),
    "satan": (32, 32, satan), "tobbo": (32, 32, tobbo), "uncle-rusko": (28, 32, uncle_rusko),
    "wilfo": (32, 32, wilfo), "yebb": (32, 32, yebb),
}


def character_name(key):
    """The character's name as the opponent list writes it: "mr-tuddle" is "Mr Tuddle"."""
    return {"grumbolt-zorgan": "Grumbolt as Zorgan"}.get(
        key, " ".join(word.capitalize() for word in key.split("-")))


# --- The table --------------------------------------------------------------


def table():
    """The air table, in pixels: 233 x 385, centre line at 192, mouths 88..144."""
    w, h, cy, x1, x2 = 233, 385, 192, 88, 144
    mid = (x1 + x2) / 2
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="0.9"/>'
                    for y in range(12, h - 6, 16) for x in range(10 + (y // 16 % 2) * 8, w - 4, 16))
    crease = lambda y, s: (f'<path d="M{x1 - 6},{y} A{mid - x1 + 6},{mid - x1 + 6} 0 0 {0 if s > 0 else 1} {x2 + 6},{y} Z" '
                           f'fill="#cfe6f7" stroke="#7fb3d9" stroke-width="1.5"/>')
    mouth = lambda y: f'<rect x="{x1}" y="{y}" width="{x2 - x1}" height="4" fill="#3a4a5c"/>'
    return (f'<rect width="{w}" height="{h}" fill="#f4f9fd"/>'
            f'<g fill="#c9dceb">{holes}</g>'
            '<g fill="none" stroke="#e2eef7" stroke-width="1">'
            '<path d="M20,40 L60,52 M150,90 L205,80 M30,300 L80,318 M160,330 L210,345 M40,150 L70,140"/></g>'
            f'<line x1="0" y1="{cy * 0.5}" x2="{w}" y2="{cy * 0.5}" stroke="#b9d4ee" stroke-width="2"/>'
            f'<line x1="0" y1="{cy * 1.5}" x2="{w}" y2="{cy * 1.5}" stroke="#b9d4ee" stroke-width="2"/>'
            f'<line x1="0" y1="{cy}" x2="{w}" y2="{cy}" stroke="#f2b8b8" stroke-width="2"/>'
            f'<circle cx="{mid}" cy="{cy}" r="34" fill="none" stroke="#b9d4ee" stroke-width="2"/>'
            f'<circle cx="{mid}" cy="{cy}" r="4" fill="#b9d4ee"/>'
            + crease(0, 1) + crease(h, -1) + mouth(0) + mouth(h - 4)
            + f'<rect x="0.75" y="0.75" width="{w - 1.5}" height="{h - 1.5}" fill="none" stroke="#9cc1de" stroke-width="1.5"/>')


# --- Marker and decorations -------------------------------------------------


def flame():
    return (path("M160,312 Q40,300 44,200 Q48,130 100,90 Q96,140 124,150 Q110,80 170,8 "
                 "Q180,90 230,110 Q236,80 224,60 Q300,120 284,212 Q270,300 160,312 Z", "#ff4a1a", 12)
            + path("M160,296 Q84,290 90,220 Q96,170 130,150 Q130,190 150,196 Q146,140 180,96 "
                   "Q190,160 226,180 Q254,240 220,276 Q200,296 160,296 Z", "#ff9a1f", 0)
            + path("M160,290 Q116,286 118,240 Q122,210 146,196 Q150,226 168,226 Q170,200 188,180 "
                   "Q216,230 204,262 Q192,290 160,290 Z", "#ffe34a", 0))


def trophy():
    return (tile(320, 320, "#fff2b0")
            + path("M90,70 Q30,70 40,130 Q50,176 110,180", "none", 20)
            + path("M230,70 Q290,70 280,130 Q270,176 210,180", "none", 20)
            + path("M90,70 Q30,70 40,130 Q50,176 110,180", "none", 8).replace(INK, "#ffc21f")
            + path("M230,70 Q290,70 280,130 Q270,176 210,180", "none", 8).replace(INK, "#ffc21f")
            + path("M80,50 L240,50 Q240,200 160,210 Q80,200 80,50 Z", "#ffc21f")
            + rect(140, 206, 40, 44, "#ffc21f")
            + rect(96, 246, 128, 40, "#a0522d", rx=8)
            + rect(126, 256, 68, 18, "#ffe98a", sw=5)
            + poly(star(160, 120, 40, 17), "#fff27a", 7)
            + ellipse(112, 96, 10, 26, WHITE, 0))


def star_confetti():
    bits = [(50, 60, "#ff3b6b", 20), (270, 70, "#3bb0ff", -30), (60, 250, "#3bd16f", 40),
            (262, 258, "#b05bff", -15), (40, 160, "#ffb01f", 60), (282, 168, "#ff3b6b", 10),
            (160, 290, "#3bb0ff", 80), (150, 30, "#3bd16f", -50)]
    conf = "".join(rect(x - 12, y - 6, 24, 12, c, sw=5).replace("/>", f' transform="rotate({r} {x} {y})"/>')
                   for x, y, c, r in bits)
    return (tile(320, 320, "#d8ecff") + conf
            + poly(star(160, 166, 120, 52), "#ffd23f", 14)
            + eyes(160, 150, 30, 16, look=(0, 2))
            + smile(160, 196, 26, 18))


def rain_cloud():
    drops = "".join(path(f"M{x},{y} Q{x - 14},{y + 28} {x},{y + 32} Q{x + 14},{y + 28} {x},{y} Z", "#4da3ff", 7)
                    for x, y in ((100, 230), (160, 252), (220, 230), (130, 280), (196, 282)))
    return (tile(320, 320, "#e6e6ee") + drops
            + path("M70,210 Q24,210 30,168 Q36,130 80,134 Q84,76 144,74 Q190,60 214,108 "
                   "Q270,96 284,150 Q300,208 250,210 Z", "#9aa3b5")
            + line("M116,150 L136,160 M204,150 L184,160", 10)
            + line("M136,192 Q160,174 184,192", 10))


def broken_paddle():
    return (tile(320, 320, "#ffe0cc")
            + path("M160,46 A110,110 0 0 0 160,266 L176,220 L146,190 L182,150 L150,110 L172,76 Z", "#e8322e")
            + path("M186,50 A110,110 0 0 1 186,270 L202,224 L172,194 L208,154 L176,114 L198,80 Z", "#e8322e")
            + path("M160,96 A60,60 0 0 0 160,216", "none", 8).replace(INK, "#ff8a86")
            + path("M186,100 A60,60 0 0 1 186,220", "none", 8).replace(INK, "#ff8a86")
            + "".join(line(f"M{x},{y} l{dx},{dy}", 8) for x, y, dx, dy in ((40, 40, 20, 16), (280, 40, -20, 16), (40, 290, 22, -14))))


def sad_face():
    return (tile(320, 320, "#d9e4ff")
            + circle(160, 166, 118, "#ffd23f", 14)
            + eyes(160, 140, 44, 20, look=(0, 6))
            + line("M94,108 L136,96 M226,108 L184,96", 10)
            + line("M100,234 Q160,186 220,234", 14)
            + path("M210,160 Q196,192 210,200 Q224,192 210,160 Z", "#4da3ff", 6))


def wilted_flower():
    petals = "".join(ellipse(150 + 56 * math.cos(math.radians(a)), 170 + 56 * math.sin(math.radians(a)),
                             34, 20, "#d9a0c8", rotate=a) for a in (40, 100, 160, 220, 280, 340))
    return (tile(320, 320, "#f0e6d6")
            + line("M150,170 Q220,170 220,290", 14, "#5a9a3a")
            + ellipse(244, 250, 30, 14, "#7fc05a", rotate=40)
            + rect(176, 272, 96, 36, "#b8643a", rx=6)
            + petals
            + circle(150, 170, 30, "#c9a23a")
            + line("M134,166 L146,172 M154,172 L166,166", 6)
            + line("M138,188 Q150,180 162,188", 6))


# --- About box, icon, cursor, extra -----------------------------------------


def me():
    """Pobbin posing with a red paddle, for the about box (117 x 152 px)."""
    w, h = 1170, 1520
    cx = 560
    return (rect(12, 12, w - 24, h - 24, "#bfe3ff", rx=80, sw=20)
            + poly(star(200, 220, 70, 30), "#ffe98a", 0) + poly(star(980, 300, 50, 22), "#ffe98a", 0)
            + ellipse(cx, 1380, 360, 70, "#8fc4ea", 0)
            + path("M400,1060 Q360,1260 330,1380 L440,1380 Q470,1240 500,1120 Z", "#ffb21f", 20)
            + path("M720,1060 Q760,1260 790,1380 L680,1380 Q650,1240 620,1120 Z", "#ffb21f", 20)
            + ellipse(380, 1384, 90, 40, "#e8322e", 20) + ellipse(740, 1384, 90, 40, "#e8322e", 20)
            + line("M600,400 Q640,220 750,190", 34) + circle(770, 185, 60, "#ff3b3b", 20)
            + path("M250,640 Q150,600 130,470", "none", 60) + path("M250,640 Q150,600 130,470", "none", 36).replace(INK, "#ffd23f")
            + circle(130, 440, 56, "#ffd23f", 20) + line("M130,384 L130,340", 24)
            + ellipse(cx, 760, 370, 370, "#ffd23f", 24)
            + ellipse(cx - 120, 600, 90, 60, "#ffe98a", 0)
            + eye(cx - 130, 680, 92, look=(12, 12)) + eye(cx + 130, 680, 92, look=(12, 12))
            + cheeks(cx, 860, 250, 54)
            + grin(cx, 860, 180, 120).replace(f'stroke-width="{SW}"', 'stroke-width="24"')
            + path("M880,820 Q990,760 1000,660", "none", 60) + path("M880,820 Q990,760 1000,660", "none", 36).replace(INK, "#ffd23f")
            + line("M1000,660 L1000,500", 40, "#6b3f1f")
            + circle(990, 400, 120, "#e8322e", 24) + circle(990, 400, 55, "#ff8a86", 0)
            + circle(1000, 680, 54, "#ffd23f", 20))


def icon():
    """A table corner with both paddles and the puck, on a 64 x 64 grid."""
    return ('<rect x="2" y="2" width="60" height="60" rx="12" fill="#eaf4fc" stroke="#2a1c14" stroke-width="3"/>'
            '<line x1="5" y1="32" x2="59" y2="32" stroke="#f2a0a0" stroke-width="2"/>'
            '<circle cx="32" cy="32" r="9" fill="none" stroke="#a9cbe8" stroke-width="2"/>'
            '<rect x="22" y="3.5" width="20" height="4" fill="#3a4a5c"/>'
            '<path d="M10,42 L22,38 M8,48 L20,44" stroke="#9cc1de" stroke-width="2.5" stroke-linecap="round"/>'
            '<circle cx="22" cy="17" r="10" fill="#2f6ff0" stroke="#2a1c14" stroke-width="3"/>'
            '<circle cx="22" cy="17" r="4" fill="#8fb8ff"/>'
            '<circle cx="44" cy="47" r="11" fill="#e8322e" stroke="#2a1c14" stroke-width="3"/>'
            '<circle cx="44" cy="47" r="4.5" fill="#ff9a96"/>'
            '<circle cx="30" cy="40" r="7" fill="#9a9a9a" stroke="#2a1c14" stroke-width="3"/>')


def cursor():
    """A pointer with a puck at its tail; the hot spot is the tip, pixel (1, 1)."""
    return ('<path d="M1,1 L1,22 L6.5,17 L10.5,26 L14,24.5 L10,16 L17.5,16 Z" fill="#e8322e" '
            'stroke="#2a1c14" stroke-width="1.6" stroke-linejoin="round"/>'
            '<path d="M3.5,6 L3.5,15" stroke="#ff9a96" stroke-width="1.4" stroke-linecap="round"/>'
            '<ellipse cx="24" cy="25.5" rx="6.5" ry="3.5" fill="#555" stroke="#2a1c14" stroke-width="1.4"/>'
            '<ellipse cx="24" cy="23.5" rx="6.5" ry="3.5" fill="#9a9a9a" stroke="#2a1c14" stroke-width="1.4"/>')


def extra():
    """A puck with a lightning bolt: the game's emblem."""
    return (tile(320, 320, "#d8ecff")
            + ellipse(160, 196, 126, 70, "#3c3c44")
            + rect(34, 150, 252, 46, "#3c3c44", sw=0)
            + line("M34,150 L34,196 M286,150 L286,196", SW)
            + ellipse(160, 150, 126, 70, "#6c6c78")
            + poly([(176, 96), (120, 160), (156, 160), (140, 206), (200, 136), (164, 136)], "#ffd23f", 9))


def main():
    for name, (w, h, draw) in PORTRAITS.items():
        svg(f"{name}.svg", w, h, draw(w * 10, h * 10), character_name(name))
    svg("table.svg", 233, 385, table(), "Air table", unit=1)
    svg("flame.svg", 32, 32, flame(), "Flame")
    svg("win-1.svg", 32, 32, trophy(), "Trophy")
    svg("win-2.svg", 32, 32, star_confetti(), "Star and confetti")
    svg("lose-1.svg", 32, 32, rain_cloud(), "Rain cloud")
    svg("lose-2.svg", 32, 32, broken_paddle(), "Broken paddle")
    svg("lose-3.svg", 32, 32, sad_face(), "Sad face")
    svg("lose-4.svg", 32, 32, wilted_flower(), "Wilted flower")
    svg("me.svg", 117, 152, me(), "Pobbin with a red paddle")
    svg("icon.svg", 64, 64, icon(), "Puckrush", unit=1)
    svg("cursor.svg", 32, 32, cursor(), "Pointer", unit=1,
        comment="hot spot: pixel (1, 1), the tip of the pointer")
    svg("extra.svg", 32, 32, extra(), "Puck with a lightning bolt")


if __name__ == "__main__":
    main()
