"""The alarm clock under a private Xvfb: start it, find its windows, read them back."""
import os
import pathlib
import struct
import subprocess
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from support.alarm_process import FONT_NAME, TITLE, Alarm, build_dir, close_window, program_copy  # noqa: E402
from support.fixtures import display  # noqa: E402,F401
from support.openal_capture import silent_env  # noqa: E402
from support.waiting import wait_for  # noqa: E402
from support.x_display import SCREEN, Display  # noqa: E402

BUILD_DIR = str(build_dir())
HELPER_DIR = os.path.join(BUILD_DIR, "tests/window")
LIGHT_BLUE = (85, 85, 255)
BLACK = (0, 0, 0)
# X's largest window side: a window of it has a picture of 4 GiB, past what the renderer,
# Xlib and libxcb count in one image.
LARGEST_WINDOW = 32767


def alarm_in(display, folder, with_font=True, fake_time=None, env=None, args=(), prepare_folder=None):
    """A copy of the alarm clock started in folder, silent, with extra environment and
    command-line arguments; prepare_folder(folder) runs before it starts."""
    program = program_copy(folder, with_font)
    if prepare_folder:
        prepare_folder(folder)
    return Alarm(display, program, fake_time=fake_time, env=dict(silent_env(display.env), **(env or {})),
                 args=args)


@pytest.fixture
def start_alarm(display, tmp_path):
    started = []

    def start(**options):
        folder = tmp_path / ("run%d" % len(started))
        folder.mkdir()
        alarm = alarm_in(display, str(folder), **options)
        started.append(alarm)
        return alarm

    yield start
    for alarm in started:
        alarm.stop()


def glyph_cells(characters, font=os.path.join(BUILD_DIR, FONT_NAME)):
    """The cell width W and, for each character, its cell as the RGB bytes the clock
    should show with this font file: light blue where the glyph sets a pixel, black
    elsewhere."""
    out = os.path.join(HELPER_DIR, "cells_%d.bin" % os.getpid())
    subprocess.run([os.path.join(HELPER_DIR, "glyph_cells"), font, characters, out], check=True)
    with open(out, "rb") as file:
        data = file.read()
    os.remove(out)
    width = struct.unpack("<I", data[:4])[0]
    size = width * 240
    cells = {}
    for i, c in enumerate(characters):
        bits = data[4 + i * size:4 + (i + 1) * size]
        cells[c] = b"".join(bytes(LIGHT_BLUE) if bit else bytes(BLACK) for bit in bits)
    return width, cells


def read_row(shot, cell_width, cells):
    """The ten characters the screenshot of the clock shows, "?" where a cell is no glyph."""
    width, height, pixels = shot
    text = ""
    for column in range(10):
        cell = b"".join(pixels[(y * width + column * cell_width) * 3:(y * width + (column + 1) * cell_width) * 3]
                        for y in range(240))
        match = [c for c, expected in cells.items() if expected == cell]
        text += match[0] if match else "?"
    return text


def colours(shot):
    _, _, pixels = shot
    return {pixels[i:i + 3] for i in range(0, len(pixels), 3)}
