import os
import pathlib
import shutil
import stat
import sys
import tempfile

import pytest

# The shared support under tests/.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

from korvu_run import make_reachable  # noqa: E402


@pytest.fixture
def work():
    """A fresh folder of the test's own, reachable for an unprivileged user."""
    folder = tempfile.mkdtemp(prefix="korvu-test-")
    make_reachable(folder)
    yield folder

    def allow_removal(function, path, _):
        os.chmod(os.path.dirname(path), stat.S_IRWXU)
        function(path)
    shutil.rmtree(folder, onerror=allow_removal)
