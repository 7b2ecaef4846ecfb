"""Runs the real UTF8toKorvu the way a user does: from a shell with or without a
terminal, with standard output on the terminal, in a pipe or in a file, answering
the error boxes it asks on the terminal."""
import contextlib
import fcntl
import os
import re
import resource
import select
import shutil
import signal
import subprocess
import termios
import time
from dataclasses import dataclass, field

from support.build_dir import build_dir

PROGRAM = str(build_dir() / "UTF8toKorvu")
TITLE = b"\x1b]0;Korvu codepage convertor, revision 2\x07"
USAGE = b"Usage: UTF8toKorvu.exe filename\n"
FINAL = b"Done 100 %\n"


def size_line(size):
    return b"Converting %d bytes...\n" % size


def progress(*percents):
    return b"".join(b"Done %d %%" % k for k in percents)


def console(size, *percents):
    """Redirected standard output of a whole conversion."""
    return size_line(size) + progress(*percents) + FINAL


@dataclass(frozen=True)
class Box:
    caption: str
    text: str


def box(number, step, message):
    return Box(f"Unhandled Error #{number}", f"Line: {step} (in main module)\n{message}\nContinue?")


@dataclass
class Run:
    status: int
    stdout: bytes = b""
    stderr: bytes = b""
    terminal: bytes = b""  # everything the terminal received, as its master reads it
    boxes: list = field(default_factory=list)    # asked on the terminal
    unshown: list = field(default_factory=list)  # reported on standard error without one


_PROMPT = b"[Y/n] "
_ASKED = re.compile(rb"(Unhandled Error #\d+)\r?\n(Line: [^\r\n]*)\r?\n([^\r\n]*)\r?\n(Continue\?) \[Y/n\] ")
_UNSHOWN = re.compile(r"^(Unhandled Error #\d+): (Line: \d+ \(in main module\)) (.*) (Continue\?) "
                      r"\[Yes: no terminal to ask\]$", re.M)


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def write_file(path, data, mode=None):
    with open(path, "wb") as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def make_reachable(*folders):
    """Temp folders an unprivileged user can walk."""
    for folder in folders:
        os.chmod(folder, 0o755)


def program_in(folder):
    """A copy of the program in a folder of its own choosing (it works in its own folder)."""
    copy = os.path.join(folder, "UTF8toKorvu")
    shutil.copy2(PROGRAM, copy)
    os.chmod(copy, 0o755)
    return copy


def _as_nobody():
    # Root ignores file modes: refusals are only real for an ordinary user.
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


def _child_setup(terminal, file_size_limit, closed):
    def setup():
        for fd in closed:
            os.close(fd)
        if terminal:
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)  # the pty becomes the controlling terminal
        if file_size_limit is not None:
            # As `ulimit -f` leaves it: the limit's signal keeps its default action.
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # signals that dump core leave no file
    return setup


def start(args, *, program=PROGRAM, cwd=None, terminal=False, stdout="pipe",
          as_nobody=False, file_size_limit=None, closed=(), env=None, command_prefix=()):
    """Starts the program in a session of its own. With terminal=True a fresh
    pseudo-terminal is its controlling terminal and standard input; stdout is "pipe",
    "terminal" or the path of a file; the standard streams numbered in closed start
    closed; env adds to the environment; command_prefix runs it under a command.
    Returns (process, master fd or None)."""
    command = (_as_nobody() if as_nobody else []) + list(command_prefix) + [program] + list(args)
    master = slave = None
    if terminal:
        master, slave = os.openpty()
    if stdout == "terminal":
        out = slave
    elif stdout == "pipe":
        out = subprocess.PIPE
    else:
        out = open(stdout, "wb")
    try:
        process = subprocess.Popen(
            command, cwd=cwd, stdin=slave if terminal else subprocess.DEVNULL, stdout=out,
            stderr=subprocess.PIPE, start_new_session=True, env=dict(os.environ, **(env or {})),
            preexec_fn=_child_setup(terminal, file_size_limit, closed))
    finally:
        if slave is not None:
            os.close(slave)
        if stdout not in ("pipe", "terminal"):
            out.close()
    return process, master


def finish(process, master):
    """Ends a started program if it still runs, and closes what start opened."""
    if process.poll() is None:
        process.kill()
        process.wait()
    if master is not None:
        os.close(master)
    for pipe in (process.stdout, process.stderr):
        if pipe:
            pipe.close()


@contextlib.contextmanager
def started(args, **options):
    """start() for a with block, which ends the program and closes the rest on leaving."""
    process, master = start(args, **options)
    try:
        yield process, master
    finally:
        finish(process, master)


