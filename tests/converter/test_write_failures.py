"""Writes that fail, at once or when the disk fills in the middle of a run: the same
boxes, with the steps that wrote the bytes, in the same order among the progress texts
as a run that writes each byte at once; and the bytes before the first failure kept."""
import functools
import os
import re
import signal
import time

import pytest

import korvu_model
from korvu_model import biased_bytes
from korvu_run import box, read_file, run, started, write_file

FAILED = "Path/File access error"
SMALL = "Aä — «жё» z\x00".encode()


def terminal_events(transcript):
    """The progress texts and the boxes on the terminal, in the order they came."""
    pattern = re.compile(rb"Done (\d+) %|Unhandled Error #(\d+)\r?\nLine: (\d+) \(in main module\)")
    return [("progress", int(m[1])) if m[1] else ("box", int(m[2]), int(m[3]))
            for m in pattern.finditer(transcript)]


def full_disk(folder, source):
    os.symlink("/dev/full", source + ".Korvu")
    return {}


def read_only_output(folder, source):
    write_file(source + ".Korvu", b"kept as it was")
    os.chmod(source + ".Korvu", 0o444)
    return {"as_nobody": True}


@pytest.mark.parametrize("refusal", [full_disk, read_only_output])
def test_each_failing_write_is_told_in_order_among_the_progress_texts(work, refusal):
    source = os.path.join(work, "in.txt")
    write_file(source, SMALL)
    options = refusal(work, source)
    writes = korvu_model.writes(SMALL)
    result = run([source], terminal=True, stdout="terminal", answers=["y"] * len(writes), **options)
    assert result.status == 0
    expected = [("box", 75, event[2]) if event[0] == "write" else event
                for event in korvu_model.events(SMALL)]
    assert terminal_events(result.terminal) == expected
    assert result.boxes == [box(75, step, FAILED) for _, step in writes]
    if refusal is read_only_output:
        assert read_file(source + ".Korvu") == b"kept as it was"


@functools.lru_cache(maxsize=None)
def long_input(kind):
    # Mixed bytes go a few at a time; long plain runs go in large pieces.
    data = biased_bytes(5, 700_001) if kind == "mixed" else b"plain text " * 63_637
    return data, korvu_model.writes(data)


@pytest.mark.parametrize("kind", ["mixed", "plain"])
@pytest.mark.parametrize("limit,answers", [
    (262_143, ["n"]), (262_144, ["n"]), (300_001, ["n"]), (300_001, ["y", "y", "n"])])
def test_disk_filling_in_the_middle_tells_the_first_failing_byte_and_keeps_those_before(work, kind, limit, answers):
    data, writes = long_input(kind)
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    result = run([source], terminal=True, answers=answers, file_size_limit=limit, timeout=60)
    assert result.status == 0
    assert result.boxes == [box(75, step, FAILED) for _, step in writes[limit:limit + len(answers)]]
    assert read_file(source + ".Korvu") == bytes(byte for byte, _ in writes[:limit])


@functools.lru_cache(maxsize=None)
def repeated_block():
    # Plain bytes end the block, so that no sequence runs from one copy into the next.
    block = biased_bytes(11, 1 << 20) + b"\n\n\n"
    return block, korvu_model.output(block)


@pytest.mark.parametrize("ending", [signal.SIGINT, signal.SIGTERM, signal.SIGHUP])
def test_ending_signal_in_the_middle_leaves_a_prefix_of_the_output(work, ending):
    block, block_output = repeated_block()
    copies = 150
    source = os.path.join(work, "in.txt")
    with open(source, "wb") as f:
        for _ in range(copies):
            f.write(block)
    output = source + ".Korvu"
    with started([source], stdout=os.path.join(work, "console")) as (process, _):
        deadline = time.monotonic() + 30
        while (not os.path.exists(output) or os.path.getsize(output) < 4 * len(block_output)) and time.monotonic() < deadline:
            time.sleep(0.005)
        process.send_signal(ending)
        assert process.wait(timeout=30) == -ending
    written = read_file(output)
    assert 0 < len(written) < copies * len(block_output), "the signal came outside the run"
    whole, part = divmod(len(written), len(block_output))
    assert written[:whole * len(block_output)] == block_output * whole
    assert written[whole * len(block_output):] == block_output[:part]
