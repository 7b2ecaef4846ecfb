"""The input and output files: names, creation, replacement, an input that changes."""
import os
import re

import pytest

import korvu_model
from korvu_run import (console, convert, program_in, read_file, read_offset, run, started, wait_until_blocked_in,
                       write_file)
from support.read_shim import holding_a_read


def test_missing_input_is_created_empty_and_converted_as_empty(work):
    source = os.path.join(work, "absent.txt")
    result = run([source])
    assert result.stdout == console(0, 0)
    assert read_file(source) == b""
    assert read_file(source + ".Korvu") == b""


def test_longer_earlier_output_holds_exactly_the_new_bytes(work):
    write_file(os.path.join(work, "in.txt.Korvu"), b"an earlier, much longer output" * 10)
    _, output = convert(work, b"new \xc3\xa4")
    assert output == b"new \x01"


def test_input_is_left_as_it_was(work):
    data = b"Gr\xc3\xbc\xc3\x9fe \xe2\x80\x9e"
    convert(work, data)
    assert read_file(os.path.join(work, "in.txt")) == data


NAMES = [
    # arguments after the folder, the file name they make
    (["two", "words.txt"], "two words.txt"),
    (["x", "y", "z"], "x y z"),
    (["quoted  blanks.txt"], "quoted  blanks.txt"),  # one quoted argument keeps its blanks
    (["trailing", ""], "trailing "),
    (["dot."], "dot."),
    (["in.Korvu"], "in.Korvu"),
]


@pytest.mark.parametrize("args,name", NAMES, ids=[n for _, n in NAMES])
def test_arguments_are_joined_by_one_blank_into_one_name(work, args, name):
    write_file(os.path.join(work, name), b"a\xc3\xa4")
    result = run([os.path.join(work, args[0])] + args[1:])
    assert result.stdout == console(3, 0, 33, 66)
    assert read_file(os.path.join(work, name + ".Korvu")) == b"a\x01"
    assert sorted(os.listdir(work)) == sorted([name, name + ".Korvu"])


@pytest.mark.parametrize("style", ["backslashes", "mixed"])
def test_backslashes_name_the_same_file_as_slashes(work, style):
    os.mkdir(os.path.join(work, "sub"))
    write_file(os.path.join(work, "sub", "in.txt"), b"ok\xc2\xbb")
    name = os.path.join(work, "sub", "in.txt")
    typed = name.replace("/", "\\") if style == "backslashes" else name.replace("/sub/", "\\sub/")
    result = run([typed])
    assert result.stdout == console(4, 0, 25, 50, 75)
    assert read_file(name + ".Korvu") == b"ok\xfd"
    assert sorted(os.listdir(os.path.join(work, "sub"))) == ["in.txt", "in.txt.Korvu"]


@pytest.mark.parametrize("typed", ["in.txt", "sub/in.txt", "sub\\in.txt"])
def test_relative_name_is_taken_from_the_programs_folder(work, typed):
    home = os.path.join(work, "program")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(os.path.join(home, "sub"))
    os.mkdir(elsewhere)
    program = program_in(home)
    plain = typed.replace("\\", "/")
    write_file(os.path.join(home, plain), b"\xd0\x9f!")
    result = run([typed], program=program, cwd=elsewhere)
    assert result.stdout == console(3, 0, 33, 100)
    assert read_file(os.path.join(home, plain + ".Korvu")) == b"\x8f!"
    assert os.listdir(elsewhere) == []


def test_relative_name_that_does_not_exist_is_created_beside_the_program(work):
    home = os.path.join(work, "program")
    os.mkdir(home)
    program = program_in(home)
    result = run(["new.txt"], program=program, cwd=work)
    assert result.stdout == console(0, 0)
    assert read_file(os.path.join(home, "new.txt")) == b""
    assert read_file(os.path.join(home, "new.txt.Korvu")) == b""
    assert sorted(os.listdir(work)) == ["program"]


@pytest.mark.parametrize("size", [9, 200 * 1024], ids=["small", "over a pipe's 64 KiB"])
def test_an_output_that_is_a_named_pipe_reaches_a_reader_that_comes_later(work, size):
    data = korvu_model.biased_bytes(7, size)
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    os.mkfifo(source + ".Korvu")
    with started([source]) as (process, _):
        # Its open waits for the reader, as the shell's `>` does, not its first write.
        assert wait_until_blocked_in(process, "wait_for_partner", "pipe_write") == "wait_for_partner"
        with open(source + ".Korvu", "rb") as reader:
            received = reader.read()
        shown = process.stdout.read()
        assert process.wait(timeout=60) == 0
    assert received == korvu_model.output(data)
    assert shown == korvu_model.console(data)


def read_calls_at_exit(process):
    """The program's count of read calls, taken once it has ended and before it is reaped."""
    os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
    with open(f"/proc/{process.pid}/io") as io:
        return int(re.search(r"^syscr: (\d+)", io.read(), re.M)[1])


def test_an_input_cut_short_during_the_run_reads_zero_bytes_past_its_new_end_at_full_speed(work):
    size = 4 << 20
    data = korvu_model.biased_bytes(6, size)
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    with holding_a_read(work) as gate, started([source], env=gate.env) as (process, _):
        gate.wait_until_held(process)
        read_so_far = read_offset(process, source)
        os.truncate(source, 0)
        gate.release()
        reads = read_calls_at_exit(process)
        assert process.wait() == 0
    # Each position past the new end reads the zero byte, which is copied.
    assert read_file(source + ".Korvu") == korvu_model.output(data[:read_so_far] + bytes(size - read_so_far))
    # Not a read for every byte: the end is known after the first read there.
    assert reads < 1000
