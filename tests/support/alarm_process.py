"""The real alarm clock on a private display: start it, find its windows, end it."""
import os
import pathlib
import shutil
import subprocess

from support.build_dir import build_dir
from support.waiting import wait_for

FONT_NAME = "Px437_DOS-V_re_JPN30.ttf"
TITLE = "Alarm clock set at 16:00:00; Press Alt+Enter to toggle Fullscreen/Windowed modes"


def faked_time_env(start):
    """libfaketime preloaded into the program itself (the faketime wrapper would stand
    between us and it): the time of day starts at start and runs on; the monotonic
    clock and the sleeps stay real."""
    return {"LD_PRELOAD": "/usr/$LIB/faketime/libfaketime.so.1", "FAKETIME": "@" + start,
            "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


def program_copy(folder, with_font=True):
    """A copy of the alarm clock in a folder of its own, with or without the font beside it."""
    executable = os.path.join(folder, "alarm")
    shutil.copy(build_dir() / "alarm", executable)
    if with_font:
        shutil.copy(build_dir() / FONT_NAME, os.path.join(folder, FONT_NAME))
    return executable


def close_window(display, window, destroy=False):
    """Asks the window to close as a window manager would; with destroy, destroys it as
    any other client may."""
    subprocess.run([str(build_dir() / "tests/window/close_window"), *(["--destroy"] if destroy else []), str(window)],
                   env=display.env, check=True)


class Alarm:
    """The alarm clock running on display; env is the program's whole environment
    (display.env by default); args follow the program's name on its command line."""

    def __init__(self, display, program=None, fake_time=None, env=None, cwd="/", args=()):
        self.display = display
        env = dict(display.env if env is None else env, DISPLAY=display.name)
        if fake_time:
            faked = faked_time_env(fake_time)
            # Beside a library that the caller preloads already.
            faked["LD_PRELOAD"] = " ".join(filter(None, (env.get("LD_PRELOAD"), faked["LD_PRELOAD"])))
            env.update(faked)
        self.process = subprocess.Popen([str(program or build_dir() / "alarm"), *args], env=env, cwd=cwd,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def window(self, title=TITLE, timeout=20):
        """The window of this title, once it exists; an end of the program fails at once."""
        window = wait_for(lambda: self.display.find(title) or not self.running(), timeout)
        if not self.running():
            _, err = self.process.communicate()
            raise AssertionError("the program ended with status %d before a window titled %r: %s"
                                 % (self.process.returncode, title, err[-2000:]))
        assert window, "no window titled %r" % title
        return window

    def placed_window(self, x=0, y=0):
        """The clock window, moved to where the screen shows all of it (no window manager
        places it here)."""
        window = self.window()
        self.display.run("xdotool", "windowmove", str(window), str(x), str(y))
        assert wait_for(lambda: self.display.geometry(window)[:2] == (x, y), 5)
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
        for pipe in (self.process.stdout, self.process.stderr):
            pipe.close()
        # libfaketime names its shared clock after the process and removes it only at a
        # normal exit; a killed clock or one that ends with _exit leaves it in /dev/shm.
        for name in ("faketime_shm_%d", "sem.faketime_sem_%d"):
            pathlib.Path("/dev/shm", name % self.process.pid).unlink(missing_ok=True)
