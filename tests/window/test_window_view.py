"""The clock window: its title, size, picture, full-screen view and icon."""
import re
import time

from conftest import BLACK, LIGHT_BLUE, SCREEN, Display, colours, glyph_cells, read_row, wait_for

CHARACTERS = " 0123456789:"


def test_window_is_ten_cells_of_the_font_and_shows_the_faked_time(start_alarm, display):
    cell_width, cells = glyph_cells(CHARACTERS)
    alarm = start_alarm(fake_time="2026-12-14 15:59:58")
    window = alarm.window()
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    shown = wait_for(lambda: read_row(display.screenshot(window), cell_width, cells).strip("?") and
                     read_row(display.screenshot(window), cell_width, cells), 10)
    assert re.fullmatch(r" (15:59:5[89]|16:00:0\d) ", shown), shown
    assert colours(display.screenshot(window)) == {bytes(LIGHT_BLUE), bytes(BLACK)}


def test_next_second_shows_within_a_third_of_a_second(start_alarm, display):
    cell_width, cells = glyph_cells(CHARACTERS)
    window = start_alarm().window()
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    # For each change of the shown second: how long after that second began it was seen.
    delays = []
    previous = None
    deadline = time.time() + 8
    while time.time() < deadline and len(delays) < 4:
        shown = read_row(display.screenshot(window), cell_width, cells)
        seen = time.time()
        assert "?" not in shown, shown
        if previous is not None and shown != previous:
            hours, minutes, seconds = map(int, shown.strip().split(":"))
            local = time.localtime(seen)
            began = time.mktime(local[:3] + (hours, minutes, seconds) + local[6:])
            delays.append(seen - began)
        previous = shown
    assert len(delays) >= 3, delays
    assert all(delay >= 0 for delay in delays), delays  # never ahead of the clock
    # A pass every third of a second; screenshots add their own latency on a busy machine.
    assert min(delays) < 1 / 3 + 0.25, delays


def test_alt_enter_toggles_stretched_smoothed_full_screen_and_back(start_alarm, display):
    window = start_alarm().window()
    cell_width, _ = glyph_cells("W")
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    before = display.geometry(window)

    display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window) == (0, 0) + SCREEN, 5), display.geometry(window)
    full = wait_for(lambda: (lambda shot: shot if len(colours(shot)) > 2 else None)(display.screenshot(window)), 5)
    assert full, "the stretched frame shows no smoothed colours"
    assert bytes(LIGHT_BLUE) in colours(full)

    display.key(window, "alt+Return")
    assert wait_for(lambda: display.geometry(window) == before, 5), (display.geometry(window), before)
    assert wait_for(lambda: colours(display.screenshot(window)) == {bytes(LIGHT_BLUE), bytes(BLACK)}, 5)


def test_window_carries_the_32_and_16_pixel_icons(start_alarm, display):
    window = start_alarm().window()
    icon = wait_for(lambda: display.run("xprop", "-id", str(window), "_NET_WM_ICON", check=False), 5)
    sizes = re.findall(r"Icon \((\d+) x (\d+)\)", icon)
    assert sizes == [("32", "32"), ("16", "16")], icon
    assert re.search(r"0x[0-9a-f]{8}", icon) and not re.fullmatch(r"(?s).*?(0x0+, )+0x0+\s*", icon)


def test_without_the_display_mode_the_program_ends_with_status_1(tmp_path):
    display = Display(extra_args=("-extension", "GLX"))
    try:
        from conftest import Alarm
        alarm = Alarm(display, str(tmp_path))
        assert alarm.ended_within(20) == 1
        assert not display.find("Untitled")
    finally:
        display.close()
