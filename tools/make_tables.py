#!/usr/bin/env python3
"""Writes the game's data tables (assets/Datas/*.txt) from the balance curves below.

Run from anywhere: `python3 tools/make_tables.py`. Edit the curves, not the generated files. Every table is
tab-separated with a header line; the row formats are described in docs/data-tables.md.

`python3 tools/make_tables.py --tune-from RESULTS.jsonl` first steps the marbles and speed of every measured level
of chapters 1 and 2 toward its target win rate (tools/level_tune.tsv; see tune_from). `--stars-from RESULTS.jsonl`
first sets the star scores of chapters 1 and 2
(tools/level_stars.tsv) from an autoplayer batch's run lines (`marblechain --autoplay ... --out RESULTS.jsonl`):
star1 below the lowest winning score (the lower of it and 85 % of the 5th percentile, rounded down to 50), so that
every win earns a star and moves progress; star2
near the median and star3 near the 85th percentile of the winning scores (rounded to 50), as the batch's balance
table suggests them. In timed play, where a run that outlasts the clock wins only with a star, star1 is the score
that leaves the level's target share of the runs won. Boss rows keep theirs (a boss win is three stars).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_schedule as S  # noqa: E402

DATAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Datas")

LEVEL_HEADER = [
    "levelId", "levelColorList", "levelDifficulty", "levelMiniMapID", "reward", "star1", "star2", "star3",
    "ballNum", "slowdownPercent", "run1", "run2", "run3", "run4", "run5", "run6", "run7", "BaseSpeed",
    "EndSpeed", "StartBalls", "starPushSpeed", "starProgressPer", "gameMode", "isHard", "gamePlayMode",
    "gameCountDown", "iceBallRange", "iceBallLvPercent", "cirrusBallRange", "cirrusBallLvPercent",
    "kissBallRange", "scarabBallRange", "scarabBallCollection", "fastPushStartPer", "fastPushSpeed",
    "fastPushEndPer", "delayIceBall", "delayCirrusBall", "delayKissBall", "delayScarabBall", "delayOtherBall",
]

# Weights of same-colour run lengths 1..7 (sum 100): long runs are easy, short runs hard.
RUNS_EASY = [10, 20, 30, 20, 10, 5, 5]
RUNS_MID = [20, 30, 25, 15, 5, 5, 0]
RUNS_HARD = [35, 30, 20, 10, 5, 0, 0]

BOSS_LEVELS = {20, 40, 60, 80}           # level numbers (1-based)
SCARAB_LEVELS = {12, 27, 45, 57, 66, 75}
TIMED_LEVELS = {17, 34, 51, 63, 72}
HARD_LEVELS = {10, 30, 38, 50, 58, 70, 78}


def write(name, header, rows):
    path = os.path.join(DATAS, name + ".txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join(str(c) for c in row) + "\n")


def lerp(a, b, t):
    return a + (b - a) * t


def fmt(x):
    return ("%.3f" % x).rstrip("0").rstrip(".")


def colours(n, tracks_same=True):
    first = ",".join(str(c) for c in range(n))
    return first + "-" + first if tracks_same else first + "-" + ",".join(str(c) for c in range(n - 1, -1, -1))


def colour_count(number):
    if number <= 5:
        return 3
    if number <= 15:
        return 4
    if number <= 40:
        return 5
    return 6


def runs(number):
    if number <= 15:
        return RUNS_EASY
    if number <= 45:
        return RUNS_MID
    return RUNS_HARD


def covering(number, first, step):
    """Spacing range of a covering introduced at level `first`; it tightens as levels go on."""
    if number < first:
        return "0"
    k = (number - first) // step
    lo = max(6, 22 - 2 * k)
    return "%d_%d" % (lo, lo + 8)


def layers(number, first):
    if number < first + 15:
        return "100"
    if number < first + 30:
        return "70_30"
    return "50_35_15"


def level_row(number, balls_scale=1.0, speed_scale=1.0):
    """The first curve of the tables, still the source of the boss rows, the tutorial row and the endless rows."""
    t = (number - 1) / 79.0
    boss = number in BOSS_LEVELS
    hard = number in HARD_LEVELS
    play_mode = 1 if number in SCARAB_LEVELS else 2 if number in TIMED_LEVELS else 0
    game_mode = 3 if boss else (1 if number % 4 == 3 else 0)
    balls = int(round(lerp(50, 140, t) * balls_scale * (1.15 if hard else 1.0)))
    if boss:
        balls = int(balls * 0.8)
    speed = lerp(0.08, 0.16, t) * speed_scale * (1.1 if hard else 1.0)
    end_speed = lerp(0.05, 0.07, t)
    star1 = balls * 10
    star2 = balls * 14
    star3 = balls * 19
    difficulty = 1 + int(t * 4) + (1 if hard else 0)
    delays = [10, 10, 10, 0]
    other = -1 if number % 5 else 12
    return [
        number, colours(colour_count(number)), difficulty, number, 20 + number // 2,
        star1, star2, star3, balls, 20 if t < 0.5 else 15, *runs(number),
        fmt(speed), fmt(end_speed), 20 + number // 8, 2, fmt(lerp(0.25, 0.18, t)), game_mode,
        1 if hard else 0, play_mode, 100 if play_mode == 2 else 0,
        covering(number, 8, 6), layers(number, 8), covering(number, 25, 8), layers(number, 25),
        covering(number, 45, 10), "8_14" if play_mode == 1 else "0", 6 if play_mode == 1 else 0,
        fmt(0.15 if t < 0.5 else 0.1), fmt(0.2), fmt(0.4), *delays, other,
    ]


# Chapters 1 and 2: features come in the order of tools/level_schedule.py. The curves below give a level's chain
# (marbles, speed, colours, run lengths); TUNE scales its marbles and speed after measuring it with the autoplayer
# (docs/balance.md), and the star scores come from the winning scores of those runs (tools/level_stars.tsv).
def chapter_colours(n):
    if n <= 2:
        return 3
    if n <= 14:
        return 4
    # A hard level has a colour more.
    return 6 if n in S.HARD else 5


def chapter_runs(n):
    if n in S.HARD:
        return RUNS_HARD
    if n <= 14:
        return RUNS_EASY
    if n <= 44:
        return RUNS_MID
    return RUNS_HARD


TUNE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_tune.tsv")


def read_levels(path, values, kind):
    """level: tuple of `values` numbers of type `kind`, from a file of lines "level value ..." ("#" lines skipped)."""
    out = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                cells = line.split()
                if len(cells) == values + 1 and cells[0].isdigit():
                    out[int(cells[0])] = tuple(kind(c) for c in cells[1:])
    return out


def read_tune():
    """level: (marbles scale, speed scale), from the measured win rates against their targets (--tune-from)."""
    return read_levels(TUNE_FILE, 2, float)


TUNE = read_tune()


def read_runs(results):
    import json
    runs = {}
    with open(results, encoding="utf-8") as f:
        for line in f:
            try:
                r = json.loads(line)
            except ValueError:
                continue
            if "level" in r and r.get("result") in ("won", "lost", "unfinished"):
                runs.setdefault(r["level"], {})[r["seed"]] = r
    return runs


def tune_from(results):
    """One step of every measured level toward its target: a level won too often gets more marbles and a faster
    chain, one won too seldom fewer and a slower one, by the gap between the two win rates on the logit scale.
    Timed levels are left to their star1 and boss levels to their own figures; the first five only get easier."""
    tune = read_tune()
    for n, by_seed in sorted(read_runs(results).items()):
        if n in S.BOSS or n in S.TIMED or n > S.LEVELS:
            continue
        rs = list(by_seed.values())
        won = sum(r["result"] == "won" for r in rs)
        rate = (won + 1) / (len(rs) + 2)
        target = target_win(n)
        if n <= 5 and rate >= 0.9:
            continue
        if abs(rate - target) < 0.1:  # within what 50 seeds can tell apart
            continue
        gap = math.log(target / (1 - target)) - math.log(rate / (1 - rate))
        balls, speed = tune.get(n, (1.0, 1.0))
        # Hard levels (a sixth colour, short runs) swing further for the same change: smaller steps.
        step = math.exp(-(0.1 if n in S.HARD else 0.22) * gap)
        new_balls = min(2.5, max(0.2, balls * min(1.5, max(0.6, step))))
        # Where the marbles are at their bound, the chain's speed takes the whole step.
        speed_step = math.exp(-0.06 * gap) if new_balls != balls * step else step
        speed *= min(1.3, max(0.75, speed_step))
        tune[n] = (round(new_balls, 3), round(min(2.0, max(0.5, speed)), 3))
    with open(TUNE_FILE, "w", encoding="utf-8", newline="\n") as f:
        f.write("# level\tmarbles scale\tspeed scale, stepped toward the target win rates (tools/make_tables.py "
                "--tune-from)\n")
        for n in sorted(tune):
            f.write("%d\t%s\t%s\n" % (n, tune[n][0], tune[n][1]))
    global TUNE
    TUNE = tune


def covering_from(n, first, spacing_start, spacing_end):
    """Spacing range of a covering from its first level on, tightening over the chapters; "0" before it."""
    if n < first:
        return "0"
    t = min(1.0, (n - first) / max(1, 80 - first))
    lo = int(round(lerp(spacing_start, spacing_end, t)))
    return "%d_%d" % (lo, lo + 8)


STARS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_stars.tsv")


def band(n):
    """The band a level's win rate is tuned into, as app/autoplay/BalanceStats.cpp's BalanceStats::Band."""
    if n in S.BOSS:
        return 0.50, 1.0
    if n in S.HARD:
        return 0.25, 0.40
    if n <= 5:
        return 0.90, 1.0
    t = target_win(n)
    return max(0.20, t - 0.15), min(1.0, t + 0.25)


def target_win(n):
    """The win rate a level is tuned toward (the centre line of app/autoplay/BalanceStats.cpp's bands)."""
    if n in S.BOSS:
        return 0.65
    if n in S.HARD:
        return 0.325
    if n <= 5:
        return 0.95
    return 0.90 + (0.60 - 0.90) * (n - 5) / 35.0 if n <= 40 else 0.60 + (0.45 - 0.60) * (n - 40) / 40.0


def quantile(values, p):
    v = sorted(values)
    at = p * (len(v) - 1)
    lo = int(at)
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (at - lo)


def stars_from(results):
    stars = read_stars()
    for n, by_seed in sorted(read_runs(results).items()):
        if n in S.BOSS or n > S.LEVELS:
            continue
        rs = list(by_seed.values())
        if S.play_mode(n) == 2:
            # Runs that outlasted the clock (banner and count-down) end by the clock, won with a star or lost.
            clock = 90 + 2
            lasted = sorted(r["score"] for r in rs if r["simulated_seconds"] >= clock)
            if not lasted:
                continue
            keep = int(round(target_win(n) * len(rs)))
            star1 = lasted[max(0, len(lasted) - keep)] if keep < len(lasted) else lasted[0]
            star1 = star1 // 50 * 50
            above = [x for x in lasted if x >= star1]
            s2 = max(star1 + 50, int(round(quantile(above, 0.5) / 50)) * 50)
            s3 = max(s2 + 50, int(round(quantile(above, 0.85) / 50)) * 50)
        else:
            wins = [r["score"] for r in rs if r["result"] == "won"]
            if not wins:
                continue
            # Below the lowest measured win by a margin, so that the wins of other seeds earn their star too.
            star1 = int(min(min(wins), 0.85 * quantile(wins, 0.05))) // 50 * 50
            s2 = max(star1 + 50, int(round(quantile(wins, 0.5) / 50)) * 50)
            s3 = max(s2 + 50, int(round(quantile(wins, 0.85) / 50)) * 50)
        stars[n] = (star1, s2, s3)
    with open(STARS_FILE, "w", encoding="utf-8", newline="\n") as f:
        f.write("# level\tstar1\tstar2\tstar3, from the autoplayer's winning scores (tools/make_tables.py --stars-from)\n")
        for n in sorted(stars):
            f.write("%d\t%d\t%d\t%d\n" % (n, *stars[n]))


def read_stars():
    return read_levels(STARS_FILE, 3, int)


def track_count(n):
    path = os.path.join(DATAS, "..", "layouts", "normal", "%d.json" % n)
    try:
        import json
        with open(path, encoding="utf-8") as f:
            return max(1, len(json.load(f)["tracks"]))
    except (OSError, ValueError, KeyError):
        return 1


def scarab_cells(n, balls):
    """Spacing range and count of the scarabs: the chain brings count - 1 of them by spacing and the last as its
    last marble, so the spacing must fit count - 1 scarabs into the marbles, with room to spare."""
    if S.play_mode(n) != 1:
        return "0", 0
    count = 5
    hi = max(4, min(14, int(balls * 0.75) // (count - 1)))
    return "%d_%d" % (max(3, hi - 5), hi), count


def chapter_row(n, stars, balls_scale=1.0, speed_scale=1.0):
    if n in S.BOSS:
        return level_row(n)
    t = (n - 1) / 79.0
    hard = n in S.HARD
    relief = n in S.RELIEF
    tune_balls, tune_speed = TUNE.get(n, (1.0, 1.0))
    balls = lerp(40, 110, t) * (1.2 if hard else 0.85 if relief else 1.0) * tune_balls * balls_scale
    # Every track of the layout brings a chain of this many marbles.
    balls = int(round(balls * (0.6 if track_count(n) > 1 else 1.0)))
    speed = lerp(0.075, 0.13, t) * (1.08 if hard else 0.95 if relief else 1.0) * tune_speed * speed_scale
    s1, s2, s3 = stars.get(n, (balls * 10, balls * 14, balls * 19))
    play = S.play_mode(n)
    ice = covering_from(n, S.FIRST_ICE, 22, 8)
    vines = covering_from(n, S.FIRST_VINES, 24, 10)
    kiss = covering_from(n, S.FIRST_KISS, 40, 16)
    scarabs, scarab_count = scarab_cells(n, balls)
    return [
        n, colours(chapter_colours(n)), 1 + int(t * 4) + (1 if hard else 0), n, 20 + n // 2,
        s1, s2, s3, balls, 20 if t < 0.5 else 15, *chapter_runs(n),
        fmt(speed), fmt(lerp(0.05, 0.07, t)), min(20 + n // 8, balls * 2 // 5), 2, fmt(lerp(0.25, 0.18, t)),
        S.game_mode(n),
        1 if hard else 0, play, 90 if play == 2 else 0,
        ice, layers(n, S.FIRST_ICE), vines, layers(n, S.FIRST_VINES), kiss,
        scarabs, scarab_count,
        fmt(0.15 if t < 0.5 else 0.1), fmt(0.2), fmt(0.4), 10, 10, 10, 0, -1,
    ]


def level_tables():
    stars = read_stars()
    write("LevelData", LEVEL_HEADER, [chapter_row(n, stars) for n in range(1, S.LEVELS + 1)])
    # Alternative opening tables chosen by the remote "level_test_data": gentler and brisker first levels.
    write("LevelData1", LEVEL_HEADER, [chapter_row(n, stars, balls_scale=0.85) for n in range(1, 11)])
    write("LevelData2", LEVEL_HEADER,
          [chapter_row(n, stars, balls_scale=1.1, speed_scale=1.1) for n in range(1, 11)])
    guide = level_row(1)
    guide[0] = 0
    guide[1] = colours(3)
    guide[3] = 0
    guide[5:8] = [300, 400, 500]
    guide[8] = 30
    guide[17] = fmt(0.07)
    write("level0", LEVEL_HEADER[:33], [guide[:33]])


ENDLESS_STEP_SCORES = [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11500, 13000, 15000]
ENDLESS_STEP_SPEEDS = [0.08, 0.09, 0.10, 0.11, 0.12, 0.13, 0.15, 0.17, 0.19, 0.21, 0.24, 0.27, 0.30, 0.34]


# Each stage's five star scores, from the bot's runs (docs/balance.md, "Endless"): one star at the 20th percentile of
# 50 seeds, five at the 90th, the others evenly between (rounded down to 100).
ENDLESS_STAR_SCORES = [
    [10200, 11000, 11900, 12800, 13600],
    [10100, 11200, 12300, 13500, 14600],
    [9700, 10600, 11500, 12300, 13200],
    [9500, 10200, 10900, 11700, 12400],
    [9600, 10100, 10600, 11200, 11700],
    [9600, 10100, 10600, 11000, 11500],
    [10300, 10700, 11000, 11300, 11700],
    [9000, 9500, 10000, 10600, 11100],
    [8700, 9200, 9700, 10300, 10800],
    [9000, 9400, 9900, 10400, 10800],
    [8700, 9100, 9500, 9800, 10200],
    [8500, 8900, 9400, 9900, 10300],
]


def endless_tables():
    header = LEVEL_HEADER[:23] + ["winEndlessScores"]
    rows = []
    for stage in range(12):
        row = level_row(1 + stage * 6)[:23]
        row[0] = stage + 1
        row[1] = colours(4)
        row[2] = stage * 3          # total endless stars that unlock the stage
        row[3] = stage + 1          # endless layout number
        row[8] = 3000               # the chain does not run dry in a run
        row[22] = 2
        row.append(",".join(str(v) for v in ENDLESS_STAR_SCORES[stage]))
        rows.append(row)
    write("EndlessLevelData", header, rows)

    diff_header = ["levelColorList", "run1", "run2", "run3", "run4", "run5", "run6", "run7", "score", "baseSpeed",
                   "iceBallRange", "iceBallLvPercent", "cirrusBallRange", "cirrusBallLvPercent", "kissBallRange",
                   "fastPushStartPer", "fastPushSpeed", "fastPushEndPer", "bonuseSpawnTime", "bonuseRandomOdds"]
    # The bot scores about 22 points a second at any speed it can hold, so the steps follow the score: the chain
    # speeds up step by step until no player keeps it from the hole; the colours, coverings and bonus timing rise
    # with it. The last step is reached within a few minutes of play.
    steps = []
    scores = ENDLESS_STEP_SCORES
    for i, score in enumerate(scores):
        t = i / (len(scores) - 1)
        n = min(6, 3 + (i + 1) // 3)
        steps.append([
            colours(n), *(RUNS_EASY if i < 3 else RUNS_MID if i < 7 else RUNS_HARD), score,
            fmt(ENDLESS_STEP_SPEEDS[i]),
            "0" if i < 2 else "%d_%d" % (max(4, 24 - 2 * i), max(10, 32 - 2 * i)), "100" if i < 6 else "70_30",
            "0" if i < 4 else "%d_%d" % (max(4, 30 - 2 * i), max(10, 38 - 2 * i)), "100" if i < 8 else "70_30",
            "0" if i < 6 else "%d_%d" % (max(4, 32 - 2 * i), max(10, 40 - 2 * i)),
            fmt(0.15), fmt(0.2), fmt(0.4), fmt(lerp(10, 4, t)), "25_25_25_25" if i < 5 else "30_30_20_20",
        ])
    write("EndlessLevelDiffData", diff_header, steps)


def meta_tables():
    # Skills: 0 faster shots, 1 more score, 2 slower chain. Row r is level r; the last price is never charged.
    prices = [200, 400, 700, 1000, 1500, 2000, 2800, 3600, 4500, 0]
    write("YangchengData", ["shotPer", "shotPrice", "scorePer", "scorePrice", "slowPer", "slowPrice"],
          [[5 * r, prices[r], 4 * r, prices[r], 2 * r, prices[r]] for r in range(10)])

    # 15-day sign-in cycle: negative type = coins, 0-6 = prop index.
    days = [
        ("-1", "100"), ("0", "1"), ("-1", "150"), ("1", "1"), ("-1", "200"), ("2", "1"), ("-1,3", "300,1"),
        ("-1", "200"), ("4", "1"), ("-1", "250"), ("5", "1"), ("-1", "300"), ("6", "1"), ("-1,0", "400,2"),
        ("-1,3,4", "800,1,1"),
    ]
    write("SignData", ["day", "resType", "resNum"], [[d + 1, t, n] for d, (t, n) in enumerate(days)])

    write("BuffData", ["id", "name", "unlockLevel"],
          [[1, "scoreBuff", 5], [2, "slowChain", 10], [3, "fastShot", 15]])

    odds = [20, 15, 10, 5, 10, 8, 2, 15, 10, 5]
    write("Awheels/awheelOdds", ["slot%d" % i for i in range(10)], [odds])
    # Slot type 0-6 prop index, 7 coins; amounts before the wheel's multiplier.
    slots = [(7, 50), (0, 1), (1, 1), (7, 200), (2, 1), (3, 1), (7, 500), (4, 1), (5, 1), (6, 1)]
    write("Awheels/awheelValue", ["awardType", "value"], slots)

    top = []
    for lv in range(5):
        top.append([
            "5,10,15,20,10,15,10,15",
            "7,0,1,7,8,2,3,7",
            ",".join(str(v) for v in [1000 + 500 * lv, 2 + lv // 2, 2 + lv // 2, 200 + 100 * lv, 30 + 30 * lv,
                                       1 + lv // 2, 1 + lv // 2, 100 + 50 * lv]),
            3 + 2 * lv,
        ])
    write("Awheels/TopRewardsData", ["slotOdd", "slotRewardsType", "slotRewards", "slotLevel"], top)


def task_tables():
    header = ["id", "taskType", "needValue", "awards_type", "awards_value"]
    # taskType: 0 levels won, 1 videos, 2 money (hundredths), 3 marbles destroyed, 4 endless runs won,
    # 5 energy gauge filled, 6 props used, 7 score-buff hits, 8 3-star wins, 9 stars, 10-12 combos of 2/3/4+,
    # 13 boss wins, 14 key chests, 15 revives, 16 coins from wins. Awards: 0-5 prop, 6 coins, 8 energy min, 9 prop 6.
    daily = [
        ("d01", 0, 3, 6, 100), ("d02", 1, 2, 6, 150), ("d03", 3, 300, 6, 100), ("d04", 4, 1, 0, 1),
        ("d05", 5, 2, 1, 1), ("d06", 6, 2, 6, 120), ("d07", 7, 2, 2, 1), ("d08", 8, 1, 6, 150),
        ("d09", 9, 6, 6, 100), ("d10", 10, 5, 6, 80), ("d11", 11, 3, 3, 1), ("d12", 12, 1, 8, 30),
        ("d13", 16, 300, 6, 100), ("d14", 15, 1, 6, 100),
    ]
    weekly = [
        ("w01", 0, 20, 6, 800), ("w02", 1, 10, 9, 2), ("w03", 3, 3000, 6, 600), ("w04", 8, 10, 4, 2),
        ("w05", 9, 40, 5, 2), ("w06", 13, 2, 8, 120), ("w07", 14, 3, 6, 500), ("w08", 2, 99, 6, 1000),
    ]
    write("TaskDaily", header, daily)
    write("TaskWeekly", header, weekly)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--stars-from":
        stars_from(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "--tune-from":
        tune_from(sys.argv[2])
    elif len(sys.argv) > 1:
        sys.exit(__doc__)
    level_tables()
    endless_tables()
    meta_tables()
    task_tables()
