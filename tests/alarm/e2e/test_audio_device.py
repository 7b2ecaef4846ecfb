"""The audio device under the whole clock, on a device that can rest: it rests after ten
seconds without sound and wakes for the next tune; a device whose close never returns
does not keep the stop from ending the process."""
import pathlib

import pytest

from support.alarm_process import Alarm, close_window
from support.openal_probe import DeviceProbe
from support.waiting import wait_for

# The first pass must see a time before 16:00:00 for the clock to ring at 16:00:01: a
# slow set-up on a loaded machine has twenty-odd seconds.
BEFORE_THE_ALARM = "2026-12-14 15:59:35"
# The tune reaches the device as 19 blocks of 4,096 frames.
TUNE_MS = 19 * 4096 * 1000 / 44100
REST_AFTER_MS = 10000
# The device mixes a few periods of 1,024 frames ahead of what it plays, and the loop
# sees the last block played at its next turn, 46 ms on at most.
AHEAD_MS = 250


def voluntary_wakeups(pid, tid):
    status = pathlib.Path(f"/proc/{pid}/task/{tid}/status").read_text()
    return next(int(line.split()[1]) for line in status.splitlines() if line.startswith("voluntary_ctxt_switches"))


def platform_loop_thread(pid):
    """The platform loop's thread id, taken before the first sound: OpenAL's mixer, which
    the loop starts when it wakes the device, carries the same name."""
    named = [task.name for task in pathlib.Path(f"/proc/{pid}/task").iterdir()
             if (task / "comm").read_text().strip() == "platform-loop"]
    assert len(named) == 1, named
    return named[0]


def test_the_device_rests_after_ten_silent_seconds_and_wakes_for_the_next_tune(tmp_path, display):
    probe = DeviceProbe(tmp_path)
    alarm = Alarm(display, fake_time=BEFORE_THE_ALARM, env=probe.env(display.env))
    pid = alarm.process.pid
    try:
        window = alarm.window()
        loop = platform_loop_thread(pid)
        first_tune = probe.wait_for_call("resume", 1, 90)
        assert first_tune, probe.calls()
        display.key(window, "Pause")  # no further tune until the next key
        wakeups_at_tune = voluntary_wakeups(pid, loop)
        rested = probe.wait_for_call("pause", 2, 60)
        assert rested, "the device never rested: %s" % probe.calls()
        loop_wakeups = voluntary_wakeups(pid, loop) - wakeups_at_tune
        display.key(window, "space")
        assert probe.wait_for_call("resume", 2, 60), "the next tune did not wake the device: %s" % probe.calls()
        display.key(window, "Escape")
        assert alarm.ended_within(30) == 0
    finally:
        alarm.stop()
    # At start-up nothing plays; the second pause is the rest after the first tune.
    assert [call for call, _ in probe.calls()] == ["pause", "resume", "pause", "resume", "close"]
    assert rested - first_tune >= TUNE_MS - AHEAD_MS + REST_AFTER_MS
    # The loop turns while the tune plays (about 40 turns of 46 ms), then sleeps until
    # the rest; turning on through the silence would have taken over 250.
    assert loop_wakeups < 80


@pytest.mark.parametrize("how", ["Escape", "close"])
def test_a_device_close_that_never_returns_does_not_keep_the_process(tmp_path, display, how):
    probe = DeviceProbe(tmp_path, hang_close=True)
    alarm = Alarm(display, env=probe.env(display.env))
    try:
        window = alarm.window()
        # Passes run once the window has taken the clock's height.
        assert wait_for(lambda: display.geometry(window)[3] == 240, 20)
        if how == "close":
            close_window(display, window)
        else:
            display.key(window, how)
        assert alarm.ended_within(30) == 0
    finally:
        alarm.stop()
    assert [call for call, _ in probe.calls()][-1] == "close"
