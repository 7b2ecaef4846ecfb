"""Waiting on a condition rather than for a fixed time."""
import time


def wait_for(condition, timeout, step=0.05):
    """The condition's first true value, or None after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)
