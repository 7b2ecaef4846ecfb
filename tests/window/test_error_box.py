"""The error box as the clock window's own dialog: the missing font at the set-up."""
import pytest

from conftest import BLACK, LIGHT_BLUE, TITLE, colours, wait_for

CAPTION = "Unhandled Error #258 - alarm"
TEXT = "Line: 11 (in main module)\nInvalid handle\nContinue?"


def box_text(display, box):
    out = display.run("xprop", "-id", str(box), "_PLATFORM_BOX_TEXT")
    return out.split("=", 1)[1].strip().encode().decode("unicode_escape").strip('"')


def open_box(start_alarm, display):
    alarm = start_alarm(with_font=False)
    box = alarm.window(CAPTION)
    clock = display.find("Untitled")
    assert clock, "the clock window keeps its first title while the box is open"
    assert box_text(display, box) == TEXT
    assert display.run("xprop", "-id", str(box), "WM_TRANSIENT_FOR").split()[-1] == hex(clock)
    return alarm, box, clock


@pytest.mark.parametrize("answer", ["y", "Return"])
def test_yes_goes_on_with_the_built_in_font(start_alarm, display, answer):
    alarm, box, clock = open_box(start_alarm, display)
    display.key(box, answer)
    assert alarm.window(TITLE) == clock
    assert wait_for(lambda: display.geometry(clock)[2:] == (80, 16), 5), display.geometry(clock)
    assert wait_for(lambda: colours(display.screenshot(clock)) == {bytes(LIGHT_BLUE), bytes(BLACK)}, 5)
    assert not display.find(CAPTION)
    assert alarm.running()


def test_no_ends_the_program_with_status_0(start_alarm, display):
    alarm, box, _ = open_box(start_alarm, display)
    display.key(box, "n")
    assert alarm.ended_within(5) == 0
