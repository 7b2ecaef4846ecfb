#!/usr/bin/python3
"""Peak memory of the alarm clock with fonts a hostile user could give it.

    bench/alarm/font_memory.py [--build build] [--seconds 5]

Each font is made from the placed face (tests/support/crafted_fonts.py) and put beside a
copy of build/alarm under a private Xvfb. The clock runs for the given seconds after its
window (or the 258 box) appears; fonts it accepts are also switched to full screen and
back. Prints the process's peak resident memory (VmHWM) for each and what it showed.
The target: at most 256 MiB for every font, the largest one accepted (ten cells of 819
pixels: a frame of 8190 x 240) among them.
"""
import argparse
import os
import pathlib
import shutil
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
from support.alarm_process import FONT_NAME, TITLE, Alarm  # noqa: E402
from support.crafted_fonts import cut_short, units_per_em, with_metrics  # noqa: E402
from support.openal_capture import silent_env  # noqa: E402
from support.waiting import wait_for  # noqa: E402
from support.x_display import Display  # noqa: E402

BOX = "Unhandled Error #258 - alarm"
TARGET_KIB = 256 * 1024


def cells_of(pixels):
    return lambda face: with_metrics(face, advance=pixels * units_per_em(face) // 240)


FONTS = {
    "the placed face": lambda face: face,
    "ten cells of 819 pixels (accepted)": cells_of(819),
    "ten cells of 830 pixels (refused)": cells_of(830),
    "16 units per em, advances of 65,535": lambda face: with_metrics(face, units_per_em=16, advance=65535),
    "16 units per em, narrow advances": lambda face: with_metrics(face, units_per_em=16, advance=1),
    "the first half of the file": lambda face: cut_short(face, len(face) // 2),
}


def peak_kib(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def measure(build, display, face, make, seconds):
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(build / "alarm", folder)
        pathlib.Path(folder, FONT_NAME).write_bytes(make(face))
        alarm = Alarm(display, pathlib.Path(folder, "alarm"), env=silent_env(display.env))
        try:
            shown = wait_for(lambda: (display.find(TITLE) and "clock") or (display.find(BOX) and "258 box"), 30)
            if shown == "clock":
                window = display.find(TITLE)
                for _ in range(2):
                    display.key(window, "alt+Return")
                    time.sleep(seconds / 2)
            else:
                time.sleep(seconds)
            return shown or "nothing", peak_kib(alarm.process.pid)
        finally:
            alarm.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--seconds", type=float, default=5)
    options = parser.parse_args()
    build = pathlib.Path(options.build).resolve()
    face = (build / FONT_NAME).read_bytes()
    display = Display()
    worst = 0
    try:
        for name, make in FONTS.items():
            shown, peak = measure(build, display, face, make, options.seconds)
            worst = max(worst, peak)
            print(f"{name:40s} {shown:8s} peak {peak / 1024:7.1f} MiB")
    finally:
        display.close()
    print(f"largest peak {worst / 1024:.1f} MiB: target at most {TARGET_KIB / 1024:.0f} MiB "
          + ("met" if worst <= TARGET_KIB else "MISSED"))
    return 0 if worst <= TARGET_KIB else 1


if __name__ == "__main__":
    sys.exit(main())