def run(args, *, answers=(), timeout=20, **options):
    """Runs the program to its end. Each box asked on the terminal takes the next of
    the answers ("y", "n" or "" for Enter), and so does each question asked again
    after an answer it did not take; a question beyond them fails the run. An answer
    may be a function, called while its box waits, that returns the answer."""
    process, master = start(args, **options)
    out_fd = process.stdout.fileno() if process.stdout else None
    err_fd = process.stderr.fileno()
    streams = {fd: bytearray() for fd in (out_fd, err_fd, master) if fd is not None}
    open_fds = set(streams)
    answered = 0
    deadline = time.monotonic() + timeout
    try:
        while open_fds:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"still running after {timeout} s")
            ready, _, _ = select.select(list(open_fds), [], [], min(left, 0.5))
            for fd in ready:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:  # the terminal's last user has gone
                    chunk = b""
                if chunk:
                    streams[fd] += chunk
                else:
                    open_fds.discard(fd)
            if master is not None:
                asked = bytes(streams[master]).count(_PROMPT)  # boxes, and questions asked again
                while answered < asked:
                    if answered >= len(answers):
                        raise AssertionError(f"unanswered: {bytes(streams[master])[-300:]!r}")
                    answer = answers[answered]
                    os.write(master, (answer() if callable(answer) else answer).encode() + b"\n")
                    answered += 1
        status = process.wait(timeout=max(deadline - time.monotonic(), 1))
    finally:
        finish(process, master)
    result = Run(status=status, stderr=bytes(streams[err_fd]))
    if out_fd is not None:
        result.stdout = bytes(streams[out_fd])
    if master is not None:
        result.terminal = bytes(streams[master])
        result.boxes = _boxes(result.terminal)
    result.unshown = [Box(m[0], "\n".join(m[1:])) for m in _UNSHOWN.findall(result.stderr.decode(errors="replace"))]
    return result


def _boxes(terminal):
    return [Box(m[0].decode(), b"\n".join(m[1:]).decode()) for m in _ASKED.findall(terminal)]


def convert(folder, data, name="in.txt", **options):
    """Converts data written to folder/name; returns the run and the output's bytes."""
    source = os.path.join(folder, name)
    write_file(source, data)
    result = run([source], **options)
    return result, read_file(source + ".Korvu")


def wait_until_blocked_in(process, *kernel_functions):
    """Waits until a thread of the program waits in one of those kernel functions (a
    pipe's write, say, or the open of a named pipe that waits for its other end), and
    gives its name."""
    tasks = f"/proc/{process.pid}/task"

    def blocked_in():
        for task in os.listdir(tasks):
            with contextlib.suppress(FileNotFoundError), open(f"{tasks}/{task}/wchan") as wchan:
                waits_in = wchan.read()
            for function in kernel_functions:
                if function in waits_in:
                    return function
        return None
    while not (function := blocked_in()):
        assert process.poll() is None, f"the program ended with status {process.returncode}"
        time.sleep(0.01)
    return function


def read_offset(process, path):
    """Where the operating system's position stands in the program's open file of that path."""
    fds = f"/proc/{process.pid}/fd"
    for fd in os.listdir(fds):
        if os.path.realpath(os.path.join(fds, fd)) == os.path.realpath(path):
            with open(f"/proc/{process.pid}/fdinfo/{fd}") as info:
                return int(re.search(r"^pos:\s*(\d+)", info.read(), re.M)[1])
    raise AssertionError(f"{path} is not open")


@dataclass
class Job:
    stopped_by: int = 0      # the signal that stopped it, 0 when it ran to its end
    status: int = 0
    log: bytes = b""         # its standard output and error, redirected to a file
    terminal: bytes = b""    # everything the terminal received


def run_as_background_job(args, log, *, tostop, timeout=20):
    """Runs the program as `UTF8toKorvu ARGS > LOG 2>&1 &` in an interactive shell does: a
    stand-in shell leads a session on a fresh pseudo-terminal (with `stty tostop` where
    asked) and holds its foreground, and the program runs in a process group of its own
    with the terminal as standard input. A job that the terminal stops is ended."""
    master, slave = os.openpty()
    modes = termios.tcgetattr(slave)
    modes[3] = modes[3] | termios.TOSTOP if tostop else modes[3] & ~termios.TOSTOP
    termios.tcsetattr(slave, termios.TCSANOW, modes)
    report_read, report_write = os.pipe()
    shell = os.fork()
    if shell == 0:  # the stand-in shell: only system calls from here on
        try:
            os.close(master)
            os.close(report_read)
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            job = os.fork()
            if job == 0:
                os.setpgid(0, 0)
                out = os.open(log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(slave, 0)
                os.dup2(out, 1)
                os.dup2(out, 2)
                os.execv(PROGRAM, [PROGRAM] + list(args))
            os.setpgid(job, job)
            _, how = os.waitpid(job, os.WUNTRACED)
            if os.WIFSTOPPED(how):
                os.kill(job, signal.SIGKILL)
                os.waitpid(job, 0)
                os.write(report_write, b"stopped %d" % os.WSTOPSIG(how))
            else:
                os.write(report_write, b"exited %d" % os.waitstatus_to_exitcode(how))
        finally:
            os._exit(0)
    os.close(slave)
    os.close(report_write)
    terminal = bytearray()
    watched = [master, report_read]
    report = b""
    deadline = time.monotonic() + timeout
    try:
        while not report:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"the job neither ended nor stopped within {timeout} s")
            ready, _, _ = select.select(watched, [], [], left)
            if master in ready:
                try:
                    terminal += os.read(master, 65536)
                except OSError:  # the terminal's last user has gone
                    watched.remove(master)
            if report_read in ready:
                report = os.read(report_read, 64)
    finally:
        os.close(report_read)
        os.waitpid(shell, 0)
    with contextlib.suppress(OSError):
        terminal += os.read(master, 65536)
    os.close(master)
    kind, number = report.split()
    job = Job(terminal=bytes(terminal), log=read_file(log))
    if kind == b"stopped":
        job.stopped_by = int(number)
    else:
        job.status = int(number)
    return job
