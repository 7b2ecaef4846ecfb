"""What the alarm clock's start takes from outside: no command line, and a font file
that it reads only when it is a plain file of a font's size; and a window that ends the
process when closed, whatever the program's thread is doing."""
import os

import pytest

from conftest import FONT_NAME, TITLE, close_window, wait_for
from support.read_shim import holding_a_read
from test_error_box import CAPTION, TEXT, box_text


@pytest.mark.parametrize("args", [["-display"], ["-display", ":97"], ["-geometry", "200x100+35+45"]],
                         ids=" ".join)
def test_the_command_line_does_not_reach_the_toolkit(start_alarm, display, args):
    plain = start_alarm()
    where = display.geometry(plain.window(TITLE))[:2]
    plain.stop()
    assert wait_for(lambda: not display.find(TITLE), 10)
    alarm = start_alarm(args=args)
    window = alarm.window(TITLE)
    # The window opens where it opens without arguments, on the display of the environment.
    assert display.geometry(window)[:2] == where
    assert alarm.running()


def fifo_font(folder):
    os.mkfifo(os.path.join(folder, FONT_NAME))


def huge_font(folder):
    with open(os.path.join(folder, FONT_NAME), "wb") as font:
        font.truncate(2 << 30)  # no font is that large


def peak_memory(process):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmHWM")


@pytest.mark.parametrize("make_font", [fifo_font, huge_font], ids=["fifo", "2 GiB"])
def test_a_font_file_that_no_font_can_be_is_told_without_reading_it(start_alarm, display, make_font):
    alarm = start_alarm(with_font=False, prepare_folder=make_font)
    box = alarm.window(CAPTION)
    assert box_text(display, box) == TEXT
    assert peak_memory(alarm.process) < (1 << 30)
    display.key(box, "n")
    assert alarm.ended_within(10) == 0


def test_closing_the_window_ends_the_process_while_its_program_waits_in_a_read(start_alarm, display, tmp_path):
    with holding_a_read(str(tmp_path), at=0, name=FONT_NAME) as gate:
        alarm = start_alarm(env=gate.env)
        gate.wait_until_held(alarm.process)
        close_window(display, alarm.window("Untitled"))
        assert alarm.ended_within(30) == 0
