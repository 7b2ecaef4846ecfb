"""The clock window: its title, size, picture, full-screen view and icon."""
import re
import time

import pytest

from conftest import (BLACK, LARGEST_WINDOW, LIGHT_BLUE, SCREEN, Display, alarm_in, colours, glyph_cells, read_row,
                      wait_for)

CHARACTERS = " 0123456789:"
# Only a bound against a hang: a loaded machine draws and reads back a full screen slowly.
FULL_SCREEN_LIMIT = 20


def test_window_is_ten_cells_of_the_font_and_shows_the_faked_time(start_alarm, display):
    cell_width, cells = glyph_cells(CHARACTERS)
    alarm = start_alarm(fake_time="2026-12-14 15:59:58")
    window = alarm.placed_window()
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    # Until the first refresh a frame may show the line half printed: wait for a whole one.
    shown = wait_for(lambda: (lambda row: re.fullmatch(r" \d\d:\d\d:\d\d ", row) and row)(
        read_row(display.screenshot(window), cell_width, cells)), 10)
    assert shown and re.fullmatch(r" (15:59:5[89]|16:00:0\d) ", shown), shown
    assert colours(display.screenshot(window)) == {bytes(LIGHT_BLUE), bytes(BLACK)}


def test_next_second_shows_within_a_third_of_a_second(start_alarm, display):
    cell_width, cells = glyph_cells(CHARACTERS)
    window = start_alarm().placed_window()
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    # Until the first refresh a frame may show the line half printed.
    assert wait_for(lambda: re.fullmatch(r" \d\d:\d\d:\d\d ", read_row(display.screenshot(window), cell_width, cells)), 10)
    # For each change of the shown second, when it happened relative to that second's
    # start: after the last capture that still showed the old time, before the first
    # capture that shows the new one.
    earliest, latest = [], []
    previous, previous_began = None, None
    deadline = time.time() + 8
    while time.time() < deadline and len(latest) < 4:
        began = time.time()
        shown = read_row(display.screenshot(window), cell_width, cells)
        ended = time.time()
        assert "?" not in shown, shown
        if previous is not None and shown != previous:
            hours, minutes, seconds = map(int, shown.strip().split(":"))
            local = time.localtime(ended)
            second_start = time.mktime(local[:3] + (hours, minutes, seconds) + local[6:])
            earliest.append(previous_began - second_start)
            latest.append(ended - second_start)
        previous, previous_began = shown, began
    assert len(latest) >= 3, latest
    assert all(delay >= 0 for delay in latest), latest  # never ahead of the clock
    # A pass every third of a second: some change must have come within that.
    assert min(earliest) < 1 / 3 + 0.05, earliest


def test_alt_enter_toggles_stretched_smoothed_full_screen_and_back(start_alarm, display):
    window = start_alarm().placed_window(20, 30)
    cell_width, _ = glyph_cells("W")
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    before = display.geometry(window)

    display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window) == (0, 0) + SCREEN, FULL_SCREEN_LIMIT), display.geometry(window)
    full = wait_for(lambda: (lambda shot: shot if len(colours(shot)) > 2 else None)(display.screenshot(window)), FULL_SCREEN_LIMIT)
    assert full, "the stretched frame shows no smoothed colours"
    assert bytes(LIGHT_BLUE) in colours(full)

    display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window) == before, FULL_SCREEN_LIMIT), (display.geometry(window), before)
    assert wait_for(lambda: colours(display.screenshot(window)) == {bytes(LIGHT_BLUE), bytes(BLACK)}, FULL_SCREEN_LIMIT)


def test_window_carries_the_32_and_16_pixel_icons(start_alarm, display):
    window = start_alarm().window()
    raw = wait_for(lambda: display.run("xprop", "-id", str(window), "-notype", "-f", "_NET_WM_ICON", "32c",
                                       "=$0+", "_NET_WM_ICON", check=False).partition("=")[2], 5)
    items = [int(item) for item in raw.split(",")]
    assert items[:2] == [32, 32] and items[2 + 32 * 32:4 + 32 * 32] == [16, 16]
    assert len(items) == 4 + 32 * 32 + 16 * 16
    for pixels in (items[2:2 + 32 * 32], items[4 + 32 * 32:]):
        alphas = {pixel >> 24 for pixel in pixels}
        assert 0 in alphas and 255 in alphas  # a drawing on a transparent ground
        assert len({pixel & 0xFFFFFF for pixel in pixels if pixel >> 24 == 255}) > 3  # in several colours


def test_without_the_display_mode_the_program_ends_with_status_1(tmp_path):
    display = Display(extra_args=("-extension", "GLX"))
    try:
        alarm = alarm_in(display, str(tmp_path))
        assert alarm.ended_within(20) == 1
        assert not display.find("Untitled")
    finally:
        display.close()


def test_a_resize_by_the_user_is_undone(start_alarm, display):
    window = start_alarm().placed_window()
    cell_width, _ = glyph_cells("W")
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    display.run("xdotool", "windowsize", str(window), "300", "500")
    time.sleep(0.3)
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 5), display.geometry(window)


@pytest.mark.parametrize("full_screen", [False, True], ids=["windowed", "full screen"])
def test_a_window_too_large_to_show_shows_the_time_again_once_it_is_back(start_alarm, display, full_screen):
    cell_width, cells = glyph_cells(CHARACTERS)
    alarm = start_alarm()
    window = alarm.placed_window()
    size = (10 * cell_width, 240)
    assert wait_for(lambda: display.geometry(window)[2:] == size, 10)

    def shown_time():
        row = read_row(display.screenshot(window), cell_width, cells)
        return re.fullmatch(r" \d\d:\d\d:\d\d ", row) and row

    before = wait_for(shown_time, 10)
    assert before
    if full_screen:
        display.key(window, "alt+Return")
        assert wait_for(lambda: display.geometry(window) == (0, 0) + SCREEN, FULL_SCREEN_LIMIT)
    display.run("xdotool", "windowsize", str(window), str(LARGEST_WINDOW), str(LARGEST_WINDOW))
    # In its window the clock takes its own size back; full screen keeps any size until
    # Alt+Enter leaves it.
    if full_screen:
        display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window)[2:] == size, FULL_SCREEN_LIMIT), display.geometry(window)
    # A later second, drawn after the window is back.
    assert wait_for(lambda: (shown := shown_time()) and shown != before, 10)
    display.key(window, "Escape")
    assert alarm.ended_within(20) == 0
    assert alarm.process.communicate()[1] == ""
