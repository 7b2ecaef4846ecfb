"""pytest fixtures over the support: import them into a conftest.py."""
import pytest

from support.x_display import Display


@pytest.fixture
def display():
    """A private Xvfb for the test."""
    shown = Display()
    yield shown
    shown.close()
