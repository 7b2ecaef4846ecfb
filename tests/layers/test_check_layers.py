"""The layer check passes on the tree as it is and fails, naming the place, on each kind of fault."""
import pathlib
import shutil
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def copy_of_tree(folder):
    for part in ("platform", "alarm", "converter", "scripts"):
        shutil.copytree(ROOT / part, folder / part)
    return folder


def check(tree):
    return subprocess.run([sys.executable, str(tree / "scripts" / "check_layers.py")], capture_output=True, text=True)


def add_line(path, line):
    path.write_text(line + "\n" + path.read_text())


def test_the_tree_as_it_is_holds(tmp_path):
    result = check(copy_of_tree(tmp_path))
    assert result.returncode == 0, result.stdout
    assert "platform_window_services (links platform_services)" in result.stdout


# Each case: the file changed, the line put at its top, and what the check must say.
FAULTS = [
    ("up a layer", "platform/clock/clock.cpp", '#include "platform/runtime/pacing.h"',
     "platform/clock/clock.cpp:1: platform_services includes platform_runtime, which it does not link"),
    ("across to a library not linked", "platform/runtime/runtime.cpp", '#include "platform/sound/sound.h"',
     "platform/runtime/runtime.cpp:1: platform_runtime includes platform_window_services, which it does not link"),
    ("from the ground to the services", "platform/text/numbers.cpp", '#include "platform/files/files.h"',
     "platform/text/numbers.cpp:1: platform_ground includes platform_services, which it does not link"),
    ("in a circle inside one library", "platform/clock/clock.cpp", '#include "platform/files/files.h"',
     "circle of 2 folders"),
    ("a backend header outside its folder", "platform/sound/raw_stream.cpp", "#include <AL/al.h>",
     "platform/sound/raw_stream.cpp:1: backend header outside a backend folder"),
]


@pytest.mark.parametrize("changed, line, said", [case[1:] for case in FAULTS], ids=[case[0] for case in FAULTS])
def test_a_planted_fault_fails_the_check(tmp_path, changed, line, said):
    tree = copy_of_tree(tmp_path)
    add_line(tree / changed, line)
    result = check(tree)
    assert result.returncode == 1
    assert said in result.stdout


def test_a_folder_no_library_compiles_fails(tmp_path):
    tree = copy_of_tree(tmp_path)
    (tree / "platform" / "stray").mkdir()
    (tree / "platform" / "stray" / "stray.cpp").write_text('#include "platform/text/numbers.h"\n')
    result = check(tree)
    assert result.returncode == 1
    assert "platform/stray/stray.cpp: its folder platform/stray is compiled into no library" in result.stdout


def test_a_service_moved_between_libraries_moves_its_layer(tmp_path):
    """The layers are the build's: compile the clock into the runtime and the files may no longer include it."""
    tree = copy_of_tree(tmp_path)
    cmake = tree / "platform" / "CMakeLists.txt"
    text = cmake.read_text().replace("  clock/clock.cpp\n", "", 1)
    cmake.write_text(text.replace("  runtime/runtime.cpp\n", "  runtime/runtime.cpp\n  clock/clock.cpp\n", 1))
    result = check(tree)
    assert result.returncode == 1
    assert "platform_services includes platform_runtime, which it does not link: platform/clock/clock.h" in result.stdout
