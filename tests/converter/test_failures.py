"""Failures: each shown in the error box with its number, message and step; Yes goes
on with the next step, No ends the run. The exit status is 0 either way."""
import errno
import os

import pytest

import korvu_model
from korvu_run import box, console, program_in, progress, read_file, run, size_line, write_file
from support.read_shim import failing_reads

CONVERTIBLE = b"ab\xc3\xa4"  # two copied bytes, then a converted one (step 221)
SHOWN = (0, 25, 50, 75)       # its progress texts; the pass at 4 never starts


def as_nobody(work):
    # The program's own folder may not be reachable for that user: it runs a copy.
    return {"as_nobody": True, "program": program_in(work)}


def missing_folder(work):
    return os.path.join(work, "no such folder", "in.txt"), {}


def folder_forbids_creating(work):
    locked = os.path.join(work, "locked")
    os.mkdir(locked, 0o555)
    os.chmod(locked, 0o555)
    return os.path.join(locked, "in.txt"), as_nobody(work)


def beside_an_output(make_output, unprivileged):
    """A convertible input whose output make_output prepares; a refusal by file modes
    needs an unprivileged user."""
    def setup(work):
        source = os.path.join(work, "in.txt")
        write_file(source, CONVERTIBLE, 0o644)
        make_output(source + ".Korvu")
        return source, as_nobody(work) if unprivileged else {}
    return setup


read_only_output = beside_an_output(lambda output: write_file(output, b"an earlier output", 0o444), True)
full_disk = beside_an_output(lambda output: os.symlink("/dev/full", output), False)
output_is_a_folder = beside_an_output(os.mkdir, False)
output_refuses_everyone = beside_an_output(lambda output: write_file(output, b"an earlier output", 0o000), True)
output_links_to_input = beside_an_output(lambda output: os.symlink(output[:-len(".Korvu")], output), False)
output_is_a_hard_link_of_input = beside_an_output(lambda output: os.link(output[:-len(".Korvu")], output), False)


def input_links_to_output(work):
    source = os.path.join(work, "in.txt")
    write_file(source + ".Korvu", CONVERTIBLE)
    os.symlink(source + ".Korvu", source)
    return source, {}


def input_is_a_folder(work):
    source = os.path.join(work, "folder")
    os.mkdir(source)
    return source, {}


def failed(error, step):
    messages = {52: "Bad file name or number", 70: "Permission denied", 75: "Path/File access error",
                76: "Path not found"}
    return box(error, step, messages[error])


def no_input(error):
    """Neither file opens: the size cannot be taken either."""
    return [failed(error, 46), failed(error, 47), failed(52, 48)]


def each_write(error):
    return [failed(error, 552), failed(error, 552), failed(error, 221)]


CONVERTED = console(4, *SHOWN)
STOPPED_IN_LOOP = size_line(4) + progress(*SHOWN)  # No at the last write: no final line

CASES = [
    # setup, boxes when every answer is Yes, standard output then, and after No at the last box
    (missing_folder, no_input(76), console(0, 0), b""),
    (folder_forbids_creating, no_input(70), console(0, 0), b""),
    (input_is_a_folder, [failed(70, 46), failed(52, 48)], console(0, 0), b""),
    (read_only_output, each_write(75), CONVERTED, STOPPED_IN_LOOP),
    (full_disk, each_write(75), CONVERTED, STOPPED_IN_LOOP),
    (output_is_a_folder, [failed(70, 47)] + each_write(52), CONVERTED, STOPPED_IN_LOOP),
    (output_refuses_everyone, [failed(70, 47)] + each_write(52), CONVERTED, STOPPED_IN_LOOP),
    # The output is the input itself: refused as a file in use, before anything is emptied.
    (output_links_to_input, [failed(70, 47)] + each_write(52), CONVERTED, STOPPED_IN_LOOP),
    (output_is_a_hard_link_of_input, [failed(70, 47)] + each_write(52), CONVERTED, STOPPED_IN_LOOP),
    (input_links_to_output, [failed(70, 47)] + each_write(52), CONVERTED, STOPPED_IN_LOOP),
]
IDS = ["missing_folder", "folder_forbids_creating", "input_is_a_folder", "read_only_output", "full_disk",
       "output_is_a_folder", "output_refuses_everyone", "output_links_to_input", "output_is_a_hard_link_of_input",
       "input_links_to_output"]


@pytest.mark.parametrize("last_answer", ["", "n"], ids=["yes_goes_on", "no_ends_the_run"])
@pytest.mark.parametrize("setup,boxes,stdout,stdout_after_no", CASES, ids=IDS)
def test_yes_goes_on_with_the_next_step_and_no_ends_the_run(work, setup, boxes, stdout, stdout_after_no, last_answer):
    source, options = setup(work)
    answers = ["y"] * (len(boxes) - 1) + [last_answer]  # Enter alone is Yes
    result = run([source], terminal=True, answers=answers, **options)
    assert result.boxes == boxes
    assert result.stdout == (stdout_after_no if last_answer == "n" else stdout)
    assert result.status == 0


