"""Ctrl+C and the other ending signals end a run by their default handling, and what
was converted stays."""
import os
import signal

import pytest

import korvu_model
from korvu_run import finish, read_file, read_offset, start, started, wait_until_blocked_in, write_file
from support.read_shim import holding_a_read

PATTERN, CONVERTED = b"ab\xc3\xa4 \xe2\x80\x94\n", b"ab\x01 \xc4\n"
REPEATS = 1 << 20  # 8 MiB, whose second half is read only once the test lets it go
HELD_AT = len(PATTERN) * REPEATS // 2


@pytest.mark.parametrize("how", ["signal", "terminal"])
def test_ctrl_c_ends_the_run_leaving_a_prefix_of_the_output(work, how):
    source = os.path.join(work, "long.txt")
    write_file(source, PATTERN * REPEATS)
    target = source + ".Korvu"
    # The run is interrupted while it waits for the second half: mid-run on any machine.
    with holding_a_read(work, at=HELD_AT, name="long.txt") as gate, \
            started([source], terminal=how == "terminal", env=gate.env) as (process, master):
        gate.wait_until_held(process)
        read_so_far = read_offset(process, source)
        if how == "terminal":
            os.write(master, b"\x03")  # the terminal's interrupt key
        else:
            process.send_signal(signal.SIGINT)
        status = process.wait(timeout=60)
    assert status == -signal.SIGINT
    output = read_file(target)
    full = CONVERTED * REPEATS
    assert read_so_far < len(PATTERN * REPEATS)
    assert output == full[:len(output)]
    # Every whole pattern read was converted and is in the output.
    assert len(output) >= len(CONVERTED) * (read_so_far // len(PATTERN))


ENDING_SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGABRT, signal.SIGUSR1,
                  signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU, signal.SIGRTMIN]


@pytest.mark.parametrize("ending", ENDING_SIGNALS, ids=lambda s: s.name)
def test_every_ending_signal_puts_what_was_converted_into_the_output(work, ending):
    # Mixed bytes, then zero bytes up to a size whose first whole percentage lies beyond
    # the held read: nothing is shown, so nothing goes out before the write buffer fills.
    head = korvu_model.biased_bytes(3, 1 << 20)
    source = os.path.join(work, "in.txt")
    write_file(source, head)
    os.truncate(source, 64 << 20)
    with holding_a_read(work) as gate, started([source], stdout=os.path.join(work, "console"),
                                               env=gate.env) as (process, _):
        gate.wait_until_held(process)
        read_so_far = read_offset(process, source)
        process.send_signal(ending)
        assert process.wait(timeout=30) == -ending
    written = read_file(source + ".Korvu")
    assert read_so_far < len(head)
    assert written == korvu_model.output(head)[:len(written)]
    # Every pass that had its bytes ran; at most a sequence that wants the next ones waits.
    assert len(written) >= len(korvu_model.output(head[:read_so_far - 2]))


@pytest.mark.parametrize("ending", [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, "terminal closed"],
                         ids=lambda e: getattr(e, "name", e))
def test_one_signal_ends_a_run_whose_output_blocks(work, ending):
    data = korvu_model.biased_bytes(4, 1 << 20)
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    os.mkfifo(source + ".Korvu")
    # A reader that reads nothing: the pipe keeps what the program put in, and then blocks it.
    reader = os.open(source + ".Korvu", os.O_RDONLY | os.O_NONBLOCK)
    try:
        process, master = start([source], terminal=True, stdout=os.path.join(work, "console"))
        try:
            wait_until_blocked_in(process, "pipe_write")
            if ending == "terminal closed":
                os.close(master)
                master = None
            else:
                process.send_signal(ending)
            status = process.wait(timeout=60)
        finally:
            finish(process, master)
        assert status == -(signal.SIGHUP if ending == "terminal closed" else ending)
        kept = os.read(reader, 1 << 20)
    finally:
        os.close(reader)
    assert 0 < len(kept) < len(korvu_model.output(data))
    assert kept == korvu_model.output(data)[:len(kept)]


def test_ctrl_c_ends_a_run_whose_output_pipe_waits_for_a_reader(work):
    source = os.path.join(work, "in.txt")
    write_file(source, PATTERN)
    os.mkfifo(source + ".Korvu")
    with started([source], terminal=True) as (process, master):
        wait_until_blocked_in(process, "wait_for_partner")
        os.write(master, b"\x03")  # the terminal's interrupt key
        assert process.wait(timeout=30) == -signal.SIGINT
    # No writer is left behind: a reader gets the end of the pipe at once.
    reader = os.open(source + ".Korvu", os.O_RDONLY | os.O_NONBLOCK)
    try:
        assert os.read(reader, 100) == b""
    finally:
        os.close(reader)
