// Glyph cells of TrueType fonts: width, offset, centring, baseline and clipping,
// checked against FreeType's own bitmaps and metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "freetype_reference.h"
#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "platform/ground/errors.h"
#include "test_support.h"

namespace {

using test_support::ReferenceFace;
using test_support::ReferenceGlyph;
using GlyphCell = test_support::FreshScreen;

const std::string kMono = test_support::kMonoFont;
const std::string kSans = test_support::kProportionalFont;
// The oblique face has glyphs wider than its W, which the clipping test relies on.
const std::string kMonoOblique = FONT_FOLDER "/DejaVuSansMono-Oblique.ttf";

const platform::Font& load(const std::string& file, int size, const char* options) {
    int32_t handle = platform::load_font(file, size, options);
    // Loaded fonts are expected to get handles of 32 or more, above the built-in ones.
    EXPECT_GE(handle, 32) << file;
    EXPECT_FALSE(platform::error_pending());
    return *platform::find_font(handle);
}

// Rows of '#' and '.', so that a failure shows the picture.
std::vector<std::string> picture(const platform::GlyphCell& cell) {
    std::vector<std::string> rows(cell.height, std::string(cell.width, '.'));
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            if (cell.set(x, y)) rows[y][x] = '#';
    return rows;
}

// The cell a glyph should get: as wide as its advance, its bitmap and its bearings ask
// for, or in a fixed-cell font as wide as W with the bitmap centred; the bitmap's top
// row on baseline - top; whatever falls outside cut off.
std::vector<std::string> expected_picture(const ReferenceGlyph& glyph, int fixed_width, int baseline, int height) {
    // Example: advance 10, bitmap width 8, left 3 gives width max(10, 8 + 3) = 11 with the bitmap
    // from column 3. With left -2, the width becomes 10 + 2 = 12 and the offset stays 0.
    int width = std::max(glyph.advance, glyph.width);
    int offset = 0;
    if (glyph.left > 0) {
        width = std::max(width, glyph.width + glyph.left);
        offset = glyph.left;
    }
    if (glyph.left < 0) width -= glyph.left;
    if (fixed_width > 0 && width != fixed_width) {
        width = fixed_width;
        // A fixed cell centres the bitmap: cell 144 and bitmap 30 give offset 72 − 15 = 57. A
        // bitmap wider than the cell gets a negative offset and loses columns on both sides.
        offset = fixed_width / 2 - glyph.width / 2;
    }
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int row = 0; row < glyph.rows; ++row)
        for (int column = 0; column < glyph.width; ++column) {
            // Bitmap row 0 lies top rows above the baseline. Pixels outside the cell's rows or
            // columns are dropped, which is the clipping.
            int y = baseline - glyph.top + row;
            int x = offset + column;
            if (y >= 0 && y < height && x >= 0 && x < width && glyph.bits[row][column]) rows[y][x] = '#';
        }
    return rows;
}

int natural_width(const ReferenceGlyph& glyph) {
    // No fixed width, baseline 0 and height 1 leave only the width rules, read as the length of
    // the single row.
    return static_cast<int>(expected_picture(glyph, 0, 0, 1)[0].size());
}

struct GlyphCase {
    std::string file;
    int size;
    bool monospace;
    std::string characters;
};
void PrintTo(const GlyphCase& glyph, std::ostream* out) {
    *out << glyph.file << " at " << glyph.size << (glyph.monospace ? ", monospace: " : ": ") << glyph.characters;
}

class GlyphCellPlacement : public test_support::FreshScreenWithParam<GlyphCase> {};

