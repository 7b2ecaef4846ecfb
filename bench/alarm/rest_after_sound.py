#!/usr/bin/python3
"""What the alarm clock costs in the silence after a tune, before and after its audio
device rests.

    bench/alarm/rest_after_sound.py [--build build] [--seconds 10]

Starts build/alarm under a private Xvfb with the time of day faked to 15:59:35 and its
sound on OpenAL Soft's null output (a device that can rest, standing for a desktop's
sound server), with the OpenAL probe of tests/support preloaded to note when the device
is paused and resumed. Once the first tune reaches the device it presses Pause, so that
no tune follows, and measures each thread's CPU share and wake-ups a second over two
stretches: from two seconds after the tune's start (it lasts 1.76 s) to the device's
rest, and then SECONDS after the rest. Prints the time from the tune's start to the rest
and the pause and resume calls. Targets: the rest about 11.8 s after the tune's start
(ten seconds after its last block), the platform loop silent in both stretches (a wake-up
or two), and no mixer thread once the device rests.
"""
import argparse
import os
import pathlib
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
from support.alarm_process import Alarm  # noqa: E402
from support.openal_probe import DeviceProbe  # noqa: E402
from support.x_display import Display  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from thread_costs import Costs, sample  # noqa: E402

TUNE_SECONDS = 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=str(pathlib.Path(__file__).resolve().parents[2] / "build"))
    parser.add_argument("--seconds", type=float, default=10, help="seconds to measure after the rest")
    args = parser.parse_args()

    os.environ["BUILD_DIR"] = args.build
    display = Display()
    probe = DeviceProbe(pathlib.Path(tempfile.mkdtemp(prefix="alarm-rest-")))
    alarm = Alarm(display, fake_time="2026-12-14 15:59:35", env=probe.env(display.env))
    try:
        window = alarm.window()
        tune = probe.wait_for_call("resume", 1, 90)
        if not tune:
            sys.exit("the first tune never reached the device: %s" % probe.calls())
        display.key(window, "Pause")
        time.sleep(TUNE_SECONDS)
        before, before_time = sample(alarm.process.pid), time.monotonic()
        # The mixer's thread ends with the rest: the stretch ends at the last sample before it.
        last, last_time = before, before_time
        while not probe.wait_for_call("pause", 2, 0.5):
            if time.monotonic() - before_time > 60:
                sys.exit("the device did not rest within a minute: %s" % probe.calls())
            last, last_time = sample(alarm.process.pid), time.monotonic()
        rested = probe.wait_for_call("pause", 2, 0)
        for line in Costs(before, last, last_time - before_time).lines("tune's end to the rest"):
            print(line)
        at_rest, rest_time = sample(alarm.process.pid), time.monotonic()
        time.sleep(args.seconds)
        for line in Costs(at_rest, sample(alarm.process.pid), time.monotonic() - rest_time).lines("after the rest"):
            print(line)
        print(f"device rested {(rested - tune) / 1000:.3f} s after the tune's start (target about 11.8 s)")
        print("device calls:", " ".join(call for call, _ in probe.calls()))
        display.key(window, "space", "Escape")
        alarm.ended_within(15)
    finally:
        alarm.stop()
        display.close()


if __name__ == "__main__":
    main()
