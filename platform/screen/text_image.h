#pragma once
// A text image: a grid of character cells with a cursor, and the rules by which
// printing fills it. Not thread-safe; screen.cpp guards it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/font/font_table.h"
#include "platform/text/byte_string.h"

namespace platform {

struct Cell {
    uint8_t character = ' ';
    uint8_t foreground = 7;  // 0..31; 16..31 blink and show as 0..15
    uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

struct Cursor {
    int32_t row = 1;  // 1-based
    int32_t column = 1;
    bool held = false;  // a print ended in the last column
    bool visible = false;
    bool operator==(const Cursor&) const = default;
};

struct TextImage {
    TextImage(int32_t columns, int32_t rows);

    int32_t columns;
    int32_t rows;
    std::vector<Cell> cells;  // row by row
    uint8_t foreground = 7;
    uint8_t background = 0;
    Cursor cursor;
    const Font* font;
};

// Moves to the next row first when the text would run past the last column.
void make_fit(TextImage& image, const ByteString& text);
// With control codes on, bytes 7, 9 to 13 and 28 to 31 act instead of printing; a bell
// (7) calls wait_bell.
void print_text(TextImage& image, const ByteString& text, bool line_end, bool control_codes,
                const std::function<void()>& wait_bell);
// False, and nothing moves, when the place lies off the image.
bool move_cursor(TextImage& image, int64_t row, int64_t column);

}  // namespace platform
