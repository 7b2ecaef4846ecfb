"""Ctrl+C ends a long run by the default handling, and what was written stays."""
import os
import signal
import time

import pytest

from korvu_run import start

PATTERN, CONVERTED = b"ab\xc3\xa4 \xe2\x80\x94\n", b"ab\x01 \xc4\n"
REPEATS = 500_000  # 4 MB: seconds of work at one byte per system call


@pytest.mark.parametrize("how", ["signal", "terminal"])
def test_ctrl_c_ends_the_run_leaving_a_prefix_of_the_output(work, how):
    source = os.path.join(work, "long.txt")
    with open(source, "wb") as f:
        f.write(PATTERN * REPEATS)
    target = source + ".Korvu"
    process, master = start([source], terminal=how == "terminal")
    try:
        deadline = time.monotonic() + 20
        while not (os.path.exists(target) and os.path.getsize(target) > 10_000):
            assert time.monotonic() < deadline and process.poll() is None
            time.sleep(0.01)
        if how == "terminal":
            os.write(master, b"\x03")  # the terminal's interrupt key
        else:
            process.send_signal(signal.SIGINT)
        status = process.wait(timeout=20)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        if master is not None:
            os.close(master)
        process.stdout.close()
        process.stderr.close()
    assert status == -signal.SIGINT
    with open(target, "rb") as f:
        output = f.read()
    full = CONVERTED * REPEATS
    assert 10_000 < len(output) < len(full)
    assert output == full[:len(output)]
