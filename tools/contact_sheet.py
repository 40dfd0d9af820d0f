#!/usr/bin/env python3
"""Renders the look's contact sheets: captures of the game (fixed seed and frame time, software renderer, no display)
tiled with captions into docs/look/<sheet>.png; the full-size captures stay in BUILD_DIR/contact-sheet/.

Usage: tools/contact_sheet.py BUILD_DIR [SHEET...]   (BUILD_DIR holds the marblechain executable; needs python3-pil;
no SHEET: every sheet)
"""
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
    ("fit-level3", "Level 3: rail drawn, track clear of the panels", ["--level", "3", "--frames", "600"]),
    ("fit-level3-5x4", "Level 3 at 1280x1024: the whole track shows", ["--level", "3", "--frames", "600",
                                                                        "--window", "1280x1024"]),
    ("fit-level9", "Level 9: one chain passes under the bridge", ["--level", "9", "--frames", "900"]),
    ("fit-level12", "Level 12: the hole clear of the pause button", ["--level", "12", "--frames", "600"]),
    ("fit-level12-wide", "Level 12 at 2340x1080", ["--level", "12", "--frames", "600", "--window", "2340x1080"]),
    ("fit-level45", "Level 45 (layout 9, scarabs) at 2340x1080", ["--level", "45", "--frames", "900",
                                                                  "--window", "2340x1080"]),
    # The autoplayer closes the boss guide a first visit shows.
    ("fit-level60", "Level 60, the boss: track clear, rail drawn", ["--level", "60", "--frames", "900",
                                                                    "--autoplay"]),
    ("fit-tunnel", "A tunnel: a stone vault along the road (level 8)", ["--level", "8", "--frames", "900"]),
    ("fit-rail-5x4", "Level 7 at 1280x1024: rail under the loop", ["--level", "7", "--frames", "900",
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
SHEETS = {"contact-sheet": SHOTS, "field-sheet": FIELD_SHOTS, "text-sheet": TEXT_SHOTS,
          "tutorial-sheet": TUTORIAL_SHOTS}
TILE_W, TILE_H, CAPTION_H, COLUMNS = 640, 360, 34, 3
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


def render(binary, shots, shots_dir, target):
    rows = (len(shots) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * TILE_W, rows * (TILE_H + CAPTION_H)), (24, 20, 40))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 18)
    for k, (name, caption, args) in enumerate(shots):
        path = os.path.join(shots_dir, name + ".png")
        capture(binary, path, args)
        x, y = (k % COLUMNS) * TILE_W, (k // COLUMNS) * (TILE_H + CAPTION_H)
        # Other window shapes keep their proportions inside the tile.
        shot = Image.open(path).convert("RGB")
        scale = min(TILE_W / shot.width, TILE_H / shot.height)
        w, h = max(1, round(shot.width * scale)), max(1, round(shot.height * scale))
        sheet.paste(shot.resize((w, h), Image.LANCZOS), (x + (TILE_W - w) // 2, y + (TILE_H - h) // 2))
        draw.text((x + 10, y + TILE_H + 7), caption, font=font, fill=(255, 244, 214))
        print(f"{name}: {path}")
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
        render(binary, SHEETS[name], shots_dir, os.path.join(out_dir, name + ".png"))


if __name__ == "__main__":
    main()
