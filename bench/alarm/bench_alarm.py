#!/usr/bin/python3
"""The alarm clock's start and its cost at 3 passes a second, beside xclock, in one
private Xvfb.

Usage: bench/alarm/bench_alarm.py [BUILD_DIR] [SECONDS]
Start: the alarm is started five times, at 0.1, 0.3, 0.5, 0.7 and 0.9 s into a second
of the wall clock, by first_frame_probe, which reads the window over one X connection
about every millisecond. The time from start to the first shown frame (the first
picture with more than one colour) is given in two parts: the wait for the wall
clock's next second that the start-up makes on purpose (from the start to that
second), and the rest (from that second to the frame), with the moment the window was
mapped. xclock, which does not wait, is started once the same way.
Steady state: for each program, over SECONDS (60 by default), the CPU share and the
wake-ups a second (context switches, from /proc/PID/task/*) of its own threads, one by
one and together (Mesa's llvmpipe rasterisers apart), and of the whole process, the
alarm's against its target of 0.25 % of a core; and the new pictures its window showed
per second (sampled with xwd ten times a second). The
alarm runs with an audio device open: OpenAL Soft's null backend, standing for a
desktop's sound server; it is measured once the device has rested, eleven seconds after
its last start.
Floor: present_floor, a window of the clock's size and display mode that only shows a
new picture once a second, is measured the same way, with and without multisampling:
no program that presents with that display mode can cost less.
"""
import hashlib
import math
import os
import pathlib
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from support.x_display import Display  # noqa: E402
from thread_costs import Costs, sample  # noqa: E402

BUILD_DIR = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build"))
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 60
DEVICE_REST_SECONDS = 11
PROBE = os.path.join(BUILD_DIR, "bench/alarm/first_frame_probe")
FLOOR = os.path.join(BUILD_DIR, "bench/alarm/present_floor")
START_FRACTIONS = (0.1, 0.3, 0.5, 0.7, 0.9)
WHOLE_PROCESS_TARGET = 0.25  # % of a core, Mesa's rasteriser included


class Launch:
    """One start of a program under first_frame_probe, with the probe's wall-clock times."""

    def __init__(self, env, fraction, command):
        self.probe = subprocess.Popen([PROBE, "%.3f" % fraction, *command], env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, text=True)
        self.times = {}
        for line in self.probe.stdout:
            key, *values = line.split()
            self.times[key] = values
            if key == "frame":
                break
        if "frame" not in self.times:
            self.end()
            raise RuntimeError("%s showed no frame: %r" % (command[0], self.times))
        self.pid = int(self.times["pid"][0])
        self.window = self.times["window"][0]
        self.started = float(self.times["started"][0])
        self.mapped = float(self.times["window"][1]) - self.started
        self.frame = float(self.times["frame"][0]) - self.started

    def end(self):
        if "pid" in self.times:
            os.kill(int(self.times["pid"][0]), signal.SIGKILL)
        self.probe.wait()
        self.probe.stdout.close()


class FloorLaunch:
    """present_floor in a window of the given size, once it has shown its first picture."""

    def __init__(self, env, size, *options):
        self.process = subprocess.Popen([FLOOR, *options, *map(str, size)], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline().split()
        if not line or line[0] != "window":
            self.end()
            raise RuntimeError("present_floor showed no picture")
        self.pid = self.process.pid
        self.window = line[1]

    def end(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()


def floor_costs(env, size):
    """The whole-process share of present_floor, with and without multisampling."""
    shares = []
    for options, label in (((), "with"), (("--no-multisample",), "without")):
        launch = FloorLaunch(env, size, *options)
        try:
            shares.append(steady_cost("present_floor %dx%d %s multisampling" % (*size, label), launch, env))
        finally:
            launch.end()
    return shares


def picture(env, window):
    """A digest of the window's pixels."""
    shot = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True).stdout
    height, bytes_per_line = int.from_bytes(shot[20:24], "big"), int.from_bytes(shot[48:52], "big")
    return hashlib.sha1(shot[len(shot) - height * bytes_per_line:]).hexdigest()


def steady_cost(label, launch, env):
    threads_before, clock_before = sample(launch.pid), time.monotonic()
    changes, last = 0, None
    while time.monotonic() - clock_before < SECONDS:
        digest = picture(env, launch.window)
        changes += last is not None and digest != last
        last = digest
        time.sleep(0.1)
    elapsed = time.monotonic() - clock_before
    costs = Costs(threads_before, sample(launch.pid), elapsed)
    for line in costs.lines(label):
        print(line)
    print("    new pictures %4.2f/s" % (changes / elapsed))
    return costs.whole()[0]


def alarm_start(env):
    """Starts the alarm at each fraction of a second; the last launch is left running."""
    print("alarm, start to first frame:")
    rests = []
    for fraction in START_FRACTIONS:
        launch = Launch(env, fraction, [os.path.join(BUILD_DIR, "alarm")])
        # The start-up sleeps until the next whole second of the wall clock.
        wait = math.ceil(launch.started) - launch.started
        rests.append(launch.frame - wait)
        print("  started %.3f s into a second: wait for the next second %.3f s, then window mapped "
              "after %.3f s, first frame after %.3f s (whole %.3f s)"
              % (launch.started % 1, wait, launch.mapped - wait, launch.frame - wait, launch.frame))
        if fraction != START_FRACTIONS[-1]:
            launch.end()
    print("  the rest after the wait: median %.3f s, min %.3f s, max %.3f s"
          % (statistics.median(rests), min(rests), max(rests)))
    return launch


def main():
    # A black root: a window not yet drawn must not show the root's pattern as a picture.
    display = Display(extra_args=("-br",))
    env = dict(display.env, ALSOFT_DRIVERS="null")
    try:
        launch = alarm_start(env)
        # At rest means after the audio device's rest, ten seconds after its opening.
        time.sleep(DEVICE_REST_SECONDS)
        alarm_share = steady_cost("alarm (3 passes a second)", launch, env)
        size = display.geometry(launch.window)[2:]
        launch.end()
        floor_share, plain_share = floor_costs(env, size)
        launch = Launch(env, 0.5, ["xclock", "-digital", "-update", "1"])
        print("xclock, start to first frame: window mapped after %.3f s, first frame after %.3f s"
              % (launch.mapped, launch.frame))
        xclock_share = steady_cost("xclock -digital -update 1", launch, env)
        launch.end()
        print("at rest, whole process: alarm %.3f %% of a core (target at most %.2f %%: %s), xclock %.3f %%"
              % (alarm_share, WHOLE_PROCESS_TARGET, "met" if alarm_share <= WHOLE_PROCESS_TARGET else "MISSED",
                 xclock_share))
        print("floor, a window of the clock's size and display mode showing a new picture once a second: "
              "%.3f %% (%.3f %% without multisampling)" % (floor_share, plain_share))
    finally:
        display.close()


if __name__ == "__main__":
    main()
