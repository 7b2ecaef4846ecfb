#!/usr/bin/python3
"""CPU share and memory of the alarm clock through a whole ringing run.

Starts build/alarm under a private Xvfb with the time of day faked to 15:59:58 (the
monotonic clock and all sleeps stay real), lets it ring through its 99 tunes and the
given seconds of final beeping, samples the process every second from /proc, then
ends it with Esc. Sound goes to OpenAL Soft's WAV writer (a temporary file), so the
mixing work is that of a real device.

    bench/alarm/sound_ringing.py [--build build] [--beeping 60] [--report 30]

Prints, per report interval, the CPU share of one core of the clock's own threads (all
but Mesa's llvmpipe rasterisers, OpenAL's mixer included) and of the whole process, and
the resident memory; then a summary per phase: waiting (3 passes a second), ringing (60
a second and the tunes), final beeping, with the own threads' wake-ups a second; and the
time from the first tune's start to the second's. The targets: the own threads at most
0.6 % of one core while ringing and beeping, memory flat, and 3.38 s (the 1,396 ms hold
and 119 passes at 60 a second) within 0.25 s between the first two tunes.
"""
import argparse
import os
import pathlib
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests"))
from support.alarm_process import Alarm  # noqa: E402
from support.alarm_tune import FIRST_FRAMES  # noqa: E402
from support.openal_capture import capture_env  # noqa: E402
from support.wave_capture import Capture  # noqa: E402
from support.x_display import Display  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from thread_costs import Costs, sample  # noqa: E402

# From the first ringing pass: 11,900 passes of a sixtieth and 99 tunes of about 1.4 s.
RINGING_SECONDS = 11900 / 60 + 99 * 1.40


def resident_kib(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def phase_of(elapsed, ring_start):
    if elapsed < ring_start:
        return "waiting"
    return "ringing" if elapsed < ring_start + RINGING_SECONDS else "beeping"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=str(pathlib.Path(__file__).resolve().parents[2] / "build"))
    parser.add_argument("--beeping", type=float, default=60, help="seconds of final beeping to measure")
    parser.add_argument("--report", type=float, default=30, help="seconds per printed line")
    args = parser.parse_args()

    os.environ["BUILD_DIR"] = args.build
    display = Display()
    folder = pathlib.Path(tempfile.mkdtemp(prefix="alarm-bench-"))
    alarm = Alarm(display, fake_time="2026-12-14 15:59:58", env=capture_env(folder, display.env))
    process = alarm.process
    started = time.monotonic()
    # The process waits for the next whole second (15:59:59); 16:00:01 comes two seconds on.
    ring_start = 3.0
    end = ring_start + RINGING_SECONDS + args.beeping
    samples = []
    try:
        last, last_time = sample(process.pid), time.monotonic()
        line, line_start = last, last_time
        print(f"{'seconds':>8} {'phase':>8} {'own %':>6} {'whole %':>7} {'rss KiB':>8}")
        while time.monotonic() - started < end:
            time.sleep(1)
            now, threads = time.monotonic(), sample(process.pid)
            costs = Costs(last, threads, now - last_time)
            samples.append((now - started, costs, resident_kib(process.pid)))
            last, last_time = threads, now
            if now - line_start >= args.report:
                reported = Costs(line, threads, now - line_start)
                print(f"{now - started:8.0f} {phase_of(now - started, ring_start):>8} {reported.own()[0]:6.2f} "
                      f"{reported.whole()[0]:7.2f} {samples[-1][2]:8d}", flush=True)
                line, line_start = threads, now
        display.key(alarm.window(), "Escape")
        status = alarm.ended_within(15)
    finally:
        alarm.stop()
        display.close()

    print(f"\nexit status {status}")
    for phase in ("waiting", "ringing", "beeping"):
        taken = [s for s in samples if phase_of(s[0], ring_start) == phase]
        if not taken:
            continue
        seconds = sum(s[1].seconds for s in taken)
        own = sum(s[1].own()[0] * s[1].seconds for s in taken) / seconds
        wakes = sum(s[1].own()[1] * s[1].seconds for s in taken) / seconds
        whole = sum(s[1].whole()[0] * s[1].seconds for s in taken) / seconds
        rss = [s[2] for s in taken]
        print(f"{phase:>8}: {len(taken):4d} s, own threads {own:5.2f} % of one core and {wakes:6.1f} wake-ups/s, "
              f"whole process {whole:5.2f} %, rss first {rss[0]} KiB, last {rss[-1]} KiB, max {max(rss)} KiB")
    capture = folder / "capture.wav"
    print(f"capture: {capture.stat().st_size / (44100 * 4):.0f} s of sound in {capture}")
    heard = Capture(capture)
    first = heard.onset()
    second = heard.onset(first + FIRST_FRAMES[1][1])
    # The 1,396 ms hold and then 119 passes at 60 a second.
    print(f"first tune to second: {(second - first) / 44100:.3f} s (target 3.38 s, within 0.25 s)")


if __name__ == "__main__":
    main()
