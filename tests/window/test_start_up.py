"""What the alarm clock's start takes from outside: no command line."""
import pytest

from conftest import TITLE, wait_for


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
