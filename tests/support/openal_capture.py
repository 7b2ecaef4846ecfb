"""OpenAL Soft writing what reaches the device to a WAV file, in real time."""
import os
import pathlib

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


def capture_env(folder: pathlib.Path, base=None) -> dict:
    """The environment under which a program's sound goes to folder/capture.wav."""
    conf = folder / "alsoft.conf"
    conf.write_text(ALSOFT_CONF)
    env = dict(os.environ if base is None else base)
    env.pop("ALSOFT_DRIVERS", None)
    env["ALSOFT_CONF"] = str(conf)
    env["CAPTURE_WAV"] = str(folder / "capture.wav")
    return env


def silent_env(base=None) -> dict:
    """The environment under which a program plays to OpenAL Soft's null device."""
    return dict(os.environ if base is None else base, ALSOFT_DRIVERS="null")
