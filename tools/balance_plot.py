#!/usr/bin/env python3
"""Draws the balance curve: per level the autoplayer's first-try win rate with its 95 % interval, the 5-level
average over the ordinary levels, and the band each level is tuned into; boss levels as squares, hard levels as
triangles. Reads the run lines of a batch's results file (`marblechain --autoplay ... --out FILE`); the kinds of
level come from tools/level_schedule.py.

Usage: /usr/bin/python3 tools/balance_plot.py RESULTS.jsonl OUT.png   (needs python3-pil)
The bands are those of the batch's table (app/autoplay/BalanceStats.cpp, BalanceStats::Band; make_tables.band).
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_schedule as S  # noqa: E402
from make_tables import band, read_runs  # noqa: E402


def wilson(won, runs):
    if runs == 0:
        return 0, 0, 0
    z, n, p = 1.96, runs, won / runs
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return p, max(0, centre - half), min(1, centre + half)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    results, png = sys.argv[1], sys.argv[2]
    kind = {n: (n in S.HARD, n in S.BOSS) for n in range(1, S.LEVELS + 1)}
    per = {}
    for level, by_seed in read_runs(results).items():
        per[level] = (sum(r["result"] == "won" for r in by_seed.values()), len(by_seed))
    if not per:
        sys.exit("no runs in " + results)
    last = max(max(per), 80)

    W, H, L, R, T, B = 1400, 560, 70, 20, 40, 60
    img = Image.new("RGB", (W, H), "white")
    d = ImageDraw.Draw(img)
    try:
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)
    except OSError:
        font = ImageFont.load_default()

    def x(level):
        return L + (level - 0.5) / last * (W - L - R)

    def y(rate):
        return T + (1 - rate) * (H - T - B)

    for g in range(0, 11):
        yy = y(g / 10)
        d.line([(L, yy), (W - R, yy)], fill=(225, 225, 225))
        d.text((L - 40, yy - 8), "%d %%" % (g * 10), fill="black", font=font)
    for lv in range(1, last + 1):
        hard, boss = kind.get(lv, (False, False))
        lo, hi = band(lv)
        colour = (255, 225, 200) if boss else (255, 210, 210) if hard else (205, 230, 205)
        d.rectangle([x(lv) - (W - L - R) / last / 2, y(hi), x(lv) + (W - L - R) / last / 2, y(lo)], fill=colour)
        if lv % 5 == 0 or lv == 1:
            d.text((x(lv) - 6, H - B + 8), str(lv), fill="black", font=font)
    for lv in (40.5,):
        d.line([(x(lv), T), (x(lv), H - B)], fill=(120, 120, 120))
    # The 5-level average over ordinary levels.
    avg = []
    for lv in range(1, last + 1):
        hard, boss = kind.get(lv, (False, False))
        if lv not in per or hard or boss or lv <= 5:
            continue
        w = n = 0
        for k in range(lv - 2, lv + 3):
            kh, kb = kind.get(k, (False, False))
            if k in per and not kh and not kb:
                w, n = w + per[k][0], n + per[k][1]
        avg.append((x(lv), y(w / n)))
    if len(avg) > 1:
        d.line(avg, fill=(30, 90, 200), width=2)
    for lv, (w, n) in sorted(per.items()):
        p, lo, hi = wilson(w, n)
        hard, boss = kind.get(lv, (False, False))
        cx, cy = x(lv), y(p)
        d.line([(cx, y(hi)), (cx, y(lo))], fill=(90, 90, 90))
        if boss:
            d.rectangle([cx - 5, cy - 5, cx + 5, cy + 5], fill=(220, 120, 0))
        elif hard:
            d.polygon([(cx, cy - 6), (cx - 6, cy + 5), (cx + 6, cy + 5)], fill=(200, 30, 30))
        else:
            d.ellipse([cx - 4, cy - 4, cx + 4, cy + 4], fill="black")
    seeds = max(n for _, n in per.values())
    d.text((L, 10), "First-try win rate of the autoplayer per level (%d seeds a level, 95 %% intervals); band shaded; "
           "line: 5-level average; squares: boss levels; triangles: hard levels" % seeds, fill="black", font=font)
    d.text((W // 2 - 20, H - 30), "level", fill="black", font=font)
    img.save(png, optimize=True)


if __name__ == "__main__":
    main()
