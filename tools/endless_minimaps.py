#!/usr/bin/env python3
"""Draws the endless screen's mini-maps: one SVG per endless stage (assets/art/ui/endless_map_<levelMiniMapID>.svg)
from the layout the stage plays on (assets/layouts/endless/<n>.json; a missing number takes the present ones in
turn, as the game does). Run it again after a layout changes."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
STAGES = 12
W, H, PAD = 360, 170, 10


def layout_for(n, present):
    return n if n in present else present[(n - 1) % len(present)]


def svg_for(layout):
    pts = [p for t in layout["tracks"] for p in t["SetOfPoints"]] + layout["cannon"]["spots"]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    sx = (W - 2 * PAD) / max(max(xs) - min(xs), 1e-6)
    sy = (H - 2 * PAD) / max(max(ys) - min(ys), 1e-6)
    s = min(sx, sy)
    ox = (W - (max(xs) - min(xs)) * s) / 2 - min(xs) * s
    oy = (H - (max(ys) - min(ys)) * s) / 2 + max(ys) * s

    def at(p):
        return "%.1f,%.1f" % (ox + p[0] * s, oy - p[1] * s)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
           '<rect x="0" y="0" width="%d" height="%d" rx="14" fill="#2B3A5C"/>' % (W, H)]
    for t in layout["tracks"]:
        line = " ".join(at(p) for p in t["SetOfPoints"])
        out.append('<polyline points="%s" fill="none" stroke="#1A2238" stroke-width="11" stroke-linecap="round" '
                   'stroke-linejoin="round"/>' % line)
        out.append('<polyline points="%s" fill="none" stroke="#E8C26A" stroke-width="6" stroke-linecap="round" '
                   'stroke-linejoin="round"/>' % line)
        sx0, sy0 = at(t["SetOfPoints"][0]).split(",")
        ex, ey = at(t["SetOfPoints"][-1]).split(",")
        out.append('<circle cx="%s" cy="%s" r="6" fill="#7FD36B"/>' % (sx0, sy0))
        out.append('<circle cx="%s" cy="%s" r="9" fill="#101018" stroke="#C03020" stroke-width="3"/>' % (ex, ey))
    for p in layout["cannon"]["spots"]:
        cx, cy = at(p).split(",")
        out.append('<circle cx="%s" cy="%s" r="10" fill="#FFFFFF" stroke="#5A2C00" stroke-width="3"/>' % (cx, cy))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    folder = os.path.join(ROOT, "assets", "layouts", "endless")
    present = sorted(int(f[:-5]) for f in os.listdir(folder) if f.endswith(".json") and f[:-5].isdigit())
    if not present:
        sys.exit("no endless layouts in " + folder)
    for n in range(1, STAGES + 1):
        with open(os.path.join(folder, "%d.json" % layout_for(n, present))) as f:
            layout = json.load(f)
        with open(os.path.join(ROOT, "assets", "art", "ui", "endless_map_%d.svg" % n), "w") as f:
            f.write(svg_for(layout))


if __name__ == "__main__":
    main()
