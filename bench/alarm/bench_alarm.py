#!/usr/bin/python3
"""The alarm clock's cost at 3 passes a second, beside xclock, in one private Xvfb.

Usage: bench/alarm/bench_alarm.py [BUILD_DIR] [SECONDS]
For each program: the whole process's CPU share (from /proc/PID/stat), the new
pictures its window showed per second (sampled with xwd ten times a second), and
the time from start to the first picture with something on it.
"""
import hashlib
import os
import subprocess
import sys
import time

BUILD_DIR = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../build"))
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 60
TICKS = os.sysconf("SC_CLK_TCK")


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(read_end, 16)
    os.close(read_end)
    return server, dict(os.environ, DISPLAY=":" + number.decode().strip(), ALSOFT_DRIVERS="null")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime and stime


def find_window(env, name, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", name], env=env, capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.01)
    raise RuntimeError("no window named %r" % name)


def picture(env, window):
    """A digest of the window's pixels, and whether they hold more than one colour."""
    shot = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True).stdout
    height, bytes_per_line = int.from_bytes(shot[20:24], "big"), int.from_bytes(shot[48:52], "big")
    pixels = shot[len(shot) - height * bytes_per_line:]
    drawn = len({pixels[i:i + 3] for i in range(0, len(pixels), 4)}) > 1
    return hashlib.sha1(pixels).hexdigest(), drawn


def measure(label, command, window_name, env):
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = find_window(env, window_name)
    first_picture = None
    while first_picture is None and time.monotonic() - started < 20:
        if picture(env, window)[1]:
            first_picture = time.monotonic() - started
    cpu_before, clock_before = cpu_seconds(process.pid), time.monotonic()
    changes, last = 0, None
    while time.monotonic() - clock_before < SECONDS:
        digest, _ = picture(env, window)
        changes += last is not None and digest != last
        last = digest
        time.sleep(0.1)
    elapsed = time.monotonic() - clock_before
    share = (cpu_seconds(process.pid) - cpu_before) / elapsed
    process.kill()
    process.wait()
    print("%-28s CPU %5.2f %% of one core   new pictures %4.2f/s   start to first picture %s" %
          (label, 100 * share, changes / elapsed, "%.2f s" % first_picture if first_picture else "not seen"))


def main():
    server, env = start_display()
    try:
        measure("alarm (3 passes a second)", [os.path.join(BUILD_DIR, "alarm")], "^(Untitled|Alarm clock set at)", env)
        measure("xclock -digital -update 1", ["xclock", "-digital", "-update", "1"], "xclock", env)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
