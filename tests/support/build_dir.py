"""Where the tests find what the build made: BUILD_DIR, as CTest sets it, or build/."""
import os
import pathlib


def build_dir() -> pathlib.Path:
    return pathlib.Path(os.environ.get("BUILD_DIR", pathlib.Path(__file__).parents[2] / "build")).resolve()


def built_with_sanitizers() -> bool:
    """A build whose programs carry the sanitizers' runtime, which needs descriptors and
    address space of its own before the program starts."""
    cache = build_dir() / "CMakeCache.txt"
    return cache.exists() and "SANITIZE:BOOL=ON" in cache.read_text()
