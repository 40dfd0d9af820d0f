#!/usr/bin/env python3
"""Writes the sources of the normal layouts that are not drawn by hand (tools/trackgen/tracks/normal/<n>.json) and
runs marblechain-trackgen on each, so that every layout written passes the layout check.

Drawn by hand (kept as they are): 1-5 and 10-12, the four boss layouts (20, 40, 60, 80), and 24, 26, 28 and 30
(the twin spirals, the bridge loop, the tunnel spiral and the crossing, which first bring in a second track, a
bridge and a tunnel). The others come from the families below, each level with parameters of its own: spirals
around the cannon, serpentines of horizontal runs, columns, waves (a track that is a graph over x, so that a cannon
on a rail below reaches every stretch with its straight-up shots), pairs of spirals, serpentines or columns for two
tracks, and the hand
layouts mirrored left to right. A level whose row drags the cannon (tools/level_schedule.py, RAIL) gets a rail.

Usage, from the repository root: python3 tools/trackgen/normal_layouts.py BUILD_DIR [LEVEL...]
(BUILD_DIR holds tools/trackgen/marblechain-trackgen; no LEVEL: levels 1-80, the hand layouts sampled again.)
"""
import copy
import json
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import level_schedule as S  # noqa: E402

SRC = "tools/trackgen/tracks/normal"
OUT = "assets/layouts/normal"
HAND = {1, 2, 3, 4, 5, 10, 11, 12, 24, 26, 28, 30} | S.BOSS
SINKS = [{"kind": "sink", "box": {"center": c, "size": s, "angle": 0}} for c, s in
         (([0, 8.6], [30, 2]), ([0, -8.6], [30, 2]), ([13.8, 0], [2, 20]), ([-13.8, 0], [2, 20]))]
# Where a track may run (the interface's boxes and the squarest window leave this much of the field).
X_MAX, Y_MIN, Y_MAX = 7.4, -5.4, 3.9
ROAD_GAP = 1.25      # closest two stretches of road may come (centre to centre) away from a crossing
CANNON_CLEAR = 1.4   # the cannon's radius, half a road and a little


# --- curves -----------------------------------------------------------------------------------------------------

def bezier_through(pts):
    """Cubic Bezier control points (anchor, handle, handle, anchor ...) of the Catmull-Rom curve through pts."""
    ext = [pts[0]] + pts + [pts[-1]]
    evo = [pts[0]]
    for i in range(len(pts) - 1):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        evo.append((p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6))
        evo.append((p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6))
        evo.append(p2)
    return [[round(p[0], 4), round(p[1], 4)] for p in evo]


def sample(evo, step=0.1):
    out = []
    for i in range(0, len(evo) - 1, 3):
        a, b, c, d = evo[i:i + 4]
        n = max(2, int(math.dist(a, d) / step * 1.5))
        for k in range(n):
            t = k / n
            u = 1 - t
            out.append((u ** 3 * a[0] + 3 * u * u * t * b[0] + 3 * u * t * t * c[0] + t ** 3 * d[0],
                        u ** 3 * a[1] + 3 * u * u * t * b[1] + 3 * u * t * t * c[1] + t ** 3 * d[1]))
    out.append(tuple(evo[-1]))
    return out


def length(line):
    return sum(math.dist(line[i], line[i + 1]) for i in range(len(line) - 1))


def distance_to(lines, p):
    return min(math.dist(p, q) for line in lines for q in line)


def too_close(lines, crossing_ok=False):
    """Two stretches of road nearer than ROAD_GAP that are not neighbours along a track."""
    pts = []
    for ti, line in enumerate(lines):
        arc = 0
        for k, p in enumerate(line):
            if k:
                arc += math.dist(line[k - 1], p)
            if k % 3 == 0:
                pts.append((ti, arc, p))
    for i in range(len(pts)):
        ti, ai, p = pts[i]
        for j in range(i + 1, len(pts)):
            tj, aj, q = pts[j]
            if ti == tj and abs(ai - aj) < 2.6:
                continue
            if abs(p[0] - q[0]) < ROAD_GAP and math.dist(p, q) < ROAD_GAP and not crossing_ok:
                return p
    return None


# --- families: each returns a list of tracks (lists of points) and the cannon's spot --------------------------

def spiral(r, cx, cy, ax, ay, turns, a0, direction, inner):
    n = int(turns * 16)
    pts = []
    for i in range(n + 1):
        t = i / n
        th = math.radians(a0) + direction * t * turns * 2 * math.pi
        k = 1 - (1 - inner) * t
        pts.append((cx + ax * k * math.cos(th), cy + ay * k * math.sin(th)))
    return [pts], (cx, cy)


