"""What the converter writes for each input: the Korvu table and its edge cases."""
import pytest

from korvu_run import console, convert

# Each character the Korvu codepage knows, with its Korvu byte. The inputs are made by
# Python's own UTF-8 encoder, so the sequences are checked against UTF-8 itself.
KORVU = [
    # Quotes, dashes and symbols: three-byte sequences under E2.
    ("\u201e", 246), ("\u201f", 247), ("\u201c", 244), ("\u201d", 245), ("\u2018", 240),
    ("\u2019", 241), ("\u201a", 242), ("\u201b", 243), ("\u2013", 196), ("\u2014", 196),
    ("\u2026", 255), ("\u2017", 208), ("\u25aa", 209), ("\u25ab", 210), ("\u2580", 28),
    ("\u2581", 29), ("\u2584", 30), ("\u2320", 209), ("\u2321", 210), ("\u2248", 127),
    ("\u208a", 11), ("\u208b", 12),
    # C2: the no-break space becomes a plain one.
    ("\u00a0", 32), ("\u00ab", 252), ("\u00bb", 253), ("\u00b5", 249), ("\u00a1", 211), ("\u00bf", 212),
    # C3: accented Latin letters.
    ("\u00c4", 0), ("\u00e4", 1), ("\u00d6", 2), ("\u00f6", 3), ("\u00dc", 4), ("\u00fc", 5),
    ("\u00df", 6), ("\u00c7", 14), ("\u00e7", 15), ("\u00c2", 198), ("\u00e2", 199),
    ("\u00ca", 200), ("\u00ea", 201), ("\u00ce", 202), ("\u00ee", 203), ("\u00d4", 204),
    ("\u00f4", 205), ("\u00db", 206), ("\u00fb", 207), ("\u00c9", 16), ("\u00e9", 17),
    ("\u00c0", 18), ("\u00e0", 19), ("\u00c8", 20), ("\u00e8", 21), ("\u00cc", 22),
    ("\u00ec", 23), ("\u00d2", 24), ("\u00f2", 25), ("\u00d9", 26), ("\u00f9", 27),
    ("\u00f7", 31), ("\u00cf", 189), ("\u00ef", 190), ("\u00d1", 213), ("\u00f1", 214),
    ("\u00dd", 215), ("\u00fd", 216), ("\u00c6", 220), ("\u00e6", 221), ("\u00c1", 7),
    ("\u00e1", 8), ("\u00d3", 11), ("\u00f3", 12), ("\u00cd", 28), ("\u00ed", 29),
    ("\u00da", 30), ("\u00fa", 31),
    # C4 and C5.
    ("\u0102", 181), ("\u0103", 182), ("\u0114", 183), ("\u0115", 184),
    ("\u0152", 222), ("\u0153", 223), ("\u014e", 185), ("\u014f", 186),
    # Cyrillic: D0 and D1; the 64 basic letters keep their alphabetical order.
    ("\u0401", 250), ("\u040e", 187), ("\u0451", 251), ("\u045e", 188),
] + [(chr(0x410 + i), 0x80 + i) for i in range(48)] + [(chr(0x440 + i), 0xE0 + i) for i in range(16)]

LEADS = {0xE2, 0xC2, 0xC3, 0xC4, 0xC5, 0xD0, 0xD1}


def test_the_table_has_every_sequence_once():
    sequences = [c.encode() for c, _ in KORVU]
    assert len(sequences) == len(set(sequences)) == 152
    assert {s[0] for s in sequences} == LEADS
    assert len({k for _, k in KORVU}) == 143


@pytest.mark.parametrize("character,korvu", KORVU, ids=[f"U+{ord(c):04X}" for c, _ in KORVU])
def test_each_sequence_alone_gives_its_korvu_byte(work, character, korvu):
    data = character.encode()
    result, output = convert(work, data)
    assert output == bytes([korvu])
    assert result.status == 0
    assert result.stdout.startswith(b"Converting %d bytes...\n" % len(data))


EDGES = [
    # input, output (hex)
    ("", ""),
    ("41", "41"),
    ("00", "00"),
    ("C3 A4", "01"),
    ("E2 80 A6", "FF"),
    ("C3 A4 41", "01 41"),
    ("E2 80 93 E2 80 94", "C4 C4"),
    ("C3 B7 C3 BA", "1F 1F"),
    # Unmatched lead bytes are dropped; what follows is taken afresh.
    ("E2 41 42", "41 42"),
    ("E2 80 41", "80 41"),
    ("E2 C3 A4", "01"),
    ("E2 D0 96", "86"),
    ("E2 E2 80 9E", "F6"),
    ("E2 80 C3 A4", "80 01"),
    ("C3 E2 80 A6", "FF"),
    ("C3 41", "41"),
    ("C3 C3 A4", "01"),
    ("C3 20", "20"),  # a real space matches no rule, as the preset does
    ("E2 20 20", "20 20"),
    ("C2 A0", "20"),
    ("D0 90", "80"), ("D0 BF", "AF"), ("D0 81", "FA"), ("D0 8E", "BB"),
    ("D0 8F", "8F"),  # U+040F has no Korvu byte
    ("D1 80", "E0"), ("D1 8F", "EF"), ("D1 91", "FB"), ("D1 9E", "BC"),
    ("D1 90", "90"),  # U+0450 neither
    # Sequences of other lead bytes, and lone continuation bytes, are copied.
    ("F0 9F 98 80", "F0 9F 98 80"),
    ("C6 80", "C6 80"),
    ("80 BF", "80 BF"),
    # Guards at the end of the input.
    ("41 E2 80 9E", "41 F6"),
    ("41 E2 80", "41 80"),
    ("E2 80", "80"),
    ("E2 E2", ""),
    ("41 C3", "41"),
    ("41 D0", "41"),
] + [(f"{lead:02X}", "") for lead in sorted(LEADS)]


@pytest.mark.parametrize("given,expected", EDGES, ids=[e[0] or "empty" for e in EDGES])
def test_edge_cases(work, given, expected):
    result, output = convert(work, bytes.fromhex(given))
    assert output == bytes.fromhex(expected)
    assert result.status == 0


def test_every_byte_outside_the_lead_bytes_is_copied_unchanged(work):
    data = bytes(v for v in range(256) if v not in LEADS)
    assert len(data) == 249
    result, output = convert(work, data)
    assert output == data
    assert result.stdout == console(249, 0, *range(1, 101))


def test_a_mixed_text(work):
    # Ø (C3 98) and € (E2 82 AC) have no Korvu byte: their lead bytes are dropped.
    text = "Grüße – „Привет“…\u00a0ÆØ € ok\r\n"
    expected = b"Gr\x05\x06e \xc4 \xf6\x8f\xe0\xa8\xa2\xa5\xe2\xf4\xff \xdc\x98 \x82\xac ok\r\n"
    result, output = convert(work, text.encode())
    assert output == expected
