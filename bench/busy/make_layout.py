#!/usr/bin/env python3
"""Writes the control points of the benchmark level's layout: two serpentines, one filling the upper half of the
field and one the lower, six rows each (about 130 units of track a chain). Sample it with marblechain-trackgen:

    python3 bench/busy/make_layout.py > /tmp/busy.json
    build/release/tools/trackgen/marblechain-trackgen /tmp/busy.json bench/busy/layouts/normal/1.json
"""
import json

K = 0.5523  # cubic handle length of a quarter circle, per unit radius
X = 10.3    # rows run between -X and X
R = 0.5     # turn radius: rows 1.0 apart
ROWS = 6


def serpentine(sign):
    """Rows from the screen edge towards the cannon; sign +1 the upper half, -1 the lower."""
    pts = []
    y0 = sign * 5.6
    left = True
    for row in range(ROWS):
        y = y0 - sign * row * 2 * R
        xa, xb = (-X, X) if left else (X, -X)
        if not pts:
            pts.append([xa, y])
        # straight row: handles at a third and two thirds
        pts += [[xa + (xb - xa) / 3, y], [xa + 2 * (xb - xa) / 3, y], [xb, y]]
        if row == ROWS - 1:
            break
        # a half turn of two quarter arcs to the next row
        d = 1 if xb > 0 else -1
        yn = y - sign * 2 * R
        ym = y - sign * R
        pts += [[xb + d * K * R, y], [xb + d * R, ym + sign * K * R], [xb + d * R, ym]]
        pts += [[xb + d * R, ym - sign * K * R], [xb + d * K * R, yn], [xb, yn]]
        left = not left
    return pts


sinks = [
    {"kind": "sink", "box": {"center": [0, 8.6], "size": [30, 2], "angle": 0}},
    {"kind": "sink", "box": {"center": [0, -8.6], "size": [30, 2], "angle": 0}},
    {"kind": "sink", "box": {"center": [13.8, 0], "size": [2, 20], "angle": 0}},
    {"kind": "sink", "box": {"center": [-13.8, 0], "size": [2, 20], "angle": 0}},
]
layout = {
    "name": "Benchmark serpentines",
    "tracks": [{"interval": 0.1, "roadWidth": 0.9, "endControl": False, "EvoPoint": serpentine(s)} for s in (1, -1)],
    "zones": sinks,
    "cannon": {"spots": [[0, 0]], "rail": [[-3, 0], [3, 0]]},
    "group_buffPoint": [[-6, 0], [6, 0]],
}
print(json.dumps(layout, indent=1))