def serpentine(r, rows, x0, x1, top, bottom, from_left, wobble, phase):
    ys = [top + (bottom - top) * i / (rows - 1) for i in range(rows)]
    half = (ys[0] - ys[1]) / 2
    pts = []
    for i, y in enumerate(ys):
        rightward = (i % 2 == 0) == from_left
        xs = [x0 + (x1 - x0) * k / 8 for k in range(9)]
        if not rightward:
            xs.reverse()
        for k, x in enumerate(xs):
            if i > 0 and k == 0:
                continue
            pts.append((x, y + wobble * math.sin(phase + x * 0.9)))
        if i + 1 < rows:  # the turn down to the next run, round at the end of this one
            end = xs[-1]
            side = 1 if rightward else -1
            for a in (60, 90, 120):
                th = math.radians(a)
                pts.append((end + side * half * 0.9 * math.sin(th), y - half + half * math.cos(th)))
    return [pts], None


def columns(r, cols, x0, x1, top, bottom, from_top):
    xs = [x0 + (x1 - x0) * i / (cols - 1) for i in range(cols)]
    half = (xs[1] - xs[0]) / 2
    pts = []
    for i, x in enumerate(xs):
        down = (i % 2 == 0) == from_top
        ys = [top + (bottom - top) * k / 5 for k in range(6)]
        if not down:
            ys.reverse()
        for k, y in enumerate(ys):
            if i > 0 and k == 0:
                continue
            pts.append((x, y))
        if i + 1 < cols:
            end = ys[-1]
            side = -1 if down else 1
            for a in (60, 90, 120):
                th = math.radians(a)
                pts.append((x + half - half * math.cos(th), end + side * half * 0.9 * math.sin(th)))
    return [pts], None


def wave(r, x0, x1, mid, amp, periods, phase, second):
    n = int(abs(x1 - x0) / 0.45)
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = mid + amp * math.sin(phase + 2 * math.pi * periods * t) + second * math.sin(2 * phase + 6 * math.pi *
                                                                                             periods * t)
        pts.append((x, y))
    return [pts], None


def mirrored(tracks):
    return [[(-x, y) for x, y in t] for t in tracks]


def pair(first, second):
    a, ca = first
    b, cb = second
    return a + b, ca




def design(level, rng, family):
    """Tracks, a fixed cannon spot (or None: below the tracks) and a name, for a family and a generator."""
    u = rng.uniform
    if family == "spiral":
        a0 = rng.choice([0, 45, 90, 135, 180, 225, 270, 315])
        d = rng.choice([1, -1])
        turns = u(1.45, 2.0)
        return spiral(rng, u(-0.4, 0.4), -0.75, u(6.4, 7.2), u(4.2, 4.6), turns, a0, d, u(0.36, 0.44)), \
            "Spiral from %d degrees, %s" % (a0, "anticlockwise" if d > 0 else "clockwise")
    if family == "serpentine":
        rows = rng.choice([3, 4])
        left = rng.choice([True, False])
        wob = u(0.0, 0.5) if rows == 4 else u(0.2, 0.8)
        top = u(3.0, 3.6)
        return serpentine(rng, rows, -6.3, 6.3, top, top - (2.1 if rows == 4 else 2.6) * (rows - 1), left, wob,
                          u(0, 6.28)), "Serpentine of %d runs from the %s" % (rows, "left" if left else "right")
    if family == "columns":
        cols = rng.choice([5, 6, 7])
        top = rng.choice([True, False])
        return columns(rng, cols, -6.4, 6.4, u(2.4, 2.8), u(-3.0, -2.5), top), \
            "Columns: %d from the %s" % (cols, "top" if top else "bottom")
    if family == "wave":
        periods = u(2.0, 3.0)
        left = rng.choice([True, False])
        x0, x1 = (-7.0, 7.0) if left else (7.0, -7.0)
        return wave(rng, x0, x1, u(0.2, 0.8), u(2.2, 2.8), periods, u(0, 6.28), u(0.0, 0.35)), \
            "Wave of %.1f periods from the %s" % (periods, "left" if left else "right")
    if family == "spiral2":
        d = rng.choice([1, -1])
        a0 = rng.choice([60, 90, 120])
        left = spiral(rng, -3.9, -0.4, 3.2, 3.9, u(1.2, 1.5), a0, d, 0.42)
        right = (mirrored(left[0]), None)
        return pair(left, right)[0], (0.0, -3.6), "Twin spirals from %d degrees" % a0
    if family == "serpentine2":
        left = rng.choice([True, False])
        top = serpentine(rng, 2, -6.3, 6.3, 3.5, 1.3, left, u(0.0, 0.4), u(0, 6.28))[0]
        low = serpentine(rng, 2, -6.3, 6.3, -1.0, -3.2, not left, u(0.0, 0.4), u(0, 6.28))[0]
        return top + low, None, "Two serpentines"
    if family == "columns2":
        top = rng.choice([True, False])
        left = columns(rng, 3, -7.0, -1.6, u(2.5, 2.8), u(-3.0, -2.6), top)[0]
        return left + mirrored(left), None, "Two sets of columns from the %s" % ("top" if top else "bottom")
    raise ValueError(family)


