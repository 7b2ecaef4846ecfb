"""The error box as the clock window's own dialog: the missing font at the set-up."""
import pytest

from conftest import BLACK, LARGEST_WINDOW, LIGHT_BLUE, TITLE, build_dir, close_window, colours, wait_for

CAPTION = "Unhandled Error #258 - alarm"
TEXT = "Line: 11 (in main module)\nInvalid handle\nContinue?"
BOX_GROUND = (240, 240, 240)


def box_text(display, box):
    out = wait_for(lambda: "=" in (text := display.run("xprop", "-id", str(box), "_PLATFORM_BOX_TEXT")) and text, 5)
    assert out, "the box publishes no text"
    value = out.split("=", 1)[1].strip()
    if value.startswith("0x"):  # xprop at times lists a UTF8_STRING's bytes instead of the text
        return bytes(int(byte, 16) for byte in value.split(",")).decode()
    return value.encode().decode("unicode_escape").strip('"')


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
    alarm.placed_window()
    assert wait_for(lambda: display.geometry(clock)[2:] == (80, 16), 5), display.geometry(clock)
    assert wait_for(lambda: colours(display.screenshot(clock)) == {bytes(LIGHT_BLUE), bytes(BLACK)}, 5)
    assert not display.find(CAPTION)
    assert alarm.running()


def test_no_ends_the_program_with_status_0(start_alarm, display):
    alarm, box, _ = open_box(start_alarm, display)
    display.key(box, "n")
    assert alarm.ended_within(5) == 0


def test_a_box_too_large_to_show_is_answered_once_it_is_back(start_alarm, display):
    alarm, box, _ = open_box(start_alarm, display)
    # Shown first: a box not yet mapped gets no picture to draw at the large size.
    assert wait_for(lambda: bytes(BOX_GROUND) in colours(display.screenshot(box)), 10)
    size = display.geometry(box)[2:]
    for width, height in ((LARGEST_WINDOW, LARGEST_WINDOW), size):
        display.run("xdotool", "windowsize", str(box), str(width), str(height))
        assert wait_for(lambda: display.geometry(box)[2:] == (width, height), 5)
    display.key(box, "n")
    assert alarm.ended_within(5) == 0
    assert alarm.process.communicate()[1] == ""


def test_closing_the_clock_window_while_the_box_waits_ends_the_program(start_alarm, display):
    alarm, _, clock = open_box(start_alarm, display)
    close_window(display, clock)
    assert alarm.ended_within(5) == 0


def test_a_failed_gl_loader_is_told_in_an_alert_and_the_clock_goes_on(start_alarm, display):
    # GLEW refuses an OpenGL 1.0 context.
    alarm = start_alarm(env={"MESA_GL_VERSION_OVERRIDE": "1.0"})
    alert = alarm.window("Alert")
    assert box_text(display, alert) == "GL 1.1 and up are not supported"
    display.key(alert, "Return")
    alarm.window(TITLE)
    assert alarm.running()


# libfaketime far ahead: a time of day whose year no calendar of the system holds.
UNREADABLE_CLOCK = {"LD_PRELOAD": "/usr/$LIB/faketime/libfaketime.so.1", "FAKETIME": "+67768040000000000",
                    "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


def clock_box(step):
    return f"Line: {step} (in main module)\nIllegal function call\nContinue?"


def test_a_clock_that_cannot_be_read_is_told_at_both_of_its_readings_and_yes_goes_on(start_alarm, display):
    alarm = start_alarm(env=UNREADABLE_CLOCK)
    caption = "Unhandled Error #5 - alarm"
    for step in (24, 42, 24):
        box = alarm.window(caption)
        assert box_text(display, box) == clock_box(step)
        display.key(box, "y")
        assert wait_for(lambda: display.find(caption) != box, 10)
    assert alarm.running()


def test_no_to_a_clock_that_cannot_be_read_ends_the_program(start_alarm, display):
    alarm = start_alarm(env=UNREADABLE_CLOCK)
    box = alarm.window("Unhandled Error #5 - alarm")
    assert box_text(display, box) == clock_box(24)
    display.key(box, "n")
    assert alarm.ended_within(10) == 0


def test_a_key_reader_thread_that_cannot_start_is_a_critical_error_with_status_1(start_alarm, display):
    shim = str(build_dir() / "tests/window/thread_refusal_shim.so")
    alarm = start_alarm(env={"LD_PRELOAD": shim})
    box = alarm.window("Critical Error")
    assert box_text(display, box).startswith("Cannot start: no thread can be created (")
    display.key(box, "Return")
    assert alarm.ended_within(5) == 1