@pytest.mark.parametrize("setup,boxes,stdout,stdout_after_no", CASES, ids=IDS)
def test_no_at_the_first_box_ends_the_run_there(work, setup, boxes, stdout, stdout_after_no):
    source, options = setup(work)
    result = run([source], terminal=True, answers=["n"], **options)
    assert result.boxes == boxes[:1]
    assert result.status == 0


@pytest.mark.parametrize("setup,boxes,stdout,stdout_after_no", CASES, ids=IDS)
def test_without_a_terminal_each_box_counts_as_yes_and_is_reported(work, setup, boxes, stdout, stdout_after_no):
    source, options = setup(work)
    result = run([source], **options)
    assert result.unshown == boxes
    assert result.stdout == stdout
    assert result.status == 0


def test_a_read_only_output_is_left_unchanged(work):
    source, options = read_only_output(work)
    run([source], terminal=True, answers=["y"] * 3, **options)
    assert read_file(source + ".Korvu") == b"an earlier output"


@pytest.mark.parametrize("setup", [output_links_to_input, output_is_a_hard_link_of_input, input_links_to_output],
                         ids=["output_links_to_input", "output_is_a_hard_link_of_input", "input_links_to_output"])
@pytest.mark.parametrize("answers", [["n"], ["y"] * 4], ids=["no", "yes"])
def test_an_output_that_is_the_input_leaves_the_input_untouched(work, setup, answers):
    source, options = setup(work)
    run([source], terminal=True, answers=answers, **options)
    assert read_file(source) == CONVERTIBLE


def test_a_missing_input_in_a_forbidding_folder_creates_nothing(work):
    source, options = folder_forbids_creating(work)
    run([source], terminal=True, answers=["y"] * 3, **options)
    assert os.listdir(os.path.dirname(source)) == []


@pytest.mark.parametrize("data,boxes", [
    (b"abcdef", [failed(75, 552)] * 3),
    (b"abc\xe2\x80\xa6\xd0\xb0", [failed(75, 113), failed(75, 527)]),
], ids=["copied bytes", "converted bytes"])
def test_output_that_fills_up_keeps_the_bytes_written_before(work, data, boxes):
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    result = run([source], terminal=True, answers=["y"] * len(boxes), file_size_limit=3)
    assert result.boxes == boxes
    assert read_file(source + ".Korvu") == b"abc"
    # No at the first failing write: the run ends, the bytes before it stay.
    result = run([source], terminal=True, answers=["n"], file_size_limit=3)
    assert result.boxes == boxes[:1]
    assert result.status == 0
    assert read_file(source + ".Korvu") == b"abc"


def test_the_box_asks_again_until_answered_yes_or_no(work):
    source, _ = missing_folder(work)
    result = run([source], terminal=True, answers=["maybe", "n"])
    assert result.boxes == [failed(76, 46)]
    assert b"Please answer Y or N" in result.terminal
    assert result.stdout == b""
    assert result.status == 0


def test_read_only_input_converts_normally(work):
    source = os.path.join(work, "in.txt")
    write_file(source, CONVERTIBLE, 0o444)
    write_file(source + ".Korvu", b"an earlier, longer output", 0o666)
    result = run([source], terminal=True, **as_nobody(work))
    assert result.boxes == []
    assert result.stdout == console(4, *SHOWN)
    assert read_file(source + ".Korvu") == b"ab\x01"


def test_write_only_input_fails_each_read_and_goes_on_with_the_byte_it_had(work):
    source = os.path.join(work, "in.txt")
    write_file(source, b"ab", 0o222)
    write_file(source + ".Korvu", b"", 0o666)
    result = run([source], terminal=True, answers=["y", "y"], **as_nobody(work))
    assert result.boxes == [failed(75, 56)] * 2
    assert result.stdout == console(2, 0, 50, 100)
    # The byte variable keeps its first value, the zero byte, and it is copied.
    assert read_file(source + ".Korvu") == b"\0\0"


@pytest.mark.parametrize("threads", [1, 2, 3])
def test_a_process_that_cannot_start_its_threads_says_so_and_touches_no_file(work, threads):
    if os.geteuid() != 0:
        pytest.skip("a user of its own needs root to switch to")
    source = os.path.join(work, "in.txt")
    write_file(source, CONVERTIBLE, 0o644)
    write_file(source + ".Korvu", b"an earlier output", 0o666)
    # A user of its own, so that no other process counts against its limit of threads.
    limited = ["setpriv", "--reuid=54321", "--regid=54321", "--clear-groups", "prlimit", f"--nproc={threads}", "--"]
    result = run([source], program=program_in(work), command_prefix=limited)
    assert result.status == 1
    assert result.stderr.startswith(b"Critical Error: Cannot start: no thread can be created (")
    assert result.stdout == b""
    assert read_file(source + ".Korvu") == b"an earlier output"


