"""The converter as a plain one-byte-at-a-time model, written from the rule tables.

`events` gives what a run does in order: the progress texts it shows and each byte it
writes with the step that writes it.
"""
import random

# Block E2: (second, third) continuation bytes, Korvu byte, step of the write.
E2_RULES = [
    ([(0x80, 0x9E)], 246, 68), ([(0x80, 0x9F)], 247, 73), ([(0x80, 0x9C)], 244, 78),
    ([(0x80, 0x9D)], 245, 83), ([(0x80, 0x98)], 240, 88), ([(0x80, 0x99)], 241, 93),
    ([(0x80, 0x9A)], 242, 98), ([(0x80, 0x9B)], 243, 103),
    ([(0x80, 0x93), (0x80, 0x94)], 196, 108),
    ([(0x80, 0xA6)], 255, 113), ([(0x80, 0x97)], 208, 118), ([(0x96, 0xAA)], 209, 123),
    ([(0x96, 0xAB)], 210, 128), ([(0x96, 0x80)], 28, 133), ([(0x96, 0x81)], 29, 138),
    ([(0x96, 0x84)], 30, 143), ([(0x8C, 0xA0)], 209, 148), ([(0x8C, 0xA1)], 210, 153),
    ([(0x89, 0x88)], 127, 158), ([(0x82, 0x8A)], 11, 163), ([(0x82, 0x8B)], 12, 168),
]

E2_READ_STEPS = (62, 63)

# Two-byte blocks: lead -> (step of the read, rules as (second, Korvu byte, step)).
PAIR_BLOCKS = {
    0xC2: (174, [(0xA0, 32, 179), (0xAB, 252, 184), (0xBB, 253, 189), (0xB5, 249, 194),
                 (0xA1, 211, 199), (0xBF, 212, 204)]),
    0xC3: (211, [(0x84, 0, 216), (0xA4, 1, 221), (0x96, 2, 226), (0xB6, 3, 231),
                 (0x9C, 4, 236), (0xBC, 5, 241), (0x9F, 6, 246), (0x87, 14, 251),
                 (0xA7, 15, 256), (0x82, 198, 261), (0xA2, 199, 266), (0x8A, 200, 271),
                 (0xAA, 201, 276), (0x8E, 202, 281), (0xAE, 203, 286), (0x94, 204, 291),
                 (0xB4, 205, 296), (0x9B, 206, 301), (0xBB, 207, 306), (0x89, 16, 311),
                 (0xA9, 17, 316), (0x80, 18, 321), (0xA0, 19, 326), (0x88, 20, 331),
                 (0xA8, 21, 336), (0x8C, 22, 341), (0xAC, 23, 346), (0x92, 24, 351),
                 (0xB2, 25, 356), (0x99, 26, 361), (0xB9, 27, 366), (0xB7, 31, 371),
                 (0x8F, 189, 376), (0xAF, 190, 381), (0x91, 213, 386), (0xB1, 214, 391),
                 (0x9D, 215, 396), (0xBD, 216, 401), (0x86, 220, 406), (0xA6, 221, 411),
                 (0x81, 7, 416), (0xA1, 8, 421), (0x93, 11, 426), (0xB3, 12, 431),
                 (0x8D, 28, 436), (0xAD, 29, 441), (0x9A, 30, 446), (0xBA, 31, 451)]),
    0xC4: (458, [(0x82, 181, 463), (0x83, 182, 468), (0x94, 183, 473), (0x95, 184, 478)]),
    0xC5: (485, [(0x92, 222, 490), (0x93, 223, 495), (0x8E, 185, 500), (0x8F, 186, 505)]),
    0xD0: (512, [(0x81, 250, 517), (0x8E, 187, 522)]),
    0xD1: (533, [(0x91, 251, 538), (0x9E, 188, 543)]),
}
# The letter ranges, tested after the block's other rules: (low, high, added, step).
LETTER_RANGES = {0xD0: (0x90, 0xBF, -16, 527), 0xD1: (0x80, 0x8F, 96, 548)}

LEAD_BYTES = {0xE2} | set(PAIR_BLOCKS)
COPY_STEP = 552


