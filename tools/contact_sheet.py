#!/usr/bin/env python3
"""Renders the look's contact sheet: captures of the game (fixed seed and frame time, software renderer, no display)
tiled with captions into docs/look/contact-sheet.png; the full-size captures stay in BUILD_DIR/contact-sheet/.

Usage: tools/contact_sheet.py BUILD_DIR   (BUILD_DIR holds the marblechain executable; needs python3-pil)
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
TILE_W, TILE_H, CAPTION_H, COLUMNS = 640, 360, 34, 3
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def capture(binary, out, args):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        language = [] if "--language" in args else ["--language", "english"]
        cmd = [binary, "--seed", "1", "--window", "1280x720", "--data-dir", data, "--screenshot", out] + language + args
        result = subprocess.run(cmd, env=env, capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(out):
            sys.exit(f"contact_sheet: {' '.join(cmd)} failed:\n{result.stderr}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.join(sys.argv[1], "marblechain")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = os.path.join(root, "docs", "look")
    shots_dir = os.path.join(sys.argv[1], "contact-sheet")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(shots_dir, exist_ok=True)
    rows = (len(SHOTS) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * TILE_W, rows * (TILE_H + CAPTION_H)), (24, 20, 40))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 18)
    for k, (name, caption, args) in enumerate(SHOTS):
        path = os.path.join(shots_dir, name + ".png")
        capture(binary, path, args)
        x, y = (k % COLUMNS) * TILE_W, (k // COLUMNS) * (TILE_H + CAPTION_H)
        sheet.paste(Image.open(path).convert("RGB").resize((TILE_W, TILE_H), Image.LANCZOS), (x, y))
        draw.text((x + 10, y + TILE_H + 7), caption, font=font, fill=(255, 244, 214))
        print(f"{name}: {path}")
    target = os.path.join(out_dir, "contact-sheet.png")
    sheet.save(target, optimize=True)
    print(f"contact sheet: {target}")


if __name__ == "__main__":
    main()
