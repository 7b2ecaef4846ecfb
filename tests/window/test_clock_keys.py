"""Keys of the clock: Esc at the key test, the keys that end or pause it at once, the buffer."""
import math
import re
import time

import pytest

from conftest import close_window, glyph_cells, read_row, wait_for

PASS = 1 / 3  # seconds between two key tests


def running_clock(start_alarm, display):
    alarm = start_alarm()
    window = alarm.window()
    # The set-up is done and passes run once the window has taken the clock's height.
    assert wait_for(lambda: display.geometry(window)[3] == 240, 10), display.geometry(window)
    return alarm, window


@pytest.mark.parametrize("keys", [["Escape"], ["shift+Escape"]])
def test_escape_ends_the_program_at_the_next_key_test(start_alarm, display, keys):
    alarm, window = running_clock(start_alarm, display)
    display.key(window, *keys)
    assert alarm.ended_within(5) == 0


@pytest.mark.parametrize("paused", [False, True])
@pytest.mark.parametrize("how", ["alt+F4", "ctrl+Pause", "close"])
def test_alt_f4_break_and_closing_end_the_program_also_while_paused(start_alarm, display, how, paused):
    alarm, window = running_clock(start_alarm, display)
    if paused:
        display.key(window, "Pause")
        time.sleep(0.5)
        assert alarm.running()
    if how == "close":
        close_window(display, window)
    else:
        display.key(window, how)
    assert alarm.ended_within(5) == 0


@pytest.mark.parametrize("keys", [["alt+Escape"], ["Return"]])
def test_alt_escape_and_enter_do_not_end_it(start_alarm, display, keys):
    alarm, window = running_clock(start_alarm, display)
    before = display.geometry(window)
    display.key(window, *keys)
    assert alarm.ended_within(1.5) is None
    assert display.geometry(window) == before  # Enter alone switches nothing
    display.key(window, "Escape")
    assert alarm.ended_within(5) == 0


def seconds_behind(shown):
    """How far the time of day has gone on past the time the clock shows, in seconds."""
    hours, minutes, seconds = map(int, shown.split(":"))
    now = time.localtime()
    return (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec - (hours * 3600 + minutes * 60 + seconds)) % 86400


def test_pause_freezes_the_clock_until_a_key_that_is_used_up(start_alarm, display):
    cell_width, cells = glyph_cells(" 0123456789:")
    alarm = start_alarm()
    window = alarm.placed_window()

    def shown():
        row = read_row(display.screenshot(window), cell_width, cells)
        return re.fullmatch(r" (\d\d:\d\d:\d\d) ", row) and row.strip()

    assert wait_for(shown, 10), "the clock shows no time"
    display.key(window, "Pause")
    # Frozen: the time shown falls behind the time of day, and stays while the day goes
    # on by two more changes of the second.
    frozen = wait_for(lambda: (lambda time_shown: time_shown and seconds_behind(time_shown) >= 2 and time_shown)(
        shown()), 30)
    assert frozen, "the clock did not stop"
    frozen_shot = display.screenshot(window)
    assert wait_for(lambda: seconds_behind(frozen) >= 4, 10)
    assert display.screenshot(window) == frozen_shot
    display.key(window, "Escape")  # resumes, and is used up
    assert wait_for(lambda: display.screenshot(window) != frozen_shot, 3), "the clock did not go on"
    assert alarm.running()
    display.key(window, "Escape")
    assert alarm.ended_within(5) == 0


def test_five_keys_then_escape_end_it_five_passes_later(start_alarm, display):
    alarm, window = running_clock(start_alarm, display)
    sent = time.monotonic()
    display.key(window, "a", "b", "Up", "F1", "Return", "Escape")
    assert alarm.ended_within(10) == 0
    # One key a pass: Esc is taken at the sixth key test, at least five passes on.
    assert time.monotonic() - sent > 5 * PASS - PASS / 2


def test_escape_is_lost_while_fifteen_keys_wait(start_alarm, display):
    alarm, window = running_clock(start_alarm, display)
    # Enter alone and an extended key take one entry each, like a letter.
    display.key(window, *["x"] * 12, "Return", "Up", "F1", "Escape")
    # 15 passes take the 15 keys; a buffered Esc would end the program by then.
    assert alarm.ended_within(15 * PASS + 2) is None
    display.key(window, "Escape")
    assert alarm.ended_within(5) == 0


def still_picture(display, window):
    """The window's picture once it has stood still across a change of the wall clock's
    second (a running clock shows each new second within a pass), or None."""
    for _ in range(5):
        before = display.screenshot(window)
        next_second = math.floor(time.time()) + 1
        time.sleep(next_second + 2 * PASS - time.time())
        if display.screenshot(window) == before:
            return before
    return None


@pytest.mark.parametrize("key", ["shift", "ctrl", "alt", "super", "Num_Lock", "Caps_Lock", "Scroll_Lock"])
def test_a_modifier_or_lock_key_alone_ends_a_pause(start_alarm, display, key):
    alarm, window = running_clock(start_alarm, display)
    display.key(window, "Pause")
    frozen = still_picture(display, window)
    assert frozen, "Pause did not hold the clock"
    display.key(window, key)
    assert wait_for(lambda: display.screenshot(window) != frozen, 5), "the clock did not go on"
    # The pause is over: Esc is no longer used up to resume, and ends the program.
    display.key(window, "Escape")
    assert alarm.ended_within(5) == 0


def test_ctrl_num_lock_pauses_and_its_own_press_does_not_resume(start_alarm, display):
    alarm, window = running_clock(start_alarm, display)
    # Real key events under the pointer: a sent Num Lock carries its own lock bit as if on.
    display.run("xdotool", "mousemove", "--window", str(window), "10", "10", "key", "ctrl+Num_Lock")
    frozen = still_picture(display, window)
    assert frozen, "Ctrl+Num Lock did not hold the clock"
    display.key(window, "a")
    assert wait_for(lambda: display.screenshot(window) != frozen, 5), "the clock did not go on"
    display.key(window, "Escape")
    assert alarm.ended_within(5) == 0
