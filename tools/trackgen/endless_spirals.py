#!/usr/bin/env python3
"""Writes the sources of endless layouts 3-12 (tools/trackgen/tracks/endless/<n>.json): one spiral each, from its
own side, direction and number of turns, the later stages shorter. Layouts 1 and 2 are drawn by hand. Run from the
repository root, then marblechain-trackgen each source (tools/trackgen/README.md)."""
import json, math, sys
base = json.load(open("tools/trackgen/tracks/endless/1.json"))
# stage: (name, start angle deg, direction +1 ccw / -1 cw, turns, cx, cy, a, b, inner)
P = {
 3: ("Endless spiral from the right", 0, 1, 2.1, 0.0, -0.6, 7.7, 4.7, 0.34),
 4: ("Endless wide oval", 160, -1, 1.9, 0.0, -0.6, 7.9, 4.6, 0.36),
 5: ("Endless spiral from the lower left", 220, 1, 2.0, 0.2, -0.6, 7.6, 4.7, 0.35),
 6: ("Endless spiral from the top", 90, -1, 2.2, -0.2, -0.6, 7.8, 4.7, 0.33),
 7: ("Endless tight spiral", 30, 1, 2.4, 0.0, -0.6, 7.8, 4.7, 0.33),
 8: ("Endless spiral from the lower right", 320, -1, 1.9, 0.0, -0.6, 7.8, 4.7, 0.36),
 9: ("Endless short spiral", 135, 1, 1.7, 0.0, -0.6, 7.6, 4.6, 0.40),
 10: ("Endless spiral from the left", 180, 1, 1.8, 0.0, -0.6, 7.8, 4.7, 0.38),
 11: ("Endless quick spiral", 60, -1, 1.6, 0.0, -0.6, 7.7, 4.7, 0.42),
 12: ("Endless last spiral", 250, -1, 1.5, 0.0, -0.6, 7.8, 4.7, 0.44),
}
def curve(p, t):
    name, a0, d, turns, cx, cy, a, b, inner = p
    th = math.radians(a0) + d * t * turns * 2 * math.pi
    r = 1 - (1 - inner) * t
    return (cx + a * r * math.cos(th), cy + b * r * math.sin(th))
for n, p in P.items():
    N = int(p[3] * 18)
    pts = [curve(p, i / N) for i in range(N + 1)]
    ext = [pts[0]] + pts + [pts[-1]]
    evo = [list(map(lambda v: round(v, 4), pts[0]))]
    for i in range(N):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        h1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        h2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        for q in (h1, h2, p2):
            evo.append([round(q[0], 4), round(q[1], 4)])
    cx, cy = p[4], p[5]
    src = {"name": p[0],
           "tracks": [{"interval": 0.1, "roadWidth": 0.9, "endControl": False, "EvoPoint": evo}],
           "zones": base["zones"],
           "cannon": {"spots": [[round(cx, 2), round(cy, 2)]]},
           "group_buffPoint": [[round(cx + 3.0, 2), round(cy, 2)], [round(cx - 3.0, 2), round(cy, 2)],
                               [round(cx, 2), round(cy + 1.55, 2)], [round(cx, 2), round(cy - 1.55, 2)]]}
    json.dump(src, open("tools/trackgen/tracks/endless/%d.json" % n, "w"), indent=1)
