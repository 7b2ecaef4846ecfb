#pragma once
// The font table: built-in fonts under 8, 9, 14, 15, 16 and 17, loaded fonts from 32 up.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum FontOption : int32_t {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kDontBlend = 8,
    kMonospace = 16,
    kUnicode = 32,
};

// The pixels of one character cell, row by row: 1 set, 0 clear.
struct GlyphCell {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    bool set(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x] != 0; }
};

class Font {
public:
    Font(int32_t cell_width, int32_t cell_height, int32_t option_bits)
        : cell_width_(cell_width), cell_height_(cell_height), option_bits_(option_bits) {}
    virtual ~Font() = default;

    // 0 when the font has no fixed cell width.
    int32_t cell_width() const { return cell_width_; }
    int32_t cell_height() const { return cell_height_; }
    int32_t option_bits() const { return option_bits_; }

    // Rendered once per code and kept. Only the thread that makes frames calls it.
    const GlyphCell& glyph_cell(uint8_t code) const;

protected:
    virtual GlyphCell render(uint8_t code) const = 0;
    int32_t cell_width_;

private:
    int32_t cell_height_;
    int32_t option_bits_;
    mutable std::array<std::optional<GlyphCell>, 256> cells_;
};

// The font under a handle, or nullptr when the handle names no font.
const Font* find_font(int32_t handle);
// Enters a loaded font under the first free handle from 32 up; the table grows by one
// entry when every handle is in use.
int32_t add_font(std::unique_ptr<Font> font);
// Frees every loaded font; the table is as at the start (for a run that starts over;
// no screen may use them).
void forget_loaded_fonts();

constexpr int32_t kDefaultFont = 16;
// Wider or taller than any screen: no glyph, cell or frame of a font may be larger.
constexpr int32_t kLargestPicture = 8192;

}  // namespace platform
