"""The passes between two percentages are converted many bytes at a time; what the user
sees stays that of a pass at a time: the output and console bytes, and a write that
fails inside such a stretch told with the step of the byte that failed."""
import os

import pytest

import korvu_model
from korvu_run import box, convert, read_file, run, write_file

SIZE = 20_000  # a percentage every 200 bytes
PIECE = 256 * 1024  # what the input is read ahead in
FAILED = "Path/File access error"

# A stretch begins after the pass at 10000, the first position of 50 %; its bytes go 64
# at a time from there, so position 10001 + n is in lane n of the first 64.
KINDS = {
    # kind: the bytes placed, where the failing byte's pass starts among them, its step
    "plain": (b"q", 0, 552),
    "two-byte rule": ("ж".encode(), 0, 527),
    "three-byte rule": ("—".encode(), 0, 108),
    "plain after a dropped lead byte": (b"\xd0A", 1, 552),
    "sequence after a dropped lead byte": (b"\xe2\xc3\xa4", 1, 221),
}


def plain_with(size, offset, inside):
    data = bytearray(b"x" * size)
    data[offset:offset + len(inside)] = inside
    return bytes(data[:size])


@pytest.mark.parametrize("lane", [30, 62, 63])
@pytest.mark.parametrize("kind", list(KINDS))
@pytest.mark.parametrize("answers", [["n"], ["y", "n"]], ids=["no", "yes_then_no"])
def test_a_failing_write_inside_a_stretch_names_its_step_and_keeps_the_bytes_before(work, kind, lane, answers):
    placed, failing, step = KINDS[kind]
    data = plain_with(SIZE, 10_000 + lane - failing, placed)
    writes = korvu_model.writes(data)
    # Output bytes before the failing one: the filler's, one for each; a dropped lead byte writes none.
    limit = 10_000 + lane - failing
    assert writes[limit][1] == step
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    result = run([source], terminal=True, answers=answers, file_size_limit=limit)
    assert result.status == 0
    assert result.boxes == [box(75, s, FAILED) for _, s in writes[limit:limit + len(answers)]]
    assert read_file(source + ".Korvu") == korvu_model.output(data)[:limit]


def test_a_failing_byte_of_a_stretch_keeps_its_step_when_the_input_changes_while_a_box_waits(work):
    # A copied byte, then a stretch of four letters up to the next percentage; every write fails.
    data = b"a" + "жжжж".encode() + b"x" * 991
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    os.symlink("/dev/full", source + ".Korvu")

    def change_the_input():
        with open(source, "r+b") as another_program:
            another_program.seek(1)
            another_program.write(b"y" * 8)
        return "y"

    result = run([source], terminal=True, answers=[change_the_input, "n"])
    assert [step for _, step in korvu_model.writes(data)[:2]] == [552, 527]
    assert result.boxes == [box(75, 552, FAILED), box(75, 527, FAILED)]
    assert result.status == 0


def sequences_over_percentages(size, placements):
    """Plain bytes, with a sequence over the first position of several percentages:
    (percentage, sequence, how many of its bytes lie before that position)."""
    data = bytearray(b"y" * size)
    for percent, sequence, before in placements:
        first = -(-percent * size // 100)  # 1-based
        at = first - 1 - before
        data[at:at + len(sequence)] = sequence
    return bytes(data)


PERCENTAGES_INSIDE = {
    "two-byte sequence": [(k, "ё".encode(), 1) for k in (3, 40, 77)],
    "three-byte sequence, first position its second byte": [(k, "…".encode(), 1) for k in (5, 41, 99)],
    "three-byte sequence, first position its third byte": [(k, "“".encode(), 2) for k in (6, 42, 98)],
}


@pytest.mark.parametrize("name", list(PERCENTAGES_INSIDE))
def test_a_percentage_whose_first_position_lies_inside_a_sequence_is_not_shown(work, name):
    data = sequences_over_percentages(SIZE, PERCENTAGES_INSIDE[name])
    result, output = convert(work, data)
    shown = [event[1] for event in korvu_model.events(data) if event[0] == "progress"]
    for percent, _, _ in PERCENTAGES_INSIDE[name]:
        assert percent not in shown
    assert result.stdout == korvu_model.console(data)
    assert output == korvu_model.output(data)


PIECE_ENDS = {
    # what lies over the end of the first piece read ahead: bytes, and where they start
    "plain bytes only": (b"", 0),
    "two-byte sequence across": ("ж".encode(), PIECE - 1),
    "three-byte sequence, one byte before": ("—".encode(), PIECE - 1),
    "three-byte sequence, two bytes before": ("—".encode(), PIECE - 2),
    "a lead byte dropped at the end": (b"\xe2AB", PIECE - 1),
    "a lead byte dropped across": (b"\xe2\x80A", PIECE - 2),
    "a sequence right after it": ("ё".encode(), PIECE),
}


@pytest.mark.parametrize("name", list(PIECE_ENDS))
def test_a_stretch_that_ends_with_the_piece_read_ahead(work, name):
    inside, offset = PIECE_ENDS[name]
    data = plain_with(PIECE + 70_001, offset, inside)
    result, output = convert(work, data)
    assert output == korvu_model.output(data)
    assert result.stdout == korvu_model.console(data)
