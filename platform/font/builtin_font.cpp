/*
 * Makes the built-in fixed-width fonts from the shared 8 x 16 glyph table. make_builtin_font maps
 * a handle to a cell size, and each BuiltinFont fills that cell by sampling the table's rows and
 * bits.
 */
#include "platform/font/builtin_font.h"

namespace platform {

namespace {

// Smaller heights sample the 16 rows; the wide fonts double every column.
class BuiltinFont final : public Font {
public:
    BuiltinFont(int32_t width, int32_t height) : Font(width, height, kMonospace) {}

protected:
    GlyphCell render(uint8_t code) const override {
        GlyphCell cell{cell_width(), cell_height(), {}};
        cell.pixels.resize(static_cast<size_t>(cell.width) * cell.height);
        for (int32_t y = 0; y < cell.height; ++y) {
            // Rows are sampled as y * 16 / height. For height 8, rows 0, 2, …, 14 are used. For
            // height 14, y = 13 gives 208 / 14 = 14.
            uint8_t row = kBuiltinFontRows[code][y * 16 / cell.height];
            for (int32_t x = 0; x < cell.width; ++x)
                cell.pixels[static_cast<size_t>(y) * cell.width + x] = (row >> (7 - x * 8 / cell.width)) & 1;
        }
        return cell;
    }
};

}  // namespace

std::unique_ptr<Font> make_builtin_font(int32_t handle) {
    switch (handle) {
        case 8: return std::make_unique<BuiltinFont>(8, 8);
        case 9: return std::make_unique<BuiltinFont>(16, 8);
        case 14: return std::make_unique<BuiltinFont>(8, 14);
        case 15: return std::make_unique<BuiltinFont>(16, 14);
        case 16: return std::make_unique<BuiltinFont>(8, 16);
        case 17: return std::make_unique<BuiltinFont>(16, 16);
        default: return nullptr;
    }
}

}  // namespace platform
