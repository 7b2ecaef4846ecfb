"""TrueType files made at test time from a real face, each wrong in one way that a
hostile file could be: its tables patched with struct, its bytes cut short."""
import struct


def tables(face):
    """Each table's tag and where it lies: {tag: (offset, length)}."""
    count = struct.unpack_from(">H", face, 4)[0]
    found = {}
    for entry in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", face, 12 + 16 * entry)
        found[tag.decode("latin-1")] = (offset, length)
    return found


def units_per_em(face):
    return struct.unpack_from(">H", face, tables(face)["head"][0] + 18)[0]


def with_metrics(face, units_per_em=None, advance=None):
    """The face with another em size and every advance width changed."""
    out = bytearray(face)
    where = tables(face)
    if units_per_em is not None:
        struct.pack_into(">H", out, where["head"][0] + 18, units_per_em)
    if advance is not None:
        long_metrics = struct.unpack_from(">H", face, where["hhea"][0] + 34)[0]
        for glyph in range(long_metrics):
            struct.pack_into(">H", out, where["hmtx"][0] + 4 * glyph, advance)
    return bytes(out)


def with_vertical_metrics(face, ascender, descender):
    """The face with another ascender and descender in each table that may give them."""
    out = bytearray(face)
    where = tables(face)
    struct.pack_into(">hh", out, where["hhea"][0] + 4, ascender, descender)
    struct.pack_into(">hh", out, where["OS/2"][0] + 68, ascender, descender)
    struct.pack_into(">HH", out, where["OS/2"][0] + 74, max(ascender, 0), max(-descender, 0))
    return bytes(out)


def with_glyph_count(face, count):
    out = bytearray(face)
    struct.pack_into(">H", out, tables(face)["maxp"][0] + 4, count)
    return bytes(out)


def cut_short(face, keep):
    """The first keep bytes of the file."""
    return face[:keep]


def character_map(face):
    """{code: glyph} of the face's Windows Unicode map (format 4)."""
    cmap = tables(face)["cmap"][0]
    for record in range(struct.unpack_from(">H", face, cmap + 2)[0]):
        platform, encoding, offset = struct.unpack_from(">HHI", face, cmap + 4 + 8 * record)
        if (platform, encoding) == (3, 1) and struct.unpack_from(">H", face, cmap + offset)[0] == 4:
            return _read_format_4(face, cmap + offset)
    raise ValueError("no Windows Unicode map of format 4")


def _read_format_4(face, table):
    segments = struct.unpack_from(">H", face, table + 6)[0] // 2
    ends = struct.unpack_from(">%dH" % segments, face, table + 14)
    starts = struct.unpack_from(">%dH" % segments, face, table + 16 + 2 * segments)
    deltas = struct.unpack_from(">%dH" % segments, face, table + 16 + 4 * segments)
    range_offsets_at = table + 16 + 6 * segments
    mapping = {}
    for segment in range(segments):
        range_offset = struct.unpack_from(">H", face, range_offsets_at + 2 * segment)[0]
        for code in range(starts[segment], ends[segment] + 1):
            if code == 0xFFFF:
                continue
            if range_offset == 0:
                glyph = (code + deltas[segment]) & 0xFFFF
            else:
                at = range_offsets_at + 2 * segment + range_offset + 2 * (code - starts[segment])
                glyph = struct.unpack_from(">H", face, at)[0]
                glyph = (glyph + deltas[segment]) & 0xFFFF if glyph else 0
            if glyph:
                mapping[code] = glyph
    return mapping


def _format_4(mapping):
    """A format 4 map of these codes: one segment for each run of codes with glyphs in step."""
    runs = []
    for code in sorted(mapping):
        if runs and code == runs[-1][1] + 1 and mapping[code] - code == mapping[runs[-1][0]] - runs[-1][0]:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    runs.append([0xFFFF, 0xFFFF])
    count = len(runs)
    deltas = [(mapping[start] - start) & 0xFFFF if start != 0xFFFF else 1 for start, _ in runs]
    body = struct.pack(">%dH" % count, *[end for _, end in runs]) + b"\0\0"
    body += struct.pack(">%dH" % count, *[start for start, _ in runs])
    body += struct.pack(">%dH" % count, *deltas) + bytes(2 * count)
    return struct.pack(">HHHHHHH", 4, 14 + len(body), 0, 2 * count, 0, 0, 0) + body


def without_characters(face, characters):
    """The face with these characters left out of its map: it lacks their glyphs. The new
    map is added at the end of the file and the table directory points to it."""
    mapping = {code: glyph for code, glyph in character_map(face).items() if chr(code) not in characters}
    subtable = _format_4(mapping)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable
    out = bytearray(face) + bytes(-len(face) % 4)
    at = len(out)
    out += cmap
    count = struct.unpack_from(">H", face, 4)[0]
    for entry in range(count):
        if face[12 + 16 * entry:16 + 16 * entry] == b"cmap":
            struct.pack_into(">II", out, 12 + 16 * entry + 8, at, len(cmap))
    return bytes(out)


def with_glyph_contours(face, character, contours):
    """The face with the glyph of one character claiming another number of contours."""
    where = tables(face)
    glyph = character_map(face)[ord(character)]
    long_offsets = struct.unpack_from(">h", face, where["head"][0] + 50)[0] == 1
    if long_offsets:
        start = struct.unpack_from(">I", face, where["loca"][0] + 4 * glyph)[0]
    else:
        start = 2 * struct.unpack_from(">H", face, where["loca"][0] + 2 * glyph)[0]
    out = bytearray(face)
    struct.pack_into(">h", out, where["glyf"][0] + start, contours)
    return bytes(out)
