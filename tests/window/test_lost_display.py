"""The X server lost under the running clock, or its window destroyed by another client:
the process ends once, with status 1 and one line on standard error, whichever of its
connections sees the fault first and whatever is on the screen."""
import re

import pytest

from conftest import SCREEN, TITLE, close_window, wait_for
from test_error_box import CAPTION


# Each scene starts the clock and returns it with its top window, once there is one.
def running_clock(start_alarm, display):
    alarm = start_alarm()
    return alarm, alarm.window(TITLE)


def open_error_box(start_alarm, display):
    alarm = start_alarm(with_font=False)
    return alarm, alarm.window(CAPTION)


def full_screen(start_alarm, display):
    alarm = start_alarm()
    window = alarm.placed_window()
    display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window) == (0, 0) + SCREEN, 20)
    return alarm, window


def paused_clock(start_alarm, display):
    alarm = start_alarm()
    window = alarm.window(TITLE)
    display.key(window, "Pause")
    return alarm, window


def starting(start_alarm, display):
    return start_alarm(), None


SCENES = {
    "the clock running": running_clock,
    "an error box open": open_error_box,
    "full screen": full_screen,
    "the clock paused": paused_clock,
    "at start": starting,
}
# The clock's own window destroyed (a box destroyed leaves the question unanswered, and
# the clock window to close).
WINDOW_SCENES = {name: scene for name, scene in SCENES.items() if scene not in (starting, open_error_box)}


@pytest.mark.parametrize("scene", SCENES.values(), ids=SCENES.keys())
def test_losing_the_display_ends_the_process_with_status_1_and_one_line(start_alarm, display, scene):
    alarm, _ = scene(start_alarm, display)
    display.kill()
    assert alarm.ended_within(20) == 1
    _, err = alarm.process.communicate()
    # Before the window the toolkit may find no display at all, and says so instead.
    assert re.fullmatch(r"alarm: (lost the connection to X display %s|failed to open display '%s')\n"
                        % (re.escape(display.name), re.escape(display.name)), err), err


@pytest.mark.parametrize("scene", WINDOW_SCENES.values(), ids=WINDOW_SCENES.keys())
def test_its_window_destroyed_by_another_client_ends_the_process_with_status_1_and_one_line(start_alarm, display,
                                                                                              scene):
    alarm, window = scene(start_alarm, display)
    close_window(display, window, destroy=True)
    assert alarm.ended_within(20) == 1
    _, err = alarm.process.communicate()
    # A core request by its name (X_SendEvent), an extension's by its numbers (150.5).
    assert re.fullmatch(r"alarm: X error of failed request (X_\w+|\d+\.\d+): \w*Bad\w+( \(.+\))?\n", err), err
