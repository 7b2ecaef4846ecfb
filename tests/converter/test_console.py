"""What the converter shows: title, usage line, size line and progress."""
import os

import pytest

from korvu_run import (FINAL, TITLE, USAGE, console, convert, program_in, progress, read_file, run,
                       run_as_background_job, size_line, started, write_file)

THREE_BYTE_SEQUENCE = "\u2026".encode()

PROGRESS = [
    # input, progress texts shown before the final line
    (b"", [0]),
    (b"A", [0, 100]),
    (b"AB", [0, 50, 100]),
    (b"\xc3\xa4", [0, 50]),  # position 2 belongs to the sequence
    (b"ABC", [0, 33, 66, 100]),
    (b"x" * 200, [0] + list(range(1, 101))),
    # Passes start at 1, 2, 5, 6...: 1 % is first reached at position 3, inside the sequence.
    (b"a" + THREE_BYTE_SEQUENCE + b"b" * 296, [0] + list(range(2, 101))),
]


@pytest.mark.parametrize("data,shown", PROGRESS, ids=["0 bytes", "1", "2", "C3 A4", "3", "200", "300 with a sequence"])
def test_redirected_output_holds_the_lines_one_after_another(work, data, shown):
    result, _ = convert(work, data)
    assert result.stdout == console(len(data), *shown)
    assert result.stderr == b""
    assert result.status == 0


def test_output_redirected_to_a_file(work):
    captured = os.path.join(work, "captured")
    result, output = convert(work, b"AB", stdout=captured)
    with open(captured, "rb") as f:
        assert f.read() == console(2, 0, 50, 100)
    assert output == b"AB"


@pytest.mark.parametrize("data,shown", [(b"AB", [0, 50, 100]), (b"", [0]), (b"\xc3\xa4", [0, 50])])
def test_on_a_terminal_each_progress_text_starts_at_column_1(work, data, shown):
    result, output = convert(work, data, terminal=True, stdout="terminal")
    texts = b"".join(b"\r" + progress(k) for k in shown + [100])
    # The terminal turns each line end into CR LF.
    assert result.terminal == TITLE + b"Converting %d bytes...\r\n" % len(data) + texts + b"\r\n"
    assert result.status == 0


@pytest.mark.parametrize("args", [[], [""]], ids=["no argument", "one empty argument"])
def test_empty_tail_prints_the_usage_line_and_opens_nothing(work, args):
    program = program_in(work)
    elsewhere = os.path.join(work, "elsewhere")
    os.mkdir(elsewhere)
    result = run(args, program=program, cwd=elsewhere)
    assert result.stdout == USAGE
    assert result.status == 0
    assert sorted(os.listdir(work)) == ["UTF8toKorvu", "elsewhere"]
    assert os.listdir(elsewhere) == []


def test_usage_on_a_terminal_comes_after_the_title(work):
    result = run([], terminal=True, stdout="terminal")
    assert result.terminal == TITLE + b"Usage: UTF8toKorvu.exe filename\r\n"
    assert result.status == 0


def test_title_goes_to_the_terminal_never_to_standard_output(work):
    result, _ = convert(work, b"AB", terminal=True)
    assert result.terminal == TITLE
    assert result.stdout == console(2, 0, 50, 100)


@pytest.mark.parametrize("tostop", [True, False], ids=["stty tostop", "stty -tostop"])
def test_a_background_job_leaves_the_terminal_alone_and_runs_to_its_end(work, tostop):
    source = os.path.join(work, "in.txt")
    write_file(source, b"AB")
    job = run_as_background_job([source], os.path.join(work, "log"), tostop=tostop)
    # The title is the foreground's: written from the background it would stop the job.
    assert job.stopped_by == 0
    assert job.terminal == b""
    assert job.status == 0
    assert job.log == console(2, 0, 50, 100)
    assert read_file(source + ".Korvu") == b"AB"


def test_without_a_terminal_there_is_no_title(work):
    result, _ = convert(work, b"AB")
    assert b"\x1b" not in result.stdout
    assert result.stderr == b""


@pytest.mark.parametrize("args", [[" "], ["", ""]], ids=["one blank", "two empty arguments"])
def test_a_tail_of_one_blank_is_a_file_name(work, args):
    program = program_in(work)
    result = run(args, program=program, cwd="/")
    assert result.stdout == size_line(0) + progress(0) + FINAL
    assert result.status == 0
    # Relative to the program's folder: the input " " is created empty, and its output.
    for name in (" ", " .Korvu"):
        assert os.path.getsize(os.path.join(work, name)) == 0


def test_failing_standard_output_is_ignored(work):
    result, output = convert(work, b"A\xc3\xa4", stdout="/dev/full")
    assert output == b"A\x01"
    assert result.status == 0
    assert result.stderr == b""


@pytest.mark.parametrize("closed", [(1,), (0, 1, 2), (2,)], ids=["stdout", "all three", "stderr"])
def test_closed_standard_streams_never_take_the_files_numbers(work, closed):
    # The console text and the error reports must not land in the input or the output.
    data = b"A\xc3\xa4 text"
    result, output = convert(work, data, closed=closed)
    assert output == b"A\x01 text"
    assert result.status == 0
    full_disk = os.path.join(work, "full.txt")
    with open(full_disk, "wb") as f:
        f.write(data)
    os.symlink("/dev/full", full_disk + ".Korvu")
    result = run([full_disk], closed=closed)
    assert result.status == 0
    for name in ("in.txt", "full.txt"):
        with open(os.path.join(work, name), "rb") as f:
            assert f.read() == data


def test_size_line_of_an_input_past_4_gib(work):
    source = os.path.join(work, "huge.txt")
    with open(source, "wb") as f:
        f.truncate(5_000_000_000)  # sparse: no disk space taken
    with started([source]) as (process, _):
        line = process.stdout.readline()
    assert line == b"Converting 5000000000 bytes...\n"
