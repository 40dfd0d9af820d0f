#!/usr/bin/env python3
"""Renders the look's contact sheets: captures of the game (fixed seed and frame time, software renderer, no display)
tiled with captions into docs/look/<sheet>.png; the full-size captures stay in BUILD_DIR/contact-sheet/.

Usage: tools/contact_sheet.py BUILD_DIR [SHEET...]   (BUILD_DIR holds the marblechain executable; needs python3-pil;
no SHEET: every sheet)
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

# (file, caption, marblechain arguments)
SHOTS = [
    ("start-sweep", "Level 1: the start sweep runs the track", ["--level", "1", "--frames", "45"]),
    ("in-play", "Level 1 in play", ["--level", "1", "--frames", "480"]),
    ("combo", "A combo: the gap closes over matching sides", ["--level", "1", "--stage", "combo", "--frames", "392"]),
    ("danger", "The danger glow at the hole's edge", ["--level", "1", "--stage", "danger", "--frames", "1500"]),
    ("two-chains", "Two chains crossing over a bridge (level 9)", ["--level", "9", "--frames", "900"]),
    ("bridge", "A bridge (level 7, cannon on a rail)", ["--level", "7", "--frames", "900"]),
    ("tunnel", "A tunnel (level 8)", ["--level", "8", "--frames", "900"]),
    ("specials", "Every special shot (staged)", ["--level", "1", "--stage", "specials", "--frames", "700"]),
    ("coverings", "Ice, vine (1-3 layers), kiss bug, guard, end, scarab",
     ["--level", "1", "--stage", "coverings", "--frames", "700"]),
    ("won-chinese", "A won level, in Chinese", ["--level", "1", "--stage", "won", "--frames", "600", "--language",
                                                "chinese"]),
    ("ui-kit", "The interface kit", ["--scene", "UiKit", "--frames", "30"]),
    ("ui-kit-chinese", "The interface kit, in Chinese", ["--scene", "UiKit", "--frames", "30", "--language",
                                                          "chinese"]),
]
# The field clear of the interface at three window shapes, crossings over a bridge, a tunnel, a rail, and the title
# menu and the lobby a second apart.
FIELD_SHOTS = [
    ("fit-level31", "Level 31: rail drawn, track clear of the panels", ["--level", "31", "--frames", "600"]),
    ("fit-level31-5x4", "Level 31 at 1280x1024: the whole track shows", ["--level", "31", "--frames", "600",
                                                                          "--window", "1280x1024"]),
    ("fit-level30", "Level 30: one chain passes under the bridge", ["--level", "30", "--frames", "900"]),
    ("fit-level12", "Level 12: the hole clear of the pause button", ["--level", "12", "--frames", "600"]),
    ("fit-level12-wide", "Level 12 at 2340x1080", ["--level", "12", "--frames", "600", "--window", "2340x1080"]),
    ("fit-level52", "Level 52 (the crossing mirrored) at 2340x1080", ["--level", "52", "--frames", "900",
                                                                      "--window", "2340x1080"]),
    # The autoplayer closes the boss guide a first visit shows.
    ("fit-level60", "Level 60, the boss: track clear, rail drawn", ["--level", "60", "--frames", "900",
                                                                    "--autoplay"]),
    ("fit-tunnel", "A tunnel: a stone vault along the road (level 28)", ["--level", "28", "--frames", "900"]),
    ("fit-rail-5x4", "Level 38 at 1280x1024: rail under the wave", ["--level", "38", "--frames", "900",
                                                                     "--window", "1280x1024"]),
    ("idle-menu-a", "Title menu at 2.0 s", ["--scene", "Menu", "--frames", "120"]),
    ("idle-menu-b", "... and at 3.0 s: marbles, sweep, button moved", ["--scene", "Menu", "--frames", "180"]),
    ("idle-lobby-a", "Lobby at 2.0 s", ["--scene", "Level", "--frames", "120"]),
    ("idle-lobby-b", "... and at 3.0 s: clouds, cards, twinkles moved", ["--scene", "Level", "--frames", "180"]),
]
# Texts that fit: the shop, the level information screen, the settings and both result panels in Russian, German
# and French.
TEXT_SCREENS = [
    ("shop", "the shop", ["--scene", "Level", "--panel", "shopfull", "--frames", "100"]),
    # Second starts: the one-off offers of the first have been seen.
    ("info", "level information", ["--scene", "LevelInfor", "--frames", "180", "--again"]),
    ("settings", "settings", ["--scene", "Setting", "--frames", "60", "--again"]),
    ("won", "level won", ["--level", "1", "--stage", "won", "--frames", "600"]),
    ("lost", "level lost", ["--level", "1", "--stage", "lost", "--frames", "600"]),
]
TEXT_SHOTS = [(f"text-{name}-{lang}", f"{lang.capitalize()}: {caption}", args + ["--language", lang])
              for lang in ("russian", "german", "french") for name, caption, args in TEXT_SCREENS]
# The tutorial's lessons (each offered as a panel "lesson_N" by its overlay, debug builds): the two on the cannon over
# level 1 and the three prop lessons on the level information screen, in English, Chinese and Russian.
TUTORIAL_LESSONS = [
    ("lesson1", "lesson 1: aim and fire", ["--level", "1", "--panel", "lesson_1", "--frames", "520"]),
    ("lesson2", "lesson 2: swap the marble", ["--level", "1", "--panel", "lesson_2", "--frames", "360"]),
    ("prop1", "prop lesson 1 (step 4)", ["--scene", "LevelInfor", "--panel", "lesson_4", "--frames", "520"]),
    ("prop2", "prop lesson 2 (step 5)", ["--scene", "LevelInfor", "--panel", "lesson_5", "--frames", "520"]),
    ("prop3", "prop lesson 3 (step 6)", ["--scene", "LevelInfor", "--panel", "lesson_6", "--frames", "520"]),
]
TUTORIAL_SHOTS = [(f"tutorial-{name}-{lang}", f"{lang.capitalize()}: {caption}", args + ["--language", lang])
                  for lang in ("english", "chinese", "russian") for name, caption, args in TUTORIAL_LESSONS]
# Every level of chapters 1 and 2 a few seconds in, the chain rolling onto its layout: small tiles, few colours, so
# the sheet of eighty stays small.
# A level whose first visit opens a guide (scarabs, the clock, a boss) is captured on its second visit.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_schedule  # noqa: E402

LAYOUT_SHOTS = [(f"layout-{n}", f"{n}", ["--level", str(n), "--frames", "240"] +
                 (["--again"] if n in level_schedule.SCARAB | level_schedule.TIMED | level_schedule.BOSS else []))
                for n in range(1, 81)]
SHEETS = {"contact-sheet": SHOTS, "field-sheet": FIELD_SHOTS, "text-sheet": TEXT_SHOTS,
          "tutorial-sheet": TUTORIAL_SHOTS, "layouts-sheet": LAYOUT_SHOTS}
TILE_W, TILE_H, CAPTION_H, COLUMNS = 640, 360, 34, 3
# Tile size, caption height, columns and colours of a sheet that differs from the above.
SMALL = {"layouts-sheet": (256, 144, 22, 8, 48)}
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def capture(binary, out, args):
    # "--again" (the script's, not the game's): run twice in one data folder and keep the second capture.
    runs = 2 if "--again" in args else 1
    args = [a for a in args if a != "--again"]
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        language = [] if "--language" in args else ["--language", "english"]
        window = [] if "--window" in args else ["--window", "1280x720"]
        cmd = [binary, "--seed", "1", "--data-dir", data, "--screenshot", out] + window + language + args
        # An autoplayed capture stops with its level unfinished (status 3).
        done = (0, 3) if "--autoplay" in args else (0,)
        for _ in range(runs):
            result = subprocess.run(cmd, env=env, capture_output=True, text=True)
            if result.returncode not in done or not os.path.exists(out):
                sys.exit(f"contact_sheet: {' '.join(cmd)} failed:\n{result.stderr}")


def render(binary, shots, shots_dir, target, small=None):
    tile_w, tile_h, caption_h, columns, colours = small or (TILE_W, TILE_H, CAPTION_H, COLUMNS, 0)
    rows = (len(shots) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * tile_w, rows * (tile_h + caption_h)), (24, 20, 40))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 18 if not small else 14)
    # The captures run a few at a time (each is a process of its own); the sheet is laid out in order after them.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(lambda shot: capture(binary, os.path.join(shots_dir, shot[0] + ".png"), shot[2]), shots))
    for k, (name, caption, args) in enumerate(shots):
        path = os.path.join(shots_dir, name + ".png")
        x, y = (k % columns) * tile_w, (k // columns) * (tile_h + caption_h)
        # Other window shapes keep their proportions inside the tile.
        shot = Image.open(path).convert("RGB")
        scale = min(tile_w / shot.width, tile_h / shot.height)
        w, h = max(1, round(shot.width * scale)), max(1, round(shot.height * scale))
        sheet.paste(shot.resize((w, h), Image.LANCZOS), (x + (tile_w - w) // 2, y + (tile_h - h) // 2))
        draw.text((x + 10 if not small else x + 4, y + tile_h + (7 if not small else 3)), caption, font=font,
                  fill=(255, 244, 214))
        print(f"{name}: {path}")
    if colours:
        sheet = sheet.quantize(colours, dither=Image.Dither.NONE)
    sheet.save(target, optimize=True)
    print(f"contact sheet: {target}")


def main():
    if len(sys.argv) < 2 or any(name not in SHEETS for name in sys.argv[2:]):
        sys.exit(__doc__ + "sheets: " + ", ".join(SHEETS))
    binary = os.path.join(sys.argv[1], "marblechain")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "docs", "look")
    shots_dir = os.path.join(sys.argv[1], "contact-sheet")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(shots_dir, exist_ok=True)
    for name in sys.argv[2:] or list(SHEETS):
        render(binary, SHEETS[name], shots_dir, os.path.join(out_dir, name + ".png"), SMALL.get(name))


if __name__ == "__main__":
    main()
