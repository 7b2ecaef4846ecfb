"""The alarm clock under a private Xvfb: start it, find its windows, read them back."""
import os
import shutil
import struct
import subprocess
import time

import pytest

BUILD_DIR = os.environ.get("BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build"))
HELPER_DIR = os.environ.get("HELPER_DIR", os.path.join(BUILD_DIR, "tests/window"))
FONT_NAME = "Px437_DOS-V_re_JPN30.ttf"
TITLE = "Alarm clock set at 16:00:00; Press Alt+Enter to toggle Fullscreen/Windowed modes"
LIGHT_BLUE = (85, 85, 255)
BLACK = (0, 0, 0)
SCREEN = (1024, 768)


def wait_for(condition, timeout, step=0.05):
    """The condition's first true value, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)


class Display:
    def __init__(self, extra_args=()):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp", *extra_args],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, ALSOFT_DRIVERS="null")

    def run(self, *command, check=True):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, check=check).stdout

    def key(self, window, *keys):
        self.run("xdotool", "key", "--delay", "0", "--window", str(window), *keys)

    def find(self, title):
        found = subprocess.run(["xdotool", "search", "--name", "^%s$" % title.replace("+", "\\+").replace(".", "\\.")],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return int(found[0]) if found else None

    def title(self, window):
        out = self.run("xprop", "-id", str(window), "WM_NAME")
        return out.split("=", 1)[1].strip().strip('"') if "=" in out else None

    def geometry(self, window):
        info = self.run("xwininfo", "-id", str(window))
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def screenshot(self, window):
        """Width, height and the RGB bytes of the window's contents."""
        data = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True).stdout
        fields = data.split(maxsplit=4)
        assert fields[0] == b"P6" and fields[3] == b"255"
        return int(fields[1]), int(fields[2]), fields[4]

    def close(self):
        self.server.terminate()
        self.server.wait()


class Alarm:
    """A copy of the alarm clock in a folder of its own, with or without the font beside it."""

    def __init__(self, display, folder, with_font=True, fake_time=None):
        self.display = display
        executable = os.path.join(folder, "alarm")
        shutil.copy(os.path.join(BUILD_DIR, "alarm"), executable)
        if with_font:
            shutil.copy(os.path.join(BUILD_DIR, FONT_NAME), os.path.join(folder, FONT_NAME))
        command = [executable]
        if fake_time:
            command = ["faketime", "--exclude-monotonic", fake_time] + command
        self.process = subprocess.Popen(command, env=display.env, cwd="/", stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)

    def window(self, title=TITLE, timeout=20):
        window = wait_for(lambda: self.display.find(title), timeout)
        assert window, "no window titled %r" % title
        return window

    def running(self):
        return self.process.poll() is None

    def ended_within(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait()


@pytest.fixture
def display():
    display = Display()
    yield display
    display.close()


@pytest.fixture
def start_alarm(display, tmp_path):
    started = []

    def start(**options):
        folder = tmp_path / ("run%d" % len(started))
        folder.mkdir()
        alarm = Alarm(display, str(folder), **options)
        started.append(alarm)
        return alarm

    yield start
    for alarm in started:
        alarm.stop()


def glyph_cells(characters):
    """The cell width W and, for each character, its cell as the RGB bytes the clock
    should show: light blue where the glyph sets a pixel, black elsewhere."""
    out = os.path.join(HELPER_DIR, "cells_%d.bin" % os.getpid())
    subprocess.run([os.path.join(HELPER_DIR, "glyph_cells"), os.path.join(BUILD_DIR, FONT_NAME), characters, out],
                   check=True)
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
