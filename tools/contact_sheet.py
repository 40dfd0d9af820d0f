#!/usr/bin/env python3
"""Renders the look's contact sheet: captures of the game (fixed seed and frame time, software renderer, no display)
tiled with captions into docs/look/contact-sheet.png; the full-size captures stay in BUILD_DIR/contact-sheet/.

Usage: tools/contact_sheet.py BUILD_DIR [fit]   (BUILD_DIR holds the marblechain executable; needs python3-pil)
With "fit": the fit sheet instead, docs/look/fit-sheet.png: the shop, the level information screen, the settings and
both result panels in Russian, German and French.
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
    ("two-chains", "Two chains crossing (level 9)", ["--level", "9", "--frames", "900"]),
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
FIT_SCREENS = [
    ("shop", "the shop", ["--scene", "Level", "--panel", "shopfull", "--frames", "100"]),
    # The second start: the one-off free-prop offer of the first has been seen.
    ("info", "level information", ["--scene", "LevelInfor", "--frames", "180", "--again"]),
    ("settings", "settings", ["--scene", "Setting", "--frames", "60", "--again"]),
    ("won", "level won", ["--level", "1", "--stage", "won", "--frames", "600"]),
    ("lost", "level lost", ["--level", "1", "--stage", "lost", "--frames", "600"]),
]
FIT_SHOTS = [(f"fit-{name}-{lang}", f"{lang.capitalize()}: {caption}", args + ["--language", lang])
             for lang in ("russian", "german", "french") for name, caption, args in FIT_SCREENS]
TILE_W, TILE_H, CAPTION_H, COLUMNS = 640, 360, 34, 3
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def capture(binary, out, args):
    # "--again" (ours, not the game's): run twice in the same data folder and keep the second capture.
    runs = 2 if "--again" in args else 1
    args = [a for a in args if a != "--again"]
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        language = [] if "--language" in args else ["--language", "english"]
        cmd = [binary, "--seed", "1", "--window", "1280x720", "--data-dir", data, "--screenshot", out] + language + args
        for _ in range(runs):
            result = subprocess.run(cmd, env=env, capture_output=True, text=True)
            if result.returncode != 0 or not os.path.exists(out):
                sys.exit(f"contact_sheet: {' '.join(cmd)} failed:\n{result.stderr}")


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "fit"):
        sys.exit(__doc__)
    fit = len(sys.argv) == 3
    shots = FIT_SHOTS if fit else SHOTS
    binary = os.path.join(sys.argv[1], "marblechain")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "docs", "look")
    shots_dir = os.path.join(sys.argv[1], "contact-sheet")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(shots_dir, exist_ok=True)
    columns = len(FIT_SCREENS) if fit else COLUMNS
    tile_w, tile_h = (TILE_W * 2 // 3, TILE_H * 2 // 3) if fit else (TILE_W, TILE_H)
    rows = (len(shots) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * tile_w, rows * (tile_h + CAPTION_H)), (24, 20, 40))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 15 if fit else 18)
    for k, (name, caption, args) in enumerate(shots):
        path = os.path.join(shots_dir, name + ".png")
        capture(binary, path, args)
        x, y = (k % columns) * tile_w, (k // columns) * (tile_h + CAPTION_H)
        sheet.paste(Image.open(path).convert("RGB").resize((tile_w, tile_h), Image.LANCZOS), (x, y))
        draw.text((x + 10, y + tile_h + 7), caption, font=font, fill=(255, 244, 214))
        print(f"{name}: {path}")
    target = os.path.join(out_dir, "fit-sheet.png" if fit else "contact-sheet.png")
    sheet.save(target, optimize=True)
    print(f"contact sheet: {target}")


if __name__ == "__main__":
    main()
