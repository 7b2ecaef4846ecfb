"""The audio device under the whole clock, on a device that can rest: it rests after ten
seconds without sound, counted from its opening or from the last sound, and wakes for the
next tune; a device whose close never returns does not keep the stop from ending the
process."""
import pathlib

import pytest

from support.alarm_process import Alarm, close_window
from support.openal_probe import DeviceProbe
from support.waiting import wait_for

# The tune reaches the device as 19 blocks of 4,096 frames.
TUNE_MS = 19 * 4096 * 1000 / 44100
REST_AFTER_MS = 10000
# The device mixes a few periods of 1,024 frames ahead of what it plays, and the loop
# sees the last block played at its next turn, 46 ms on at most.
AHEAD_MS = 250
# How late a loaded machine may wake the sleeping loop thread for the rest.
LATE_MS = 2000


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


def device_calls(calls):
    """The calls on the device itself, without the starts of its source."""
    return [call for call in calls if call != "play"]


# The faked clock starts with the process; the device opens a second later, once the
# clock has waited for the next whole second. The first tune comes after 120 ringing
# passes from 16:00:01, about 16:00:03. 15:59:35: the first pass has twenty-odd seconds to
# see a time before 16:00:00, and the device rests long before the tune. 15:59:55: the
# first pass has five seconds (it comes in two on a loaded 2-core machine), and the tune
# about seven seconds after the opening, so within ten with time to spare.
@pytest.mark.parametrize("start, rests_before_tune", [("15:59:35", 1), ("15:59:55", 0)],
                         ids=["tune_after_the_rest", "tune_within_ten_seconds"])
def test_the_device_rests_after_ten_silent_seconds_and_wakes_for_the_next_tune(tmp_path, display, start,
                                                                                rests_before_tune):
    probe = DeviceProbe(tmp_path)
    alarm = Alarm(display, fake_time="2026-12-14 " + start, env=probe.env(display.env))
    pid = alarm.process.pid
    try:
        window = alarm.window()
        loop = platform_loop_thread(pid)
        first_tune = probe.wait_for_call("play", 1, 90)
        assert first_tune, "no tune: %s" % probe.calls()
        # No rest at the opening itself; a tune after a rest wakes the device first.
        calls = [call for call, _ in probe.calls()]
        assert device_calls(calls[:calls.index("play")]) == ["open"] + ["pause", "resume"] * rests_before_tune
        display.key(window, "Pause")  # no further tune until the next key
        wakeups_at_tune = voluntary_wakeups(pid, loop)
        rested = probe.wait_for_call("pause", rests_before_tune + 1, 60)
        assert rested, "the device never rested after the tune: %s" % probe.calls()
        loop_wakeups = voluntary_wakeups(pid, loop) - wakeups_at_tune
        display.key(window, "space")
        assert probe.wait_for_call("resume", rests_before_tune + 1, 60), \
            "the next tune did not wake the device: %s" % probe.calls()
        display.key(window, "Escape")
        assert alarm.ended_within(30) == 0
    finally:
        alarm.stop()
    opened = probe.wait_for_call("open", 1, 0)
    if rests_before_tune:
        assert REST_AFTER_MS <= probe.wait_for_call("pause", 1, 0) - opened < first_tune - opened
    else:
        assert first_tune - opened < REST_AFTER_MS, "a slow start: the tune came too late to show this"
    assert device_calls([call for call, _ in probe.calls()]) == \
        ["open"] + ["pause", "resume"] * (rests_before_tune + 1) + ["close"]
    assert rested - first_tune >= TUNE_MS - AHEAD_MS + REST_AFTER_MS
    # The loop turns while the tune plays (about 40 turns of 46 ms), then sleeps until
    # the rest; turning on through the silence would have taken over 250.
    assert loop_wakeups < 80


def test_a_silent_clock_rests_its_device_ten_seconds_after_the_opening(tmp_path, display):
    probe = DeviceProbe(tmp_path)
    # Hours from the alarm: no sound at all.
    alarm = Alarm(display, fake_time="2026-12-14 11:00:00", env=probe.env(display.env))
    try:
        window = alarm.window()
        rested = probe.wait_for_call("pause", 1, 60)
        assert rested, "the device never rested: %s" % probe.calls()
        display.key(window, "Escape")
        assert alarm.ended_within(30) == 0
    finally:
        alarm.stop()
    assert REST_AFTER_MS <= rested - probe.wait_for_call("open", 1, 0) < REST_AFTER_MS + LATE_MS
    assert [call for call, _ in probe.calls()] == ["open", "pause", "close"]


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
