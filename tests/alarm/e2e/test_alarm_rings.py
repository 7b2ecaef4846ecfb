"""The whole alarm clock under a faked time of day: it rings at 16:00:01 with the tune
at volume 1, then at volume 2; Esc ends it, and so does closing the window in a hold."""
import pytest

from support.alarm_process import Alarm, close_window
from support.alarm_tune import FIRST_FRAMES, check_tune
from support.openal_capture import capture_env
from support.waiting import wait_for
from support.wave_capture import Capture, captured_seconds, wait_for_captured_seconds

LIGHT_BLUE = bytes((85, 85, 255))
# The faked clock starts at 15:59:35 and the capture a second later, when the device
# opens: 16:00:01 comes 25 s into the capture.
ALARM_SECONDS = 25


@pytest.fixture
def alarm(tmp_path, display):
    """Starts the alarm at a faked 15:59:35 and waits for its first pass; gives the
    process and its window. The first pass must see a time before 16:00:00, so a slow
    set-up on a loaded machine has twenty-odd seconds."""
    capture = tmp_path / "capture.wav"
    started = Alarm(display, fake_time="2026-12-14 15:59:35", env=capture_env(tmp_path, display.env))
    window = started.window()
    assert wait_for(lambda: LIGHT_BLUE in display.screenshot(window)[2], 20), "the window shows no time"
    assert captured_seconds(capture) < ALARM_SECONDS - 2, "the first pass came too late to see 15:59:59"
    yield started.process, window
    started.stop()


def test_rings_from_160001_with_the_tune_at_rising_volume_and_esc_ends_it(tmp_path, display, alarm):
    process, window = alarm
    # Each tune lasts 1.73 s, the second 3.4 s after the first.
    wait_for_captured_seconds(tmp_path / "capture.wav", ALARM_SECONDS + 8, 60, process)
    display.key(window, "Escape")
    _, err = process.communicate(timeout=15)
    assert process.returncode == 0, err
    assert "Unhandled Error" not in err

    capture = Capture(tmp_path / "capture.wav")
    first = capture.onset()
    # The first ringing pass comes within a third of a second after 16:00:01, and the tune
    # with it.
    # The capture may start with some silence of its own.
    assert ALARM_SECONDS + 1.9 <= first / 44100 <= ALARM_SECONDS + 2.9
    second = capture.onset(check_tune(capture, first, 1))
    check_tune(capture, second, 2)
    assert capture.silent(first + FIRST_FRAMES[1][1], second)
    # The 1,396 ms hold and 119 passes at 60 a second: about 3.4 s, never less; a loaded
    # machine makes it longer (bench/alarm/sound_ringing.py measures it). At 3 passes a
    # second the passes alone would take 40 s.
    assert 3.38 - 0.25 <= (second - first) / 44100 < 10


@pytest.mark.parametrize("how", ["close", "alt+F4", "ctrl+Pause"])
def test_closing_the_window_during_a_hold_ends_it_and_cuts_the_tune_off(tmp_path, display, alarm, how):
    process, window = alarm
    # The first tune starts about 27.1 s into the capture and holds the program until 28.5 s.
    wait_for_captured_seconds(tmp_path / "capture.wav", ALARM_SECONDS + 2.7, 60, process)
    if how == "close":
        close_window(display, window)
    else:
        display.key(window, how)
    process.communicate(timeout=5)
    assert process.returncode == 0

    capture = Capture(tmp_path / "capture.wav")
    first = capture.onset()
    assert len(capture) < first + FIRST_FRAMES[1][1]
