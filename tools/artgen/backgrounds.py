#!/usr/bin/env python3
"""Writes the play-field backgrounds assets/art/level/bg_<theme>.svg: soft, low-contrast fields, one per chapter and
one for endless play. 34 x 14 world units (30 px a unit), the play field centred; the game cover-fits them.

Run from the repository root: python3 tools/artgen/backgrounds.py
"""
import math
import random
from pathlib import Path

W, H = 1020, 420
OUT = Path(__file__).resolve().parents[2] / "assets" / "art" / "level"


class Svg:
    def __init__(self):
        self.defs, self.body, self.n = [], [], 0

    def soft(self, colour, opacity):
        """A radial gradient from colour at opacity to transparent."""
        self.n += 1
        gid = f"s{self.n}"
        self.defs.append(
            f'<radialGradient id="{gid}"><stop offset="0" stop-color="{colour}" stop-opacity="{opacity:.3f}"/>'
            f'<stop offset="0.6" stop-color="{colour}" stop-opacity="{opacity * 0.45:.3f}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
        return gid

    def linear(self, stops, x2=0, y2=1):
        self.n += 1
        gid = f"l{self.n}"
        s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return gid

    def add(self, text):
        self.body.append(text)

    def blob(self, x, y, rx, ry, colour, opacity):
        self.add(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="url(#{self.soft(colour, opacity)})"/>')

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")


def base(svg, top, bottom):
    svg.add(f'<rect width="{W}" height="{H}" fill="url(#{svg.linear([(0, top), (1, bottom)])})"/>')


def vignette(svg, colour, opacity=0.35):
    # Darker towards the edges so the middle, where the track runs, stays light.
    svg.n += 1
    svg.defs.append(f'<radialGradient id="v{svg.n}" cx="50%" cy="50%" r="75%">'
                    f'<stop offset="55%" stop-color="{colour}" stop-opacity="0"/>'
                    f'<stop offset="100%" stop-color="{colour}" stop-opacity="{opacity}"/></radialGradient>')
    svg.add(f'<rect width="{W}" height="{H}" fill="url(#v{svg.n})"/>')


def scatter(svg, rng, n, colours, rmin, rmax, opacity, squash=0.7):
    for _ in range(n):
        r = rng.uniform(rmin, rmax)
        svg.blob(rng.uniform(0, W), rng.uniform(0, H), r, r * squash, rng.choice(colours), opacity)


def dots(svg, rng, n, colours, rmin, rmax, opacity):
    for _ in range(n):
        svg.add(f'<circle cx="{rng.uniform(0, W):.1f}" cy="{rng.uniform(0, H):.1f}" r="{rng.uniform(rmin, rmax):.1f}" '
                f'fill="{rng.choice(colours)}" opacity="{opacity}"/>')


def waves(svg, rng, n, colour, opacity, amp, length, width):
    for i in range(n):
        y0 = (i + 0.5) * H / n + rng.uniform(-6, 6)
        phase = rng.uniform(0, 6.28)
        pts = " ".join(f"{x:.0f},{y0 + amp * math.sin(x / length + phase):.1f}" for x in range(-20, W + 40, 20))
        svg.add(f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="{width}" '
                f'stroke-linecap="round" opacity="{opacity}"/>')


def meadow(svg, rng):
    base(svg, "#86C66A", "#5FA552")
    scatter(svg, rng, 40, ["#A9DC7E", "#6FB65A"], 40, 110, 0.45)
    scatter(svg, rng, 14, ["#3F8A45"], 50, 90, 0.35)
    dots(svg, rng, 90, ["#FFF6C8", "#FFD1E8", "#FFFFFF"], 1.5, 3, 0.55)
    vignette(svg, "#1F5A2A")


def desert(svg, rng):
    base(svg, "#D9A062", "#BF8048")
    # Broad dunes: long soft light crests with shade below them.
    for _ in range(9):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(140, 260)
        svg.blob(x, y + r * 0.12, r, r * 0.3, "#A8693A", 0.35)
        svg.blob(x - 10, y, r * 0.9, r * 0.22, "#F0C48A", 0.45)
    waves(svg, rng, 14, "#EBBB82", 0.16, 7, 60, 4)
    dots(svg, rng, 40, ["#8A5A36", "#C28A58"], 2, 4.5, 0.35)
    vignette(svg, "#6B3A1A")


def ocean(svg, rng):
    base(svg, "#3CB4B0", "#1F8C97")
    scatter(svg, rng, 30, ["#67D3C8", "#2A9FA6"], 40, 120, 0.4)
    waves(svg, rng, 12, "#A8F0E6", 0.22, 6, 30, 3)
    for _ in range(40):
        r = rng.uniform(6, 18)
        svg.add(f'<circle cx="{rng.uniform(0, W):.1f}" cy="{rng.uniform(0, H):.1f}" r="{r:.1f}" fill="none" '
                f'stroke="#D6FFF8" stroke-width="1.5" opacity="0.22"/>')
    vignette(svg, "#0B4F63")


def autumn(svg, rng):
    base(svg, "#D98A3E", "#B8652E")
    scatter(svg, rng, 30, ["#EFA657", "#C9572B", "#E8B860"], 40, 100, 0.4)
    for _ in range(70):
        x, y, s, a = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(5, 10), rng.uniform(0, 180)
        c = rng.choice(["#F4C55E", "#D9542B", "#A8641E", "#F08A1C"])
        svg.add(f'<ellipse cx="0" cy="0" rx="{s:.1f}" ry="{s * 0.45:.1f}" fill="{c}" opacity="0.45" '
                f'transform="translate({x:.1f} {y:.1f}) rotate({a:.0f})"/>')
    vignette(svg, "#6E2E12")


def snow(svg, rng):
    base(svg, "#E6F1FA", "#C5DCEF")
    scatter(svg, rng, 30, ["#FFFFFF", "#B3CDE6"], 50, 130, 0.55)
    dots(svg, rng, 120, ["#FFFFFF"], 1, 2.5, 0.8)
    waves(svg, rng, 8, "#A9C6E2", 0.25, 12, 80, 8)
    vignette(svg, "#5A7FA6", 0.4)


def volcano(svg, rng):
    base(svg, "#7A3A5C", "#52223F")
    scatter(svg, rng, 26, ["#944463", "#5E2846"], 50, 120, 0.45)
    # Glowing lava seams: soft, smooth curves, low contrast.
    for _ in range(7):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        d = f"M{x:.0f} {y:.0f}"
        for _ in range(3):
            d += (f" Q{x + rng.uniform(-40, 40):.0f} {y + rng.uniform(20, 50):.0f} "
                  f"{x + rng.uniform(-50, 50):.0f} {y + rng.uniform(50, 90):.0f}")
            y += 70
        svg.add(f'<path d="{d}" fill="none" stroke="#FF7A3A" stroke-width="10" opacity="0.1" stroke-linecap="round"/>')
        svg.add(f'<path d="{d}" fill="none" stroke="#FFB36B" stroke-width="2.5" opacity="0.22" stroke-linecap="round"/>')
    scatter(svg, rng, 12, ["#FF6A3A"], 30, 80, 0.16)
    dots(svg, rng, 30, ["#FFB36B"], 1, 2, 0.35)
    vignette(svg, "#220A1A", 0.45)


def night(svg, rng):
    base(svg, "#2E2F7A", "#1D1E52")
    scatter(svg, rng, 12, ["#5A4BB0", "#3B5AA8"], 90, 180, 0.35)
    dots(svg, rng, 160, ["#FFFFFF", "#FFF3C4", "#C8D8FF"], 0.8, 2.2, 0.75)
    for _ in range(10):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(4, 7)
        svg.blob(x, y, r * 3, r * 3, "#FFF6D0", 0.5)
        svg.add(f'<path d="M{x - r} {y} L{x} {y - 0.25 * r} L{x + r} {y} L{x} {y + 0.25 * r} Z M{x} {y - r} '
                f'L{x + 0.25 * r} {y} L{x} {y + r} L{x - 0.25 * r} {y} Z" fill="#FFFFFF" opacity="0.85"/>')
    vignette(svg, "#0D0C30", 0.4)


def endless(svg, rng):
    base(svg, "#4B2A86", "#2C1656")
    for i in range(7):
        a = math.radians(18 + i * 9)
        x1, y1 = -60 + 1300 * math.cos(a - 0.03), -80 + 1300 * math.sin(a - 0.03)
        x2, y2 = -60 + 1300 * math.cos(a + 0.03), -80 + 1300 * math.sin(a + 0.03)
        g = svg.linear([(0, "#FFE9C8"), (1, "#4B2A86")], 1, 1)
        svg.add(f'<polygon points="-60,-80 {x1:.0f},{y1:.0f} {x2:.0f},{y2:.0f}" fill="url(#{g})" opacity="0.12"/>')
    scatter(svg, rng, 16, ["#7A48EC", "#B06AE0"], 60, 140, 0.3)
    dots(svg, rng, 60, ["#FFFFFF", "#E6D2FF"], 0.8, 2, 0.5)
    vignette(svg, "#12072A", 0.45)


THEMES = [("chapter1", meadow), ("chapter2", desert), ("chapter3", ocean), ("chapter4", autumn),
          ("chapter5", snow), ("chapter6", volcano), ("chapter7", night), ("endless", endless)]

if __name__ == "__main__":
    for i, (name, paint) in enumerate(THEMES):
        svg = Svg()
        paint(svg, random.Random(1000 + i))
        (OUT / f"bg_{name}.svg").write_text(svg.text())
        print(OUT / f"bg_{name}.svg")