def source_for(level, seed, family, rail):
    rng = random.Random(level * 1000 + seed)
    made = design(level, rng, family)
    if len(made) == 2:
        (tracks, spot), name = made
    else:
        tracks, spot, name = made
    if rng.random() < 0.5 and family in ("serpentine", "columns", "wave"):
        tracks = mirrored(tracks)
        if spot:
            spot = (-spot[0], spot[1])
    evos = [bezier_through(t) for t in tracks]
    lines = [sample(e) for e in evos]
    lowest = min(p[1] for line in lines for p in line)
    if rail or spot is None:
        y = round(max(-5.3, lowest - 1.5), 2)
        spot = (0.0, y)
    src = {"name": name, "tracks": [{"interval": 0.1, "roadWidth": 0.9, "endControl": False, "EvoPoint": e}
                                    for e in evos],
           "zones": copy.deepcopy(SINKS), "cannon": {"spots": [[round(spot[0], 2), round(spot[1], 2)]]}}
    if rail:
        y = src["cannon"]["spots"][0][1]
        src["cannon"]["spots"] = [[0.0, y]]
        # Short of the skill buttons in the lower right corner: the cannon never slides under them.
        src["cannon"]["rail"] = [[-4.6, y], [4.6, y]]
    return src, lines


def problems_of(src, lines):
    for line in lines:
        for x, y in line:
            if abs(x) > X_MAX + 0.3 or y < Y_MIN - 0.2 or y > Y_MAX + 0.2:
                return "leaves the field at (%.1f, %.1f)" % (x, y)
    p = too_close(lines)
    if p:
        return "two stretches of road touch near (%.1f, %.1f)" % p
    spot = src["cannon"]["spots"][0]
    if distance_to(lines, spot) < CANNON_CLEAR:
        return "the cannon stands on the road"
    total = sum(length(line) for line in lines)
    if total < 26 or total > 80 or min(length(line) for line in lines) < 20:
        return "track length %.0f" % total
    return None


def buff_points(lines, spot):
    """Four places beside the road, spread out, where a score-buff marble may float."""
    cands = []
    for i in range(-14, 15):
        for j in range(-10, 8):
            p = (i * 0.5, j * 0.5)
            if abs(p[0]) > 7.0 or p[1] < -5.0 or p[1] > 3.4:
                continue
            if distance_to(lines, p) > 1.1 and math.dist(p, spot) > 1.8:
                cands.append(p)
    chosen = []
    while cands and len(chosen) < 4:
        best = max(cands, key=lambda c: min([math.dist(c, q) for q in chosen] + [99]) if chosen else -abs(c[0]))
        chosen.append(best)
        cands.remove(best)
    return [[round(x, 2), round(y, 2)] for x, y in chosen]


def mirror_source(src, scale=1.0, shift=0.0):
    """The layout mirrored left to right, its points scaled about the centre and moved down by shift."""
    out = copy.deepcopy(src)
    out["name"] = src["name"] + ", mirrored"

    def flip(p):
        return [round(-p[0] * scale, 4), round(p[1] * scale - shift, 4)] + list(p[2:])

    for t in out["tracks"]:
        t["EvoPoint"] = [flip(p) for p in t["EvoPoint"]]
    for b in out.get("bridges", []):
        for k in ("cover", "readyUp", "readyDown"):
            b[k]["center"] = flip(b[k]["center"])
            b[k]["angle"] = round(-b[k].get("angle", 0), 2)
    for z in out.get("zones", []):
        z["box"]["center"] = flip(z["box"]["center"])
        z["box"]["angle"] = round(-z["box"].get("angle", 0), 2)
    out["cannon"]["spots"] = [flip(p) for p in out["cannon"]["spots"]]
    if "rail" in out["cannon"]:
        out["cannon"]["rail"] = [flip(p) for p in out["cannon"]["rail"]][::-1]
    out["group_buffPoint"] = [flip(p) for p in out.get("group_buffPoint", [])]
    return out


