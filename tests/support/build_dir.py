"""Where the tests find what the build made: BUILD_DIR, as CTest sets it, or build/."""
import os
import pathlib


def build_dir() -> pathlib.Path:
    return pathlib.Path(os.environ.get("BUILD_DIR", pathlib.Path(__file__).parents[2] / "build")).resolve()
