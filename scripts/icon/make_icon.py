#!/usr/bin/python3
"""Makes the game's icon from its own title screen: the game draws the title (the car in
front of the peloton) with --screenshot, this crops the car, rounds the corners and writes
packaging/icons/peloton-<size>.png for the sizes the desktop looks for.

    scripts/icon/make_icon.py [path/to/peloton]    (default: build/peloton)

Needs Debian's python3-pil (hence /usr/bin/python3), and xvfb-run where there is no display."""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

SIZES = (16, 32, 48, 64, 128, 256)
# The car on the title screen, as fractions of the 9:16 window: left, top, side (of the width).
CROP = (0.148, 0.462, 0.53)


def screenshot(binary, folder):
    shot = os.path.join(folder, "title.png")
    command = [binary, "--screenshot", shot, "--frames", "60",
               "--data-dir", os.path.join(folder, "data")]
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return Image.open(shot).convert("RGBA")


def icon(title):
    width, height = title.size
    left, top, side = (int(CROP[0] * width), int(CROP[1] * height), int(CROP[2] * width))
    square = title.crop((left, top, left + side, top + side)).resize((1024, 1024), Image.LANCZOS)
    mask = Image.new("L", square.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, 1023, 1023), radius=180, fill=255)
    square.putalpha(mask)
    return square


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "peloton")
    out = os.path.join(root, "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="peloton-icon-")
    try:
        big = icon(screenshot(binary, folder))
    finally:
        shutil.rmtree(folder)
    for size in SIZES:
        path = os.path.join(out, "peloton-%d.png" % size)
        big.resize((size, size), Image.LANCZOS).save(path, optimize=True)
        print(path)


if __name__ == "__main__":
    main()
