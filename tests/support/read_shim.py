"""The preloaded read shim (read_shim.cpp): a program started with its environment
stops at one read of a regular file until the test lets it go, or fails such reads."""
import contextlib
import errno
import os
import time


@contextlib.contextmanager
def holding_a_read(folder, at=1, name=None):
    """Holds the program's first read that starts at offset at or beyond, of a file whose
    name ends in name where one is given. gate.wait_until_held(program) returns once that
    read has begun (its bytes not yet read); gate.release() lets it go on."""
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
        self.env = _shim_env(at, name, READ_SHIM_GATE=path)

    def wait_until_held(self, program):
        """Returns once the held read has begun (it has opened the fifo); fails as soon as
        program, the process that should make the read, has ended instead."""
        while True:
            try:
                self.writer = os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
                return
            except OSError as error:
                if error.errno != errno.ENXIO:  # ENXIO: no reader yet
                    raise
            if program.poll() is not None:
                raise AssertionError("the program ended with status %d before the held read" % program.returncode)
            time.sleep(0.01)

    def release(self):
        if self.writer is not None:
            os.close(self.writer)
            self.writer = None


def failing_reads(error, at=1, name=None, once=False):
    """The environment in which every read from offset at on, of a file whose name ends
    in name where one is given, fails with the errno error; with once, only the first."""
    settings = {"READ_SHIM_ONCE": "1"} if once else {}
    return _shim_env(at, name, READ_SHIM_FAIL=str(error), **settings)


def _shim_env(at, name, **settings):
    env = {"LD_PRELOAD": os.environ["READ_SHIM_LIBRARY"], "READ_SHIM_AT": str(at), **settings}
    if name:
        env["READ_SHIM_NAME"] = name
    return env
