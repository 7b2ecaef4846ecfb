"""The X server lost under the running clock: the process ends once, with status 1 and
one line on standard error, whichever of its connections sees the loss first and
whatever is on the screen."""
import re

import pytest

from conftest import SCREEN, TITLE, wait_for
from test_error_box import CAPTION


def running_clock(start_alarm, display):
    alarm = start_alarm()
    alarm.window(TITLE)
    return alarm


def open_error_box(start_alarm, display):
    alarm = start_alarm(with_font=False)
    alarm.window(CAPTION)
    return alarm


def full_screen(start_alarm, display):
    alarm = start_alarm()
    window = alarm.placed_window()
    display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window) == (0, 0) + SCREEN, 20)
    return alarm


def paused_clock(start_alarm, display):
    alarm = start_alarm()
    display.key(alarm.window(TITLE), "Pause")
    return alarm


def starting(start_alarm, display):
    return start_alarm()


SCENES = {
    "the clock running": running_clock,
    "an error box open": open_error_box,
    "full screen": full_screen,
    "the clock paused": paused_clock,
    "at start": starting,
}


@pytest.mark.parametrize("scene", SCENES.values(), ids=SCENES.keys())
def test_losing_the_display_ends_the_process_with_status_1_and_one_line(start_alarm, display, scene):
    alarm = scene(start_alarm, display)
    display.kill()
    assert alarm.ended_within(20) == 1
    _, err = alarm.process.communicate()
    # Before the window the toolkit may find no display at all, and says so instead.
    assert re.fullmatch(r"alarm: (lost the connection to X display %s|failed to open display '%s')\n"
                        % (re.escape(display.name), re.escape(display.name)), err), err
