"""The whole alarm clock under a faked time of day: it rings at 16:00:01 with the tune
at volume 1, then at volume 2; Esc ends it, and so does closing the window in a hold."""
import pytest

from support.alarm_process import Alarm, close_window
from support.alarm_tune import FIRST_FRAMES, check_tune
from support.openal_capture import capture_env
from support.wave_capture import Capture, wait_for_captured_seconds


@pytest.fixture
def alarm(tmp_path, display):
    """Starts the alarm at a faked 15:59:55; gives the process and its window. The set-up
    must see a time before 16:00:00, and on a loaded machine it may take seconds."""
    started = Alarm(display, fake_time="2026-12-14 15:59:55", env=capture_env(tmp_path, display.env))
    yield started.process, started.window()
    started.stop()


def test_rings_from_160001_with_the_tune_at_rising_volume_and_esc_ends_it(tmp_path, display, alarm):
    process, window = alarm
    # Device open at 15:59:56; 16:00:01 five seconds on; each tune lasts 1.73 s.
    wait_for_captured_seconds(tmp_path / "capture.wav", 13, 40)
    display.key(window, "Escape")
    _, err = process.communicate(timeout=15)
    assert process.returncode == 0, err
    assert "Unhandled Error" not in err

    capture = Capture(tmp_path / "capture.wav")
    first = capture.onset()
    # The first ringing pass comes within a third of a second after 16:00:01; the tune
    # 119 passes of a sixtieth later. The capture may start with some silence of its own.
    assert 6.9 <= first / 44100 <= 7.9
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
    # The first tune starts about 7.1 s into the capture and holds the program until 8.5 s.
    wait_for_captured_seconds(tmp_path / "capture.wav", 7.7, 40)
    if how == "close":
        close_window(display, window)
    else:
        display.key(window, how)
    process.communicate(timeout=5)
    assert process.returncode == 0

    capture = Capture(tmp_path / "capture.wav")
    first = capture.onset()
    assert len(capture) < first + FIRST_FRAMES[1][1]
