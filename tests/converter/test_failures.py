"""Failures: each shown in the error box with its number, message and step; Yes goes
on with the next step, No ends the run. The exit status is 0 either way."""
import os

import pytest

from korvu_run import box, console, progress, run, size_line

CONVERTIBLE = b"ab\xc3\xa4"  # two copied bytes, then a converted one (step 221)
SHOWN = (0, 25, 50, 75)       # its progress texts; the pass at 4 never starts


def write(path, data, mode=None):
    with open(path, "wb") as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def missing_folder(work):
    return os.path.join(work, "no such folder", "in.txt"), {}


def folder_forbids_creating(work):
    locked = os.path.join(work, "locked")
    os.mkdir(locked, 0o555)
    os.chmod(locked, 0o555)
    return os.path.join(locked, "in.txt"), {"as_nobody": True}


def read_only_output(work):
    source = os.path.join(work, "in.txt")
    write(source, CONVERTIBLE, 0o644)
    write(source + ".Korvu", b"an earlier output", 0o444)
    return source, {"as_nobody": True}


def full_disk(work):
    source = os.path.join(work, "in.txt")
    write(source, CONVERTIBLE)
    os.symlink("/dev/full", source + ".Korvu")
    return source, {}


def output_is_a_folder(work):
    source = os.path.join(work, "in.txt")
    write(source, CONVERTIBLE)
    os.mkdir(source + ".Korvu")
    return source, {}


def output_refuses_everyone(work):
    source = os.path.join(work, "in.txt")
    write(source, CONVERTIBLE, 0o644)
    write(source + ".Korvu", b"an earlier output", 0o000)
    return source, {"as_nobody": True}


NO_INPUT_BOXES = lambda error: [box(error, 46, MESSAGES[error]), box(error, 47, MESSAGES[error]),
                                box(52, 48, "Bad file name or number")]
MESSAGES = {70: "Permission denied", 75: "Path/File access error", 76: "Path not found", 52: "Bad file name or number"}
EACH_WRITE = lambda error: [box(error, 552, MESSAGES[error]), box(error, 552, MESSAGES[error]),
                            box(error, 221, MESSAGES[error])]

CASES = [
    # setup, boxes when every answer is Yes, standard output then
    (missing_folder, NO_INPUT_BOXES(76), console(0, 0)),
    (folder_forbids_creating, NO_INPUT_BOXES(70), console(0, 0)),
    (read_only_output, EACH_WRITE(75), console(4, *SHOWN)),
    (full_disk, EACH_WRITE(75), console(4, *SHOWN)),
    (output_is_a_folder, [box(70, 47, "Permission denied")] + EACH_WRITE(52), console(4, *SHOWN)),
    (output_refuses_everyone, [box(70, 47, "Permission denied")] + EACH_WRITE(52), console(4, *SHOWN)),
]
IDS = [c[0].__name__ for c in CASES]

# Standard output when the last box of a case is answered No.
ENDED_AT_LAST_BOX = {
    missing_folder: b"",  # before the size line
    folder_forbids_creating: b"",
    read_only_output: size_line(4) + progress(*SHOWN),
    full_disk: size_line(4) + progress(*SHOWN),
    output_is_a_folder: size_line(4) + progress(*SHOWN),
    output_refuses_everyone: size_line(4) + progress(*SHOWN),
}


@pytest.mark.parametrize("setup,boxes,stdout", CASES, ids=IDS)
def test_yes_goes_on_with_the_next_step(work, setup, boxes, stdout):
    source, options = setup(work)
    answers = ["y"] * (len(boxes) - 1) + [""]  # Enter alone is Yes
    result = run([source], terminal=True, answers=answers, **options)
    assert result.boxes == boxes
    assert result.stdout == stdout
    assert result.status == 0


@pytest.mark.parametrize("setup,boxes,stdout", CASES, ids=IDS)
def test_no_ends_the_run(work, setup, boxes, stdout):
    source, options = setup(work)
    result = run([source], terminal=True, answers=["y"] * (len(boxes) - 1) + ["n"], **options)
    assert result.boxes == boxes
    assert result.stdout == ENDED_AT_LAST_BOX[setup]
    assert result.status == 0


@pytest.mark.parametrize("setup,boxes,stdout", CASES, ids=IDS)
def test_no_at_the_first_box_ends_the_run_there(work, setup, boxes, stdout):
    source, options = setup(work)
    result = run([source], terminal=True, answers=["n"], **options)
    assert result.boxes == boxes[:1]
    assert result.status == 0


@pytest.mark.parametrize("setup,boxes,stdout", CASES, ids=IDS)
def test_without_a_terminal_each_box_counts_as_yes_and_is_reported(work, setup, boxes, stdout):
    source, options = setup(work)
    result = run([source], **options)
    assert result.unshown == boxes
    assert result.stdout == stdout
    assert result.status == 0


def test_a_read_only_output_is_left_unchanged(work):
    source, options = read_only_output(work)
    run([source], terminal=True, answers=["y"] * 3, **options)
    assert read(source + ".Korvu") == b"an earlier output"


def test_a_missing_input_in_a_forbidding_folder_creates_nothing(work):
    source, options = folder_forbids_creating(work)
    run([source], terminal=True, answers=["y"] * 3, **options)
    assert os.listdir(os.path.dirname(source)) == []


@pytest.mark.parametrize("data,boxes", [
    (b"abcdef", [box(75, 552, "Path/File access error")] * 3),
    (b"abc\xe2\x80\xa6\xd0\xb0", [box(75, 113, "Path/File access error"), box(75, 527, "Path/File access error")]),
], ids=["copied bytes", "converted bytes"])
def test_output_that_fills_up_keeps_the_bytes_written_before(work, data, boxes):
    source = os.path.join(work, "in.txt")
    write(source, data)
    result = run([source], terminal=True, answers=["y"] * len(boxes), file_size_limit=3)
    assert result.boxes == boxes
    assert read(source + ".Korvu") == b"abc"
    # No at the first failing write: the run ends, the bytes before it stay.
    result = run([source], terminal=True, answers=["n"], file_size_limit=3)
    assert result.boxes == boxes[:1]
    assert result.status == 0
    assert read(source + ".Korvu") == b"abc"


def test_the_box_asks_again_until_answered_yes_or_no(work):
    source, _ = missing_folder(work)
    result = run([source], terminal=True, answers=["maybe", "n"])
    assert result.boxes == [box(76, 46, "Path not found")]
    assert b"Please answer Y or N" in result.terminal
    assert result.stdout == b""
    assert result.status == 0
