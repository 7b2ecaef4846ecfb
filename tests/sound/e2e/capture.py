"""Runs programs with OpenAL Soft writing what reaches the device to a WAV file, and
reads that file back as frames."""
import array
import os
import pathlib
import struct
import subprocess
import sys
import time

ALSOFT_CONF = """[general]
drivers = wave
channels = stereo
frequency = 44100
sample-type = int16
dither = false
output-limiter = false
stereo-mode = speakers
hrtf = false
[wave]
file = $CAPTURE_WAV
"""


def build_dir() -> pathlib.Path:
    return pathlib.Path(os.environ["BUILD_DIR"])


def capture_env(folder: pathlib.Path) -> dict:
    conf = folder / "alsoft.conf"
    conf.write_text(ALSOFT_CONF)
    env = dict(os.environ)
    env.pop("ALSOFT_DRIVERS", None)
    env["ALSOFT_CONF"] = str(conf)
    env["CAPTURE_WAV"] = str(folder / "capture.wav")
    return env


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


class VirtualDisplay:
    """A private Xvfb on a free display number."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()

    def find_window(self, title, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True, text=True,
                                   env=dict(os.environ, DISPLAY=self.name)).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise AssertionError(f"no window named {title}")

    def key(self, window, key):
        subprocess.run(["xdotool", "key", "--window", window, key], env=dict(os.environ, DISPLAY=self.name),
                       capture_output=True, check=True)

    def close(self):
        self.server.terminate()
        self.server.wait()


def wait_for_captured_seconds(path: pathlib.Path, seconds: float, timeout: float):
    """The writer streams in real time: wait until the file holds this much sound."""
    wanted = 44 + seconds * 44100 * 4
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if path.exists() and path.stat().st_size >= wanted:
            return
        time.sleep(0.1)
    raise AssertionError(f"the capture did not reach {seconds} s")