def sequences():
    """Every sequence of the table with its Korvu byte and write step."""
    for pairs, korvu, step in E2_RULES:
        for second, third in pairs:
            yield bytes([0xE2, second, third]), korvu, step
    for lead, (_, rules) in PAIR_BLOCKS.items():
        for second, korvu, step in rules:
            yield bytes([lead, second]), korvu, step
        if lead in LETTER_RANGES:
            low, high, added, step = LETTER_RANGES[lead]
            for second in range(low, high + 1):
                yield bytes([lead, second]), second + added, step


def events(data, failing_read=None):
    """One run as it happens: ("progress", k) for each progress text shown, ("write",
    byte, step) for each byte written and ("box", 75, step) for a read that fails, in
    order. Reads past the end give the zero byte. With failing_read, the first read at
    that offset or beyond fails once: its variable keeps its value and the file's
    position stays where the read began."""
    size = len(data)
    happened = [("progress", 0)]
    failing = [failing_read]
    file_at = [0]

    def read(offset, step, kept):
        if failing[0] is not None and offset >= failing[0]:
            failing[0] = None
            file_at[0] = offset
            happened.append(("box", 75, step))
            return kept
        file_at[0] = offset + 1
        return data[offset] if offset < size else 0

    byte = 0
    position = 1
    while position <= size:
        if (position - 1) * 100 // size < position * 100 // size:
            happened.append(("progress", position * 100 // size))
        byte = read(position - 1, 56, byte)
        if byte == 0xE2:
            second = third = 0x20
            if position + 1 < size:
                second = read(file_at[0], E2_READ_STEPS[0], second)
                third = read(file_at[0], E2_READ_STEPS[1], third)
            for pairs, korvu, step in E2_RULES:
                if (second, third) in pairs:
                    position += 2
                    happened.append(("write", korvu, step))
        elif byte in PAIR_BLOCKS:
            read_step, rules = PAIR_BLOCKS[byte]
            second = read(file_at[0], read_step, 0x20) if position < size else 0x20
            for rule_second, korvu, step in rules:
                if second == rule_second:
                    position += 1
                    happened.append(("write", korvu, step))
            if byte in LETTER_RANGES:
                low, high, added, step = LETTER_RANGES[byte]
                if low <= second <= high:
                    position += 1
                    happened.append(("write", second + added, step))
        else:
            happened.append(("write", byte, COPY_STEP))
        position += 1
    happened.append(("progress", 100))
    return happened


def outcome(data, failing_read=None):
    """What one run leaves: the output's bytes, what standard output receives when it is
    a file or a pipe, and the boxes of the failing reads in order, as (number, step)."""
    happened = events(data, failing_read)
    written = bytes(event[1] for event in happened if event[0] == "write")
    shown = [event[1] for event in happened if event[0] == "progress"]
    stdout = (f"Converting {len(data)} bytes...\n" + "".join(f"Done {k} %" for k in shown) + "\n").encode()
    return written, stdout, [(event[1], event[2]) for event in happened if event[0] == "box"]


def writes(data):
    """The bytes written, in order, as (byte, step)."""
    return [(event[1], event[2]) for event in events(data) if event[0] == "write"]


def output(data):
    return bytes(byte for byte, _ in writes(data))


def console(data):
    """What standard output receives when it is a file or a pipe."""
    return outcome(data)[1]


SEQUENCES = [sequence for sequence, _, _ in sequences()]


def biased_bytes(seed, size):
    """Random bytes that favour lead bytes, continuation bytes and whole sequences."""
    rng = random.Random(seed)
    leads = sorted(LEAD_BYTES)
    out = bytearray()
    while len(out) < size:
        kind = rng.random()
        if kind < 0.3:
            out += rng.choice(SEQUENCES)
        elif kind < 0.5:
            out.append(rng.choice(leads))
        elif kind < 0.7:
            out.append(rng.randrange(0x80, 0xC0))
        elif kind < 0.9:
            out += bytes(rng.randrange(0x20, 0x7F) for _ in range(rng.randrange(1, 40)))
        else:
            out.append(rng.randrange(256))
    return bytes(out[:size])