TEST_P(GlyphCellPlacement, MatchesFreeTypesBitmapPlacedByTheRules) {
    const GlyphCase& param = GetParam();
    const platform::Font& font = load(param.file, param.size, param.monospace ? "MONOSPACE" : "");
    ReferenceFace reference(param.file, param.size);
    // A fixed cell is as wide as W's natural width. A proportional font must report cell width 0.
    int fixed_width = param.monospace ? natural_width(reference.glyph('W')) : 0;
    ASSERT_EQ(font.cell_width(), fixed_width);
    for (char character : param.characters) {
        auto code = static_cast<unsigned char>(character);
        // Whole pictures are compared, so width, offset, baseline and clipping are all checked at
        // once.
        EXPECT_EQ(picture(font.glyph_cell(code)),
                  expected_picture(reference.glyph(code), fixed_width, reference.baseline(), param.size))
            << "character " << character;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DejaVu, GlyphCellPlacement,
    testing::Values(GlyphCase{kMono, 240, true, "W1:|j_@g "}, GlyphCase{kSans, 240, true, "W1:ij@M_ "},
                    GlyphCase{kSans, 240, false, "Wij_T "}, GlyphCase{kSans, 13, true, "W1:|j"},
                    GlyphCase{kMono, 13, true, "W1:|j_"}, GlyphCase{kMonoOblique, 240, true, "WX1"}),
    [](const testing::TestParamInfo<GlyphCase>& info) {
        // The name is the file's base name up to its first dot, then the size and the mode, with
        // '-' removed so the name holds only letters, digits and underscores. For example,
        // DejaVuSansMono-Oblique.ttf at 240 gives DejaVuSansMonoOblique_240_monospace.
        std::string name = info.param.file.substr(info.param.file.rfind('/') + 1);
        name = name.substr(0, name.find('.')) + "_" + std::to_string(info.param.size);
        name += info.param.monospace ? "_monospace" : "_proportional";
        std::erase(name, '-');
        return name;
    });

TEST_F(GlyphCell, WOfAMonospaceFontIsFreeTypesAdvanceOfW) {
    ReferenceFace reference(kMono, 240);
    EXPECT_EQ(load(kMono, 240, "MONOSPACE").cell_width(), reference.glyph('W').advance);
}

TEST_F(GlyphCell, EveryCellOfAFixedCellFontIsWWide) {
    for (const std::string& file : {kMono, kSans}) {
        const platform::Font& font = load(file, 240, "MONOSPACE");
        // Codes 32 to 126 are the printable ASCII characters, each of which must be exactly
        // cell_width wide.
        for (int code = 32; code < 127; ++code)
            ASSERT_EQ(font.glyph_cell(static_cast<uint8_t>(code)).width, font.cell_width()) << file << " " << code;
    }
}

TEST_F(GlyphCell, GlyphsStandOnTheBaselineFromTheFacesMetrics) {
    for (int size : {7, 13, 100, 240, 2048}) {
        ReferenceFace reference(kSans, size);
        const platform::Font& font = load(kSans, size, "MONOSPACE");
        const platform::GlyphCell& cell = font.glyph_cell('H');
        int first_row = 0;
        // Finds the first row with a set pixel, the top of 'H', which must lie top rows above the
        // reference baseline at each size.
        while (first_row < cell.height && std::count(cell.pixels.begin() + first_row * cell.width,
                                                     cell.pixels.begin() + (first_row + 1) * cell.width, 1) == 0)
            ++first_row;
        EXPECT_EQ(first_row, reference.baseline() - reference.glyph('H').top) << "size " << size;
    }
}

TEST_F(GlyphCell, NarrowGlyphsOfAProportionalFontAreCentred) {
    const platform::Font& font = load(kSans, 240, "MONOSPACE");
    for (char character : std::string("1:.i|")) {
        const platform::GlyphCell& cell = font.glyph_cell(static_cast<uint8_t>(character));
        // left starts at the width and right at −1, so a glyph with no set pixel leaves right
        // below 0 and fails the assertion below.
        int left = cell.width, right = -1;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                if (cell.set(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << character;
        // The blank margins on the two sides may differ by at most one pixel, which integer
        // halving can leave.
        EXPECT_LE(std::abs(left - (cell.width - 1 - right)), 1) << character;
    }
}

TEST_F(GlyphCell, ProportionalCellsWithoutMonospaceFollowEachGlyph) {
    const platform::Font& font = load(kSans, 240, "");
    EXPECT_EQ(font.cell_width(), 0);
    // Without MONOSPACE each cell takes its glyph's own width, and twice the width of 'i' must
    // still be less than the width of 'W'.
    EXPECT_LT(font.glyph_cell('i').width * 2, font.glyph_cell('W').width);
}

TEST_F(GlyphCell, WhatRunsPastTheCellIsCutOff) {
    // The bar reaches 10 rows below a 240-pixel cell; the oblique X is wider than its W.
    const platform::GlyphCell& bar = load(kMono, 240, "MONOSPACE").glyph_cell('|');
    EXPECT_EQ(bar.height, 240);
    // Set pixels in the last row show the bar is cut at the bottom edge rather than shortened or
    // moved up.
    EXPECT_GT(std::count(bar.pixels.end() - bar.width, bar.pixels.end(), 1), 0);
    const platform::GlyphCell& cross = load(kMonoOblique, 240, "MONOSPACE").glyph_cell('X');
    ReferenceFace reference(kMonoOblique, 240);
    // The reference X is wider than its cell, so some columns must be cut. Both edge columns must
    // then carry set pixels.
    ASSERT_GT(reference.glyph('X').width, cross.width);
    bool first_column = false, last_column = false;
    for (int y = 0; y < cross.height; ++y) {
        first_column |= cross.set(0, y);
        last_column |= cross.set(cross.width - 1, y);
    }
    EXPECT_TRUE(first_column && last_column);
}

}  // namespace
