"""Reads back what OpenAL Soft's file writer captured, as frames."""
import array
import pathlib
import struct
import sys

from support.waiting import wait_for


def read_riff_chunks(blob: bytes) -> dict:
    assert blob[:4] == b"RIFF" and blob[8:12] == b"WAVE", "not a WAV file"
    chunks, at = {}, 12
    while at + 8 <= len(blob):
        name, size = blob[at:at + 4], struct.unpack_from("<L", blob, at + 4)[0]
        chunks[name] = blob[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    return chunks


class Capture:
    """Left and right channels of a 16-bit stereo capture at 44,100 Hz."""

    def __init__(self, path: pathlib.Path):
        # The writer uses the extensible format header, which the wave module cannot read.
        chunks = read_riff_chunks(path.read_bytes())
        channels, rate = struct.unpack_from("<HL", chunks[b"fmt "], 2)
        bits = struct.unpack_from("<H", chunks[b"fmt "], 14)[0]
        assert (channels, rate, bits) == (2, 44100, 16)
        data = array.array("h", chunks[b"data"])
        if sys.byteorder != "little":
            data.byteswap()
        self.left = data[0::2]
        self.right = data[1::2]

    def __len__(self):
        return len(self.left)

    def onset(self, start: int = 0) -> int:
        """The frame before the first non-zero one from start on: tones begin at zero."""
        for i in range(start, len(self.left)):
            if self.left[i] != 0 or self.right[i] != 0:
                return i - 1
        raise AssertionError(f"no sound after frame {start}")

    def silent(self, first: int, end: int) -> bool:
        return not any(self.left[first:end]) and not any(self.right[first:end])

    def peak(self, first: int, end: int) -> int:
        return max(abs(v) for v in self.left[first:end])

    def frequency(self, first: int, end: int) -> float:
        """From the spacing of rising zero crossings, each placed by linear interpolation."""
        crossings = []
        samples = self.left
        for i in range(first + 1, end):
            if samples[i] > 0 and samples[i - 1] <= 0:
                crossings.append(i - 1 + (-samples[i - 1]) / (samples[i] - samples[i - 1]))
        assert len(crossings) >= 2, f"no tone in frames {first} to {end}"
        return 44100 * (len(crossings) - 1) / (crossings[-1] - crossings[0])


def captured_seconds(path: pathlib.Path) -> float:
    """How much sound the writer has put into the file so far."""
    return max(0, path.stat().st_size - 44) / (44100 * 4) if path.exists() else 0.0


def wait_for_captured_seconds(path: pathlib.Path, seconds: float, timeout: float, program):
    """The writer streams in real time: wait until the file holds this much sound; fails
    at once when program, the process that plays, ends first, telling how it ended."""
    wanted = 44 + seconds * 44100 * 4
    wait_for(lambda: (path.exists() and path.stat().st_size >= wanted) or program.poll() is not None, timeout,
             step=0.1)
    if program.poll() is not None:
        raise AssertionError(f"the program ended with status {program.returncode} after {captured_seconds(path):.1f} s"
                             f" of capture: {program.stderr.read()[-2000:]}")
    assert path.stat().st_size >= wanted, f"the capture reached {captured_seconds(path):.1f} s, not {seconds} s"
