"""Ctrl+C ends a long run by the default handling, and what was written stays."""
import os
import signal
import time

import pytest

from korvu_run import read_file, started

PATTERN, CONVERTED = b"ab\xc3\xa4 \xe2\x80\x94\n", b"ab\x01 \xc4\n"
REPEATS = 8_000_000  # 64 MB: long enough to be interrupted mid-run


@pytest.mark.parametrize("how", ["signal", "terminal"])
def test_ctrl_c_ends_the_run_leaving_a_prefix_of_the_output(work, how):
    source = os.path.join(work, "long.txt")
    with open(source, "wb") as f:
        f.write(PATTERN * REPEATS)
    target = source + ".Korvu"
    with started([source], terminal=how == "terminal") as (process, master):
        deadline = time.monotonic() + 20
        while not (os.path.exists(target) and os.path.getsize(target) > 10_000):
            assert time.monotonic() < deadline and process.poll() is None
            time.sleep(0.01)
        if how == "terminal":
            os.write(master, b"\x03")  # the terminal's interrupt key
        else:
            process.send_signal(signal.SIGINT)
        status = process.wait(timeout=20)
    assert status == -signal.SIGINT
    output = read_file(target)
    full = CONVERTED * REPEATS
    assert 10_000 < len(output) < len(full)
    assert output == full[:len(output)]
