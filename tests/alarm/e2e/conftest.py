import pathlib
import sys

# The shared support under tests/.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2]))

from support.fixtures import display  # noqa: E402,F401
