"""Every input gives the output and console bytes of the one-byte-at-a-time model."""
import pytest

import korvu_model
from korvu_model import LEAD_BYTES, SEQUENCES, biased_bytes
from korvu_run import convert

LEADS = sorted(LEAD_BYTES)
KiB = 1024


def plain_with_sequence_at(size, offset, sequence):
    data = bytearray(b"x" * size)
    data[offset:offset + len(sequence)] = sequence
    return bytes(data[:size])


CASES = {
    "every sequence, each after a plain byte": b"".join(b"." + s for s in SEQUENCES),
    "every sequence back to back": b"".join(SEQUENCES),
    "every byte value": bytes(range(256)) * 3,
    "lead bytes before every kind of byte": b"".join(bytes([lead, b]) for lead in LEADS for b in range(256)),
    "lead bytes at the end": b"abc" + bytes(LEADS) + b"\xe2\x80",
    "three-byte sequence at 2-4 of 300": plain_with_sequence_at(300, 1, "…".encode()),
    "one percent taken by a sequence": plain_with_sequence_at(1000, 8, "ä".encode()),
    "99 plain bytes": b"p" * 99,
    "100 plain bytes": b"p" * 100,
    "101 plain bytes": b"p" * 101,
    "201 bytes of pairs": "ж".encode() * 100 + b"!",
}
for seed, size in enumerate([1, 2, 3, 5, 64, 99, 100, 101, 257, 4099, 65537, 300001]):
    CASES[f"biased random {size}"] = biased_bytes(seed, size)
# Sequences that straddle every power-of-two size from 4 KiB to 1 MiB, where read and
# write buffers may end.
for shift in range(12, 21):
    boundary = 1 << shift
    for before in (1, 2, 3):
        CASES[f"sequence across {boundary} - {before}"] = plain_with_sequence_at(
            boundary + 7, boundary - before, "—".encode())
CASES["mixed 2 MiB"] = biased_bytes(99, 2 * KiB * KiB)


@pytest.mark.parametrize("name", list(CASES))
def test_output_and_console_match_the_model(work, name):
    data = CASES[name]
    result, output = convert(work, data, timeout=120)
    assert result.status == 0
    assert result.stderr == b""
    assert output == korvu_model.output(data)
    assert result.stdout == korvu_model.console(data)
