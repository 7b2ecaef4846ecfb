"""A gate for the preloaded read holder (hold_read.cpp): a program started with the
gate's environment stops at one read of a regular file until the test lets it go."""
import contextlib
import os


@contextlib.contextmanager
def holding_a_read(folder, at=1, name=None):
    """Holds the program's first read that starts at offset at or beyond, of a file whose
    name ends in name where one is given. gate.wait_until_held() returns once that read
    has begun (its bytes not yet read); gate.release() lets it go on."""
    gate = _ReadGate(os.path.join(folder, "read-gate"), at, name)
    try:
        yield gate
    finally:
        gate.release()


class _ReadGate:
    def __init__(self, path, at, name):
        os.mkfifo(path)
        self.path = path
        self.writer = None
        self.env = {"LD_PRELOAD": os.environ["HOLD_READ_LIBRARY"], "HOLD_READ_AT": str(at), "HOLD_READ_GATE": path}
        if name:
            self.env["HOLD_READ_NAME"] = name

    def wait_until_held(self):
        self.writer = os.open(self.path, os.O_WRONLY)  # returns once the held read opens it

    def release(self):
        if self.writer is not None:
            os.close(self.writer)
            self.writer = None
