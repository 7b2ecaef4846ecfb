"""run.sh in a copy of the tree: the usage errors come before anything is installed or
built, the sample run converts in a temporary folder that it removes, and a display that
cannot be opened gives a one-line note and the sample instead of the clock.

cmake and dpkg-query on PATH are stand-ins that note their calls and report every package
installed, so nothing is installed or built; build/UTF8toKorvu is the real converter and
build/alarm a stand-in that notes its start."""
import os
import pathlib
import shutil
import subprocess

import pytest

import korvu_model
from support.build_dir import build_dir

SOURCE = pathlib.Path(__file__).resolve().parents[2]
USAGE = "usage: ./run.sh [convert FILE | alarm]"
NOTE = "No display opens at DISPLAY="

STAND_INS = {
    "cmake": 'echo "cmake $*" >> "$CALLS"',
    "dpkg-query": 'echo "dpkg-query $*" >> "$CALLS"; printf "install ok installed"',
    "apt-get": 'echo "apt-get $*" >> "$CALLS"; exit 1',
    "sudo": 'echo "sudo $*" >> "$CALLS"; exit 1',
}


class Tree:
    def __init__(self, root):
        self.root = root / "tree"
        self.root.mkdir()
        for name in ("run.sh", "scripts", "samples"):
            (shutil.copytree if (SOURCE / name).is_dir() else shutil.copy2)(SOURCE / name, self.root / name)
        build = self.root / "build"
        build.mkdir()
        (build / "UTF8toKorvu").symlink_to(build_dir() / "UTF8toKorvu")
        self.write_script(build / "alarm", 'echo "alarm on $DISPLAY" >> "$CALLS"')
        bin_folder = root / "bin"
        bin_folder.mkdir()
        for name, body in STAND_INS.items():
            self.write_script(bin_folder / name, body)
        self.calls = root / "calls"
        self.calls.touch()
        self.temporary = root / "tmp"
        self.temporary.mkdir()
        self.env = dict(os.environ, PATH="%s:%s" % (bin_folder, os.environ["PATH"]), CALLS=str(self.calls),
                        TMPDIR=str(self.temporary))
        self.env.pop("DISPLAY", None)

    @staticmethod
    def write_script(path, body):
        path.write_text("#!/bin/bash\n" + body + "\n")
        path.chmod(0o755)

    def run(self, *args, display=None, cwd=None):
        env = dict(self.env, **({"DISPLAY": display} if display else {}))
        return subprocess.run([str(self.root / "run.sh"), *args], env=env, cwd=cwd or self.root,
                              capture_output=True, text=True, timeout=120)

    def called(self):
        return self.calls.read_text().splitlines()


@pytest.fixture
def tree(tmp_path):
    return Tree(tmp_path)


def unopenable_display():
    """A display number that no server listens on."""
    number = 4242
    while pathlib.Path("/tmp/.X11-unix/X%d" % number).exists():
        number += 1
    return ":%d" % number


def hex_bytes(dump):
    return bytes(int(word, 16) for line in dump for word in line.split())


@pytest.mark.parametrize("args", [["bogus"], ["convert"], ["convert", "a", "b"], ["alarm", "now"], ["--help"]],
                         ids=lambda args: " ".join(args))
def test_a_usage_error_is_told_before_anything_is_installed_or_built(tree, args):
    ran = tree.run(*args)
    assert ran.returncode == 2
    assert ran.stderr.strip() == USAGE
    assert ran.stdout == ""
    assert tree.called() == []


@pytest.mark.parametrize("display_kind", ["none", "unopenable", "xvfb"])
def test_without_arguments_the_clock_runs_where_a_display_opens_else_the_sample(tree, request, display_kind):
    display = {"none": None, "unopenable": unopenable_display(),
               "xvfb": display_kind == "xvfb" and request.getfixturevalue("display").name}[display_kind]
    ran = tree.run(display=display)
    assert ran.returncode == 0, ran.stderr
    stages = [line for line in ran.stderr.splitlines() if line.startswith("==> ")]
    assert len(stages) == 4, ran.stderr
    assert any(call.startswith("cmake --build build") for call in tree.called())
    notes = [line for line in ran.stderr.splitlines() if NOTE in line]
    if display_kind == "xvfb":
        assert tree.called()[-1] == "alarm on " + display
        assert ran.stdout == "" and notes == []
        return
    assert notes == ([NOTE + display + ": converting the sample instead."] if display else [])
    assert not any(call.startswith("alarm") for call in tree.called())
    sample = (SOURCE / "samples" / "sample.txt").read_bytes()
    shown, dump = ran.stdout.split("Korvu output (sample.txt.Korvu), in hex:\n")
    assert sample.decode() in shown
    assert hex_bytes(dump.splitlines()) == korvu_model.output(sample)
    assert list(tree.temporary.iterdir()) == [], "the sample's temporary folder is left behind"


def test_convert_takes_a_name_relative_to_the_current_folder(tree, tmp_path):
    folder = tmp_path / "letters"
    folder.mkdir()
    text = "«Привет» – café…\n".encode()
    (folder / "my letter.txt").write_bytes(text)
    ran = tree.run("convert", "my letter.txt", cwd=folder)
    assert ran.returncode == 0, ran.stderr
    assert (folder / "my letter.txt.Korvu").read_bytes() == korvu_model.output(text)
