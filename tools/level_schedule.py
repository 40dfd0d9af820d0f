"""The order in which chapters 1 and 2 bring in their features, shared by the level table (tools/make_tables.py) and
the layouts (tools/trackgen/normal_layouts.py), so that a level whose row drags the cannon has a layout with a rail
and a level whose layout brings a second track, a bridge or a tunnel is one the row keeps easy.

Levels are numbered from 1 (the level index + 1, which is also the layout's number).
"""

LEVELS = 80
BOSS = {20, 40, 60, 80}
# Two to four per chapter, each followed by an easier level.
HARD = {15, 27, 35, 48, 57, 68, 77}
# The cannon dragged along a rail (gameMode 1) from level 31; its first level is an easy one.
RAIL = {31, 34, 38, 43, 47, 51, 55, 59, 63, 66, 71, 75, 79}
# Play modes: scarabs to collect (1), the clock (2). First met on levels 14 and 18.
SCARAB = {14, 25, 33, 45, 53, 65, 74}
TIMED = {18, 29, 37, 50, 62, 72}
# Coverings, each from its first (easy) level on.
FIRST_ICE = 12
FIRST_VINES = 16
FIRST_KISS = 22
# Layout features: the levels a second track, a bridge and a tunnel are first met on.
FIRST_TWO_TRACKS = 24
FIRST_BRIDGE = 26
FIRST_TUNNEL = 28
# The levels whose row is made a little easier because the level before it was hard or brought something new.
RELIEF = {h + 1 for h in HARD} | {FIRST_ICE, FIRST_VINES, FIRST_KISS, FIRST_TWO_TRACKS, FIRST_BRIDGE, FIRST_TUNNEL,
                                   min(RAIL), min(SCARAB), min(TIMED)}


def play_mode(n):
    return 1 if n in SCARAB else 2 if n in TIMED else 0


def game_mode(n):
    return 3 if n in BOSS else 1 if n in RAIL else 0
