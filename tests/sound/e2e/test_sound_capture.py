"""The tune and the beep as they reach the audio device, through the real platform."""
import subprocess

import pytest

from support.alarm_process import build_dir
from support.alarm_tune import FIRST_FRAMES, check_tune
from support.openal_capture import capture_env
from support.wave_capture import Capture

BEEP_FRAMES = 8776
RAW_VALUES = [100, -100, 32767, -32768, 1, -1, 2, -2, 0, 12345, -12345]


def toward_zero(value):
    return value - 1 if value > 0 else value + 1 if value < 0 else 0


@pytest.fixture(scope="module")
def run(tmp_path_factory):
    folder = tmp_path_factory.mktemp("capture")
    script = "tune 1 wait 2000 tune 2 wait 2500 beep 4 wait 1000 raw wait 500".split()
    done = subprocess.run([str(build_dir() / "tests/sound/sound_script"), *script],
                          env=capture_env(folder), capture_output=True, text=True, timeout=60)
    return done, Capture(folder / "capture.wav")


def test_the_program_ends_with_status_0_after_two_holds_of_1396_ms(run):
    done, _ = run
    assert done.returncode == 0, done.stderr
    assert done.stdout.split("\n")[:2] == ["hold 1396", "hold 1396"]


def test_the_tune_at_volume_1_then_2(run):
    _, capture = run
    first_end = check_tune(capture, capture.onset(), 1)
    second = capture.onset(first_end)
    check_tune(capture, second, 2)
    # The second came after the first's hold and the wait between them.
    assert second - capture.onset() > 3.3 * 44100


def beep_onsets(capture, start, count):
    onsets = [capture.onset(start)]
    while len(onsets) < count:
        onsets.append(capture.onset(onsets[-1] + BEEP_FRAMES))
    return onsets


def test_beeps_are_8776_frames_of_783_hz_at_full_scale(run):
    _, capture = run
    second = capture.onset(check_tune(capture, capture.onset(), 1))
    after_tunes = second + FIRST_FRAMES[2][1]
    for onset in beep_onsets(capture, after_tunes, 4):
        end = onset + BEEP_FRAMES
        assert capture.frequency(onset, end) == pytest.approx(783.99, abs=0.05)
        assert 32400 <= capture.peak(onset, end) <= 32766  # full scale, stored one step nearer zero
        assert abs(capture.left[onset + 1] - 2329) <= 1  # about 2,330 a frame, less the step
        # After it either silence or the next beep straight on, from zero.
        assert capture.silent(end, end + 100) or (capture.left[end] == 0 and capture.left[end + 1] > 0)


def test_both_channels_are_equal_in_every_frame_of_the_alarms_sounds(run):
    _, capture = run
    second = capture.onset(check_tune(capture, capture.onset(), 1))
    last_beep = beep_onsets(capture, second + FIRST_FRAMES[2][1], 4)[-1]
    end = last_beep + BEEP_FRAMES
    assert capture.left[:end] == capture.right[:end]


def test_every_sample_arrives_one_step_nearer_to_zero(run):
    _, capture = run
    second = capture.onset(check_tune(capture, capture.onset(), 1))
    last_beep = beep_onsets(capture, second + FIRST_FRAMES[2][1], 4)[-1]
    raw = capture.onset(last_beep + BEEP_FRAMES) + 1  # the block starts with 100, not 0
    count = len(RAW_VALUES)
    for i in range(4096):
        assert capture.left[raw + i] == toward_zero(RAW_VALUES[i % count]), f"left {i}"
        assert capture.right[raw + i] == toward_zero(RAW_VALUES[(i + count - 3) % count]), f"right {i}"


# No backend at all: alcOpenDevice fails. OpenAL Soft's null backend: a device that plays to nothing.
@pytest.mark.parametrize("drivers", ["no_such_driver", "null"], ids=["no_device", "null_device"])
def test_without_a_device_there_is_no_error_and_the_holds_keep_their_length(tmp_path, drivers):
    env = capture_env(tmp_path)
    del env["ALSOFT_CONF"]
    env["ALSOFT_DRIVERS"] = drivers
    done = subprocess.run([str(build_dir() / "tests/sound/sound_script"),
                           *"tune 1 wait 2000 tune 2 beep 2".split()],
                          env=env, capture_output=True, text=True, timeout=60)
    assert done.returncode == 0
    assert done.stdout.split("\n")[:2] == ["hold 1396", "hold 1396"]
    assert "Unhandled Error" not in done.stderr
    assert not (tmp_path / "capture.wav").exists()


def said_by_script(tmp_path, script):
    """Runs the sound script; what it said, as (what, milliseconds) pairs."""
    done = subprocess.run([str(build_dir() / "tests/sound/sound_script"), *script.split()],
                          env=capture_env(tmp_path), capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return [(what, float(ms)) for what, ms in (line.rsplit(" ", 1) for line in done.stdout.splitlines())]


def test_a_pause_holds_the_final_beeping_inside_a_beep_and_the_key_that_ends_it_is_used_up(tmp_path):
    said = said_by_script(tmp_path, "pausekey 1000 beeping 6")
    paused = next(ms for what, ms in said if what == "paused")
    pressed = next(ms for what, ms in said if what == "key pressed")
    beeps = [ms for what, ms in said if what == "beep"]
    assert len(beeps) == 6
    # No beep ends while paused: the beep under way holds until the key.
    assert not [ms for ms in beeps if paused < ms < pressed]
    assert [ms for ms in beeps if ms > pressed], "the beeping goes on after the key"
    assert "key" not in [what for what, _ in said], "the key that ends the pause is used up"


def test_closing_the_window_during_the_final_beeping_ends_the_program_inside_a_beep(tmp_path):
    said = said_by_script(tmp_path, "closein 1000 beeping 100")
    closed = next(ms for what, ms in said if what == "closed")
    beeps = [ms for what, ms in said if what == "beep"]
    # A hundred beeps take 45 s: the stop is served inside the beep under way.
    assert 0 < len(beeps) < 100
    assert len([ms for ms in beeps if ms > closed]) <= 1, "beeps went on after the close"