# Which design each generated level plays: a family (its parameters drawn per level) or a hand layout mirrored.
PLAN = {
    6: "spiral", 7: "serpentine", 8: "spiral", 9: "columns", 13: "spiral", 14: "serpentine", 15: "columns",
    16: "mirror 5", 17: "columns", 18: "spiral", 19: "serpentine", 21: "spiral", 22: "columns", 23: "mirror 2",
    25: "serpentine", 27: "spiral2", 29: "spiral tunnel", 31: "wave", 32: "spiral", 33: "serpentine tunnel",
    34: "columns", 35: "serpentine2", 36: "mirror 1", 37: "spiral", 38: "wave", 39: "mirror 24",
    41: "mirror 11", 42: "spiral", 43: "columns", 44: "mirror 26", 45: "serpentine", 46: "spiral2", 47: "wave",
    48: "spiral", 49: "mirror 28", 50: "serpentine tunnel", 51: "columns", 52: "mirror 30", 53: "spiral",
    54: "serpentine2", 55: "wave", 56: "mirror 10", 57: "spiral tunnel", 58: "mirror 3", 59: "wave",
    61: "mirror 4", 62: "spiral", 63: "columns", 64: "serpentine", 65: "spiral", 66: "wave", 67: "mirror 12",
    68: "serpentine tunnel", 69: "spiral", 70: "mirror 7", 71: "wave", 72: "spiral", 73: "serpentine2",
    74: "mirror 9", 75: "columns", 76: "spiral tunnel", 77: "serpentine", 78: "mirror 8", 79: "columns",
}


def tunnel_zone(lines):
    """A tunnel over the straightest 2.6 units of the first track's middle third."""
    line = lines[0]
    n = len(line)
    best = None
    for k in range(n // 3, 2 * n // 3 - 26):
        a, b = line[k], line[k + 26]
        straight = math.dist(a, b)
        if best is None or straight > best[0]:
            best = (straight, a, b)
    _, a, b = best
    c = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    return {"kind": "hide", "box": {"center": [round(c[0], 3), round(c[1], 3)], "size": [2.6, 1.3],
                                    "angle": round(ang, 2)}}


def trackgen(build, n):
    exe = os.path.join(build, "tools", "trackgen", "marblechain-trackgen")
    r = subprocess.run([exe, "%s/%d.json" % (SRC, n), "%s/%d.json" % (OUT, n)], capture_output=True, text=True)
    return r.returncode == 0, (r.stdout + r.stderr).strip()


def make(build, n):
    plan = PLAN[n]
    rail = n in S.RAIL
    if plan.startswith("mirror"):
        base = json.load(open("%s/%s.json" % (SRC, plan.split()[1])))
        # Mirrored, a track may start under the interface on the other side: shrink it a little and move it down.
        for scale, shift in ((1, 0), (0.95, 0.2), (0.92, 0.4), (0.9, 0.6), (0.86, 0.7)):
            src = mirror_source(base, scale, shift)
            if not rail:
                src["cannon"].pop("rail", None)
            json.dump(src, open("%s/%d.json" % (SRC, n), "w"), indent=1)
            ok, text = trackgen(build, n)
            if ok:
                break
        return ok, src["name"], text
    family = plan.split()[0]
    last = ""
    for seed in range(60):
        src, lines = source_for(n, seed, family, rail)
        why = problems_of(src, lines)
        if why:
            last = why
            continue
        if plan.endswith("tunnel"):
            src["zones"].insert(0, tunnel_zone(lines))
        src["group_buffPoint"] = buff_points(lines, src["cannon"]["spots"][0])
        json.dump(src, open("%s/%d.json" % (SRC, n), "w"), indent=1)
        ok, text = trackgen(build, n)
        if ok:
            return True, src["name"], text
        last = text.splitlines()[-1] if text else "trackgen failed"
    return False, family, last


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    levels = [int(a) for a in sys.argv[2:]] or list(range(1, S.LEVELS + 1))
    bad = 0
    for n in levels:
        if n in HAND:  # the source as drawn, sampled again
            ok, text = trackgen(build, n)
            name = json.load(open("%s/%d.json" % (SRC, n))).get("name", "")
        else:
            ok, name, text = make(build, n)
        print("%2d %s: %s" % (n, "ok" if ok else "FAILED", name if ok else text))
        bad += 0 if ok else 1
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
