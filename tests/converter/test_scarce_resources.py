"""A run that the system grants too few descriptors or too little memory still ends:
what cannot be opened is told as any failed open is, and running out of memory is a
critical error that ends the run with status 1 and leaves an earlier output as it was."""
import os

import pytest

from korvu_run import box, console, read_file, run, write_file
from support.build_dir import built_with_sanitizers

# The sanitizers' runtime needs descriptors and address space of its own before the program starts.
pytestmark = pytest.mark.skipif(built_with_sanitizers(), reason="the sanitizers' runtime cannot start under these limits")

CONVERTIBLE = b"ab\xc3\xa4"  # two copied bytes, then a converted one (step 221)
CONVERTED = console(4, 0, 25, 50, 75)
EARLIER = b"an earlier output"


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


KIB = 1024
OUT_OF_MEMORY = b"Critical Error #1: Out of memory [OK: no terminal to ask]\n"
NO_THREADS = b"Critical Error: Cannot start: no thread can be created ("


def run_with_address_space(source, kib):
    """A run under `ulimit -v kib` beside an earlier output; the run and the output after it."""
    write_file(source + ".Korvu", EARLIER)
    result = run([source], command_prefix=["prlimit", f"--as={kib * KIB}", "--"])
    return result, read_file(source + ".Korvu")


def converts(source, kib):
    result, output = run_with_address_space(source, kib)
    return result.status == 0 and output == b"ab\x01"


def test_a_run_out_of_memory_ends_with_status_1_and_leaves_the_earlier_output(work):
    source = os.path.join(work, "in.txt")
    write_file(source, CONVERTIBLE)
    # The least address space that converts, found to 32 KiB: what the program needs
    # depends on the machine's libraries.
    failing, converting = 1 * KIB, 1024 * KIB
    assert converts(source, converting)
    while converting - failing > 32:
        middle = (failing + converting) // 2
        if converts(source, middle):
            converting = middle
        else:
            failing = middle
    # Below it, in 128 KiB steps until the threads cannot start: each run is a critical
    # error, told once, with status 1 and nothing printed, and the earlier output stays.
    told = []
    for kib in range(failing, failing - 64 * KIB, -128):
        result, output = run_with_address_space(source, kib)
        assert result.status == 1, kib
        assert result.stdout == b""
        assert output == EARLIER
        assert result.stderr == OUT_OF_MEMORY or result.stderr.startswith(NO_THREADS), result.stderr
        told.append(result.stderr)
        if result.stderr.startswith(NO_THREADS):
            break
    assert told[0] == OUT_OF_MEMORY
    assert told[-1].startswith(NO_THREADS)
