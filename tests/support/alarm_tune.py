"""The alarm's tune as it must reach the device, note by note."""
import pytest

FREQUENCIES = [233.08, 233.08, 207.65, 261.63, 174.61, 185.00, 174.61]
SILENT_FRAMES = 1378
# First frame of each note and the tune's length; volume 1 differs from the A flat on.
FIRST_FRAMES = {
    1: ([0, 10839, 21678, 32614, 43601, 54577, 65491], 76467),
    2: ([0, 10839, 21678, 32613, 43600, 54576, 65490], 76466),
}
PEAKS = {1: 327, 2: 655}  # trunc(v / 100 x 32,767); stored one step nearer zero


def check_tune(capture, onset, volume):
    firsts, length = FIRST_FRAMES[volume]
    ends = firsts[1:] + [length]
    for note, (first, end, frequency) in enumerate(zip(firsts, ends, FREQUENCIES)):
        start = onset + first
        tone_end = onset + end - SILENT_FRAMES
        assert capture.left[start] == 0 and capture.left[start + 1] > 0, f"note {note + 1} starts"
        assert capture.silent(tone_end, onset + end), f"note {note + 1} ends in 1,378 silent frames"
        assert capture.frequency(start, tone_end) == pytest.approx(frequency, abs=0.05)
    assert PEAKS[volume] * 0.97 <= capture.peak(onset, onset + length) < PEAKS[volume]
    return onset + length
