"""An input of more than 4 GiB (sparse: zero bytes but for a few regions) shows its
whole size and converts completely; one of the largest size a file can have starts
converting as any other."""
import os
import shutil
import signal
import tempfile

import pytest

import korvu_model
from korvu_run import console, run, size_line, started
from support.waiting import wait_for

GiB = 1 << 30
SIZE = 4 * GiB + 1000
# Regions of text at offsets that matter: the start, below 2 GiB, a three-byte sequence
# across 4 GiB, and the end. Each ends with plain bytes, so it converts on its own.
REGIONS = [
    (0, "«Ёж — é…» ok".encode()),
    (2 * GiB - 5, "ü ж x".encode()),
    (4 * GiB - 2, "—ab".encode()),
    (SIZE - 12, "Ă ñ ё!".encode()),
]


def test_more_than_4_gib_shows_its_size_and_converts_completely(work):
    if shutil.disk_usage(work).free < SIZE + 2 * GiB:
        pytest.skip("not enough room for the 4 GiB output")
    source = os.path.join(work, "big.txt")
    with open(source, "wb") as f:
        f.truncate(SIZE)
        for offset, text in REGIONS:
            f.seek(offset)
            f.write(text)
    # No region takes up the first position of a percentage, so every one is shown.
    for k in range(1, 101):
        first = -(-k * SIZE // 100)
        assert not any(offset < first - 1 < offset + len(text) for offset, text in REGIONS)
    output = source + ".Korvu"
    try:
        result = run([source], timeout=240)
        assert result.status == 0
        assert result.stdout == console(SIZE, *range(0, 101))
        shrunk = 0
        with open(output, "rb") as f:
            for offset, text in REGIONS:
                converted = korvu_model.output(text)
                f.seek(offset - shrunk - 4 if offset >= 4 else 0)
                around = f.read(len(converted) + 8)
                before = min(offset, 4)
                assert around[:before] == bytes(before)
                assert around[before:before + len(converted)] == converted
                shrunk += len(text) - len(converted)
        assert os.path.getsize(output) == SIZE - shrunk
    finally:
        for name in (output, source):
            if os.path.exists(name):
                os.remove(name)


LARGEST = (1 << 63) - 1


def test_an_input_of_the_largest_size_a_file_can_have_converts_like_any_other():
    # tmpfs takes a sparse file of any size; the output's zero bytes stay in memory.
    folder = tempfile.mkdtemp(prefix="korvu-largest-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    try:
        source = os.path.join(folder, "largest.txt")
        try:
            with open(source, "wb") as f:
                f.truncate(LARGEST)
        except OSError:
            pytest.skip("no filesystem here takes a file of the largest size")
        output = source + ".Korvu"
        console_file = os.path.join(folder, "console")
        with started([source], stdout=console_file) as (process, _):
            # Its first passes, the first progress test among them, are done once bytes are out.
            bytes_out = lambda: os.path.exists(output) and os.path.getsize(output) > 0
            assert wait_for(lambda: process.poll() is not None or bytes_out(), timeout=60)
            assert process.poll() is None, process.stderr.read()
            process.send_signal(signal.SIGTERM)
            assert process.wait(timeout=30) == -signal.SIGTERM
            assert process.stderr.read() == b""
        with open(console_file, "rb") as f:
            assert f.read().startswith(size_line(LARGEST))
        with open(output, "rb") as f:
            assert set(f.read(1 << 20)) == {0}
    finally:
        shutil.rmtree(folder)
