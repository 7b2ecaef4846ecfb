"""A run that the system grants too few descriptors still ends: what cannot be opened is
told as any failed open is."""
import os

import pytest

from korvu_run import box, console, read_file, run, write_file
from support.build_dir import built_with_sanitizers

# The sanitizers' runtime needs descriptors and address space of its own before the program starts.
pytestmark = pytest.mark.skipif(built_with_sanitizers(), reason="the sanitizers' runtime cannot start under these limits")

CONVERTIBLE = b"ab\xc3\xa4"  # two copied bytes, then a converted one (step 221)
CONVERTED = console(4, 0, 25, 50, 75)


def not_found(step):
    return box(53, step, "File not found")


def no_file(step):
    return box(52, step, "Bad file name or number")


DESCRIPTORS = [
    # descriptors allowed, boxes (each counts as Yes without a terminal), whether the output is written
    # The standard streams take all three: neither file opens.
    (3, [not_found(46), not_found(47), no_file(48)], console(0, 0), False),
    # The input takes the last one: the output cannot be opened and takes no byte.
    (4, [not_found(47), no_file(552), no_file(552), no_file(221)], CONVERTED, False),
    (5, [], CONVERTED, True),
]


@pytest.mark.parametrize("descriptors,boxes,stdout,written", DESCRIPTORS, ids=["3", "4", "5"])
def test_a_run_short_of_descriptors_ends_after_its_last_line(work, descriptors, boxes, stdout, written):
    source = os.path.join(work, "in.txt")
    write_file(source, CONVERTIBLE)
    # Standard input starts closed: start-up opens a stand-in for it, which takes a descriptor.
    result = run([source], closed=(0,), command_prefix=["prlimit", f"--nofile={descriptors}", "--"])
    assert result.status == 0
    assert result.stdout == stdout
    assert result.unshown == boxes
    if written:
        assert read_file(source + ".Korvu") == b"ab\x01"
    else:
        assert not os.path.exists(source + ".Korvu")
