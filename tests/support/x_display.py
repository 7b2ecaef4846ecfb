"""A private Xvfb on a free display number, and the X tools the tests drive it with."""
import os
import pathlib
import random
import subprocess

SCREEN = (1920, 1200)
NUMBERS = (1000, 60000)  # display numbers drawn from


class Display:
    def __init__(self, extra_args=(), screen=SCREEN):
        # A number drawn at random, not the lowest free one that -displayfd would take: a
        # program still starting when its server is killed must not find another test's
        # new server under the same number.
        for _ in range(100):
            number = random.randrange(*NUMBERS)
            read_end, write_end = os.pipe()
            # -noreset: the server would reset whenever its last client leaves (each xdotool
            # poll), and a program connecting during the reset is refused.
            self.server = subprocess.Popen(
                ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % screen,
                 "-nolisten", "tcp", "-noreset", *extra_args],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            told = b""
            while not told.endswith(b"\n"):
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                told += chunk
            os.close(read_end)
            if told.endswith(b"\n"):
                break
            self.server.wait()  # the number was taken
        else:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + told.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)

    def run(self, *command, check=True):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, check=check).stdout

    def key(self, window, *keys):
        self.run("xdotool", "key", "--delay", "0", "--window", str(window), *keys)

    def find(self, title):
        """The window whose whole title is this, or None."""
        found = subprocess.run(["xdotool", "search", "--name", "^%s$" % title.replace("+", "\\+").replace(".", "\\.")],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return int(found[0]) if found else None

    def title(self, window):
        out = self.run("xprop", "-id", str(window), "WM_NAME")
        return out.split("=", 1)[1].strip().strip('"') if "=" in out else None

    def geometry(self, window):
        info = self.run("xwininfo", "-id", str(window))
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def screenshot(self, window):
        """Width, height and the RGB bytes of the window's contents."""
        data = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True).stdout
        fields = data.split(maxsplit=4)
        assert fields[0] == b"P6" and fields[3] == b"255"
        return int(fields[1]), int(fields[2]), fields[4]

    def close(self):
        self.server.terminate()
        self.server.wait()

    def kill(self):
        """Ends the server as a crash would, and removes the socket it leaves behind."""
        self.server.kill()
        self.server.wait()
        pathlib.Path("/tmp/.X11-unix", "X" + self.name[1:]).unlink(missing_ok=True)
