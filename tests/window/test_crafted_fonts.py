"""Font files a hostile user could put beside the clock, made at test time from the
placed face. One that cannot be shown (glyphs, cells or frames larger than any screen)
or cannot draw what the clock asks of it is refused before it costs memory: the 258
box, and Yes runs the built-in font. A font that merely lacks a glyph is used."""
import os
import re

import pytest

from conftest import BUILD_DIR, FONT_NAME, TITLE, glyph_cells, read_row, wait_for
from support.crafted_fonts import (cut_short, units_per_em, with_glyph_contours, with_metrics,
                                   with_vertical_metrics, without_characters)
from test_error_box import CAPTION, TEXT, box_text
from test_start_up import peak_memory

CHARACTERS = " 0123456789:"
PEAK_MEMORY_LIMIT = 256 << 20


def placed_face():
    with open(os.path.join(BUILD_DIR, FONT_NAME), "rb") as font:
        return font.read()


def with_cell_width(face, pixels):
    """Every advance as wide as this many pixels at the clock's size of 240."""
    return with_metrics(face, advance=pixels * units_per_em(face) // 240)


def font_maker(make):
    def prepare(folder):
        with open(os.path.join(folder, FONT_NAME), "wb") as font:
            font.write(make(placed_face()))
    return prepare


REFUSED = {
    # 16 units per em: every outline 150 times its size, the glyphs some 30,000 pixels
    # tall; the advances stay narrow.
    "glyphs taller than any screen": lambda face: with_metrics(face, units_per_em=16, advance=1),
    "cells wider than any screen": lambda face: with_metrics(face, units_per_em=16, advance=65535),
    "ten cells wider than any screen": lambda face: with_cell_width(face, 830),
    "cut short: the glyphs lie past its end": lambda face: cut_short(face, len(face) // 2),
    "a digit that FreeType cannot load": lambda face: with_glyph_contours(face, "7", 30000),
    "a digit it has drawn empty": lambda face: with_glyph_contours(face, "7", 0),
    # No ascender: the baseline is the cell's top row, and every glyph stands above it.
    "metrics that put every glyph above its cell":
        lambda face: with_vertical_metrics(face, 0, -units_per_em(face)),
}


@pytest.mark.parametrize("make", REFUSED.values(), ids=REFUSED.keys())
def test_a_font_that_cannot_be_shown_is_refused_and_yes_runs_the_built_in_font(start_alarm, display, make):
    alarm = start_alarm(with_font=False, prepare_folder=font_maker(make))
    box = alarm.window(CAPTION)
    assert box_text(display, box) == TEXT
    assert peak_memory(alarm.process) < PEAK_MEMORY_LIMIT
    display.key(box, "y")
    clock = alarm.window(TITLE)
    assert wait_for(lambda: display.geometry(clock)[2:] == (80, 16), 10), display.geometry(clock)
    assert alarm.running()
    assert peak_memory(alarm.process) < PEAK_MEMORY_LIMIT


def test_a_font_lacking_a_digit_shows_its_missing_glyph_shape_there(start_alarm, display, tmp_path):
    lacking = without_characters(placed_face(), "7")
    font = tmp_path / "lacking.ttf"
    font.write_bytes(lacking)
    # The cell of "7" is the font's missing-glyph shape, drawn as for any glyph.
    cell_width, cells = glyph_cells(CHARACTERS, str(font))
    assert cells["7"] not in (cells[c] for c in CHARACTERS if c != "7")
    alarm = start_alarm(with_font=False, prepare_folder=font_maker(lambda face: lacking),
                        fake_time="2026-12-14 07:07:00")
    window = alarm.placed_window()
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10)
    assert wait_for(lambda: re.fullmatch(r" 07:07:\d\d ", read_row(display.screenshot(window), cell_width, cells)), 10)
    assert not display.find(CAPTION)


def test_a_font_whose_ten_cells_just_fit_a_screen_is_used(start_alarm, display, tmp_path):
    wide = with_cell_width(placed_face(), 800)
    font = tmp_path / "wide.ttf"
    font.write_bytes(wide)
    cell_width, _ = glyph_cells("W", str(font))
    assert 10 * cell_width <= 8192
    alarm = start_alarm(with_font=False, prepare_folder=font_maker(lambda face: wide))
    window = alarm.placed_window()
    assert wait_for(lambda: display.geometry(window)[2:] == (10 * cell_width, 240), 10), display.geometry(window)
    assert not display.find(CAPTION)