def run_with_reads_failing(work, error, answers):
    """A run whose reads fail after the input's first piece; returns it, the input and the output."""
    # Plain bytes: every failing read is a pass's own, at step 56.
    data = b"plain text\n" * 100_000
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    result = run([source], terminal=True, answers=answers, env=failing_reads(error, at=1, name="in.txt"))
    return result, data, read_file(source + ".Korvu")


@pytest.mark.parametrize("error,number", [(errno.EIO, 75), (errno.EACCES, 70)], ids=["EIO", "EACCES"])
@pytest.mark.parametrize("answers", [["n"], ["y", "y", "n"]], ids=["no", "yes"])
def test_a_read_that_fails_in_the_middle_of_the_input_is_told_at_its_step(work, error, number, answers):
    result, data, output = run_with_reads_failing(work, error, answers)
    assert result.boxes == [failed(number, 56)] * len(answers)
    assert result.status == 0
    # The bytes read before are all in the output, and each Yes copies one byte more.
    read_before = len(output) - (len(answers) - 1)
    assert 0 < read_before < len(data)
    assert output[:read_before] == data[:read_before]


def test_after_yes_to_a_failed_read_the_byte_read_before_it_is_copied_again(work):
    _, data, output = run_with_reads_failing(work, errno.EIO, ["y", "y", "n"])
    assert output[-3:] == data[len(output) - 3:len(output) - 2] * 3


PIECE = 256 * 1024  # what the input is read ahead in: a read that fails begins at a multiple
TEXT = b"abcdefghijklmnopqrstuvwxyz0123456789\n"  # a byte copied again stands out among these
SEQUENCE_OF_LEAD = {0xC2: b"\xc2\xa0", 0xC3: "ä".encode(), 0xC4: "Ă".encode(), 0xC5: "Œ".encode(),
                    0xD0: "ж".encode(), 0xD1: "ё".encode(), 0xE2: "…".encode()}


def text_with(size, offset, inside):
    data = bytearray((TEXT * (size // len(TEXT) + 1))[:size])
    data[offset:offset + len(inside)] = inside
    return bytes(data)


def near_the_failing_read(inside, offset):
    """Five thousand bytes after the failing one, as a 98 % pass comes before it."""
    return text_with(PIECE + 5000, offset, inside), PIECE


FAILED_READS = {"a plain byte": near_the_failing_read(b"", 0)}
for lead, sequence in SEQUENCE_OF_LEAD.items():
    FAILED_READS.update({
        # The lead byte's pass is the last before the failing read, which dispatches it again.
        f"{lead:02X} sequence just before": near_the_failing_read(sequence, PIECE - len(sequence)),
        f"{lead:02X} sequence just before, one of its continuation bytes after":
            near_the_failing_read(sequence + sequence[-1:], PIECE - len(sequence)),
        # The read of a continuation byte is the one that fails.
        f"{lead:02X} just before, left out": near_the_failing_read(bytes([lead]), PIECE - 1),
        f"{lead:02X} sequence across": near_the_failing_read(sequence, PIECE - 1),
    })
FAILED_READS["E2 sequence across, its third byte after"] = near_the_failing_read("…".encode(), PIECE - 2)
FAILED_READS["a plain byte after a sequence"] = near_the_failing_read("ж".encode(), PIECE - 3)
# A percentage of 30,000 bytes: the passes before the fourth piece's end are a run that
# is written straight.
FAILED_READS["right after a run written straight"] = (text_with(3_000_000, 0, b""), 4 * PIECE)
FAILED_READS["right after a run written straight, a sequence after"] = (
    text_with(3_000_000, 4 * PIECE, "ж".encode()), 4 * PIECE)


@pytest.mark.parametrize("name", list(FAILED_READS))
def test_after_a_read_that_failed_once_the_run_goes_on_as_a_pass_at_a_time_would(work, name):
    data, failing = FAILED_READS[name]
    source = os.path.join(work, "in.txt")
    write_file(source, data)
    result = run([source], env=failing_reads(errno.EIO, at=failing, name="in.txt", once=True))
    output, stdout, boxes = korvu_model.outcome(data, failing)
    assert result.unshown == [failed(number, step) for number, step in boxes]
    assert read_file(source + ".Korvu") == output
    assert result.stdout == stdout
    assert result.status == 0
