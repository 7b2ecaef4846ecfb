/*
 * Applies printing to a TextImage: each byte is written at the cursor in the image's current
 * colours, the cursor advances and wraps, and going past the last row scrolls the grid up. A print
 * whose last byte fills the last column leaves the cursor held there, and the next non-empty print
 * starts a new line first. With control codes on, some bytes move the cursor, clear the grid or
 * call the bell instead of printing.
 */
#include "platform/screen/text_image.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int32_t kTabWidth = 8;

// Blanks take the image's current colours, so a scroll or a clear paints in them.
Cell blank(const TextImage& image) { return Cell{' ', image.foreground, image.background}; }

// To column 1 of the next row; on the last row the image scrolls up by one row.
void new_line(TextImage& image) {
    image.cursor.held = false;
    image.cursor.column = 1;
    if (image.cursor.row < image.rows) {
        ++image.cursor.row;
        return;
    }
    // Every row moves up by one and the last row is blanked; the cursor stays on the last row, at
    // column 1.
    std::copy(image.cells.begin() + image.columns, image.cells.end(), image.cells.begin());
    std::fill(image.cells.end() - image.columns, image.cells.end(), blank(image));
}

bool is_control_code(uint8_t byte) {
    return byte == 7 || (byte >= 9 && byte <= 13) || (byte >= 28 && byte <= 31);
}

void control_code(TextImage& image, uint8_t byte, const std::function<void()>& wait_bell) {
    Cursor& cursor = image.cursor;
    cursor.held = false;
    switch (byte) {
        case 7:
            wait_bell();
            break;
        case 9:
            // Goes to the next tab stop, 1-based: column 1 or 5 goes to 9, and column 9 or 12 goes
            // to 17; with 80 columns, column 75 gives 81, so it wraps to a new line.
            cursor.column = (cursor.column - 1) / kTabWidth * kTabWidth + kTabWidth + 1;
            if (cursor.column > image.columns) new_line(image);
            break;
        case 10:
        case 13:
            new_line(image);
            break;
        case 11:
            // Home position, without clearing the grid.
            cursor.row = cursor.column = 1;
            break;
        case 12:
            std::fill(image.cells.begin(), image.cells.end(), blank(image));
            cursor.row = cursor.column = 1;
            break;
        case 28:
            // Bytes 28 to 31 clamp at the edges and never wrap or scroll.
            cursor.column = std::min(cursor.column + 1, image.columns);
            break;
        case 29:
            cursor.column = std::max(cursor.column - 1, 1);
            break;
        case 30:
            cursor.row = std::max(cursor.row - 1, 1);
            break;
        case 31:
            cursor.row = std::min(cursor.row + 1, image.rows);
            break;
    }
}

}  // namespace

TextImage::TextImage(int32_t columns, int32_t rows)
    : columns(columns), rows(rows), cells(static_cast<size_t>(columns) * rows), font(find_font(kDefaultFont)) {}

void make_fit(TextImage& image, const ByteString& text) {
    const Cursor& cursor = image.cursor;
    // With a held cursor or at column 1 there is nothing to move.
    if (cursor.held || cursor.column == 1) return;
    // With 80 columns, cursor at 75 and 10 bytes: 75 + 10 - 1 = 84 > 80, so a new line comes
    // first; the 64-bit sum cannot overflow on a huge size.
    if (cursor.column + static_cast<int64_t>(text.size()) - 1 > image.columns) new_line(image);
}

void print_text(TextImage& image, const ByteString& text, bool line_end, bool control_codes,
                const std::function<void()>& wait_bell) {
    Cursor& cursor = image.cursor;
    // A cursor held by the previous print ends its line before the new text lands.
    if (!text.empty() && cursor.held) new_line(image);
    bool line_ended = false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<uint8_t>(text[i]);
        bool last = i + 1 == text.size();
        if (control_codes && is_control_code(byte)) {
            control_code(image, byte, wait_bell);
            continue;
        }
        // Row by row with a 1-based cursor: row 2, column 3 on 80 columns is cell 82.
        size_t index = static_cast<size_t>(cursor.row - 1) * image.columns + (cursor.column - 1);
        image.cells[index] = Cell{byte, image.foreground, image.background};
        if (++cursor.column <= image.columns) continue;
        // When the last byte fills the last column and no line end is asked for, the cursor stays
        // there, held, and the wrap waits for the next print.
        if (last && !line_end) {
            cursor.column = image.columns;
            cursor.held = true;
        } else {
            new_line(image);
            // A wrap on the last byte already counts as the line end, so line_end adds no second
            // one.
            line_ended = last;
        }
    }
    if (line_end && !line_ended) new_line(image);
}

bool move_cursor(TextImage& image, int64_t row, int64_t column) {
    // The 64-bit arguments are checked before narrowing, so an out-of-range value cannot wrap into
    // range.
    if (row < 1 || row > image.rows || column < 1 || column > image.columns) return false;
    image.cursor.row = static_cast<int32_t>(row);
    image.cursor.column = static_cast<int32_t>(column);
    image.cursor.held = false;
    return true;
}

}  // namespace platform
