import os
import shutil
import stat
import tempfile

import pytest

from korvu_run import make_reachable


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
