// The built-in bitmap fonts: sizes, and glyphs taken from unifont in the PC order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/font/font_table.h"
#include "test_support.h"

namespace {

using platform::find_font;
using platform::GlyphCell;
using BuiltinFont = test_support::FreshScreen;

// The 16 rows of an 8-pixel-wide unifont glyph.
std::vector<uint8_t> unifont_rows(uint32_t code_point) {
    char wanted[16];
    // Glyph lines of the hex file begin with the code point and a colon; %04X gives, for example,
    // "263A:" for U+263A.
    std::snprintf(wanted, sizeof wanted, "%04X:", code_point);
    std::ifstream hex(UNIFONT_HEX);
    std::string line;
    while (std::getline(hex, line)) {
        // rfind from position 0 only tests whether the line starts with the prefix.
        if (line.rfind(wanted, 0) != 0) continue;
        // Taking the text after five characters assumes a four-digit code point. An 8-wide glyph's
        // 16 rows are then 32 hex digits, two per row.
        std::string digits = line.substr(5);
        EXPECT_EQ(digits.size(), 32u) << "not an 8-pixel-wide glyph: " << line;
        std::vector<uint8_t> rows;
        // Each digit pair becomes one row with the leftmost pixel in bit 7; for example, "18"
        // gives 0x18, the two middle pixels set.
        for (size_t i = 0; i + 2 <= digits.size(); i += 2) rows.push_back(std::stoul(digits.substr(i, 2), nullptr, 16));
        return rows;
    }
    // A code point that is not found fails the test and returns an empty list, which no cell's
    // rows can equal.
    ADD_FAILURE() << "no glyph for " << wanted;
    return {};
}

// Packs the first eight columns of each cell row into a byte, column 0 in bit 7, the same order as
// unifont_rows, so the two vectors compare directly.
std::vector<uint8_t> cell_rows(const GlyphCell& cell) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < cell.height; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) bits |= cell.set(x, y) << (7 - x);
        rows.push_back(bits);
    }
    return rows;
}

struct BuiltinSize {
    int32_t handle, width, height;
};
void PrintTo(const BuiltinSize& size, std::ostream* out) { *out << "font " << size.handle; }

class BuiltinFontSize : public test_support::FreshScreenWithParam<BuiltinSize> {};

TEST_P(BuiltinFontSize, HasItsCellSizeAndIsMonospace) {
    const auto& [handle, width, height] = GetParam();
    const platform::Font* font = find_font(handle);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->cell_width(), width);
    EXPECT_EQ(font->cell_height(), height);
    EXPECT_EQ(font->option_bits(), platform::kMonospace);
    const GlyphCell& cell = font->glyph_cell('A');
    EXPECT_EQ(cell.width, width);
    EXPECT_EQ(cell.height, height);
}

// The handles come in pairs sharing a height, where the odd handle is twice as wide: 8 and 9 have
// 8 rows, 14 and 15 have 14, and 16 and 17 have 16.
INSTANTIATE_TEST_SUITE_P(Handles, BuiltinFontSize,
                         testing::Values(BuiltinSize{8, 8, 8}, BuiltinSize{9, 16, 8}, BuiltinSize{14, 8, 14},
                                         BuiltinSize{15, 16, 14}, BuiltinSize{16, 8, 16}, BuiltinSize{17, 16, 16}),
                         [](const testing::TestParamInfo<BuiltinSize>& info) {
                             return "font" + std::to_string(info.param.handle);
                         });

TEST_F(BuiltinFont, OtherNumbersBelow32AreNoFonts) {
    // Handles below 32 that are not in the size table must give nullptr.
    for (int32_t handle : {0, 1, 7, 10, 13, 18, 31}) EXPECT_EQ(find_font(handle), nullptr) << handle;
}

struct PcGlyph {
    uint8_t code;
    uint32_t code_point;
};
void PrintTo(const PcGlyph& glyph, std::ostream* out) {
    *out << "code " << int(glyph.code) << " as U+" << std::hex << std::uppercase << glyph.code_point << std::dec;
}

class BuiltinGlyph : public test_support::FreshScreenWithParam<PcGlyph> {};

TEST_P(BuiltinGlyph, IsUnifontsGlyphForThePcCharacter) {
    // Handle 16's cell has 16 rows of 8 pixels, the same shape as a unifont glyph, so all 16 rows
    // are compared.
    EXPECT_EQ(cell_rows(find_font(16)->glyph_cell(GetParam().code)), unifont_rows(GetParam().code_point));
}

// Codes below 32 and above 126 follow the PC character set: code 1 is checked against U+263A, 130
// against U+00E9, and 219 against the full block U+2588.
INSTANTIATE_TEST_SUITE_P(Codes, BuiltinGlyph,
                         testing::Values(PcGlyph{'A', 0x0041}, PcGlyph{'0', 0x0030}, PcGlyph{':', 0x003A},
                                         PcGlyph{1, 0x263A}, PcGlyph{3, 0x2665}, PcGlyph{127, 0x2302},
                                         PcGlyph{130, 0x00E9}, PcGlyph{176, 0x2591}, PcGlyph{201, 0x2554},
                                         PcGlyph{219, 0x2588}, PcGlyph{225, 0x00DF}, PcGlyph{254, 0x25A0}),
                         [](const testing::TestParamInfo<PcGlyph>& info) {
                             return "code" + std::to_string(info.param.code);
                         });

TEST_F(BuiltinFont, CodeZeroAndBlankAreEmpty) {
    // Codes 0, 32 and 255 must have no pixel equal to 1.
    for (uint8_t code : {0, 32, 255}) {
        const GlyphCell& cell = find_font(16)->glyph_cell(code);
        EXPECT_EQ(std::count(cell.pixels.begin(), cell.pixels.end(), 1), 0) << int(code);
    }
}

TEST_F(BuiltinFont, WideFontsDoubleEveryColumn) {
    for (auto [wide, narrow] : {std::pair{17, 16}, std::pair{15, 14}, std::pair{9, 8}}) {
        const GlyphCell& doubled = find_font(wide)->glyph_cell('W');
        const GlyphCell& single = find_font(narrow)->glyph_cell('W');
        // Wide column x must equal narrow column x / 2 over all 16 columns, so wide columns 0 and
        // 1 both copy narrow column 0.
        for (int y = 0; y < single.height; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(doubled.set(x, y), single.set(x / 2, y)) << wide << " " << x << "," << y;
    }
}

TEST_F(BuiltinFont, ShortFontsKeepTheShapesThatMatter) {
    for (int32_t handle : {8, 14}) {
        // Code 219, the full block, must have every one of its 8 × height pixels set in both short
        // fonts.
        const GlyphCell& block = find_font(handle)->glyph_cell(219);
        EXPECT_EQ(std::count(block.pixels.begin(), block.pixels.end(), 1), 8 * block.height) << handle;
        const GlyphCell& underscore = find_font(handle)->glyph_cell('_');
        EXPECT_GT(std::count(underscore.pixels.begin(), underscore.pixels.end(), 1), 0) << handle;
        const GlyphCell& letter = find_font(handle)->glyph_cell('H');
        // More than 8 set pixels is more than one full row of an 8-wide cell can hold.
        EXPECT_GT(std::count(letter.pixels.begin(), letter.pixels.end(), 1), 8) << handle;
    }
}

}  // namespace
