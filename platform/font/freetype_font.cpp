// TrueType fonts through FreeType: faces opened from a private copy of the file's bytes,
// glyphs rendered in 1-bit monochrome into cells of the font's pixel size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <mutex>

#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "platform/text/numbers.h"

namespace platform {

namespace {

constexpr int32_t kLargestPixelSize = 2048;
constexpr int kFreeTypeUnavailableStatus = 5633;

// Faces are opened on the program thread while another thread may be rendering.
std::mutex freetype_mutex;

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) std::_Exit(kFreeTypeUnavailableStatus);
        return made;
    }();
    return library;
}

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(std::vector<uint8_t> bytes, int32_t pixel_size, int32_t option_bits)
        : Font(0, pixel_size, option_bits), bytes_(std::move(bytes)) {}
    ~FreeTypeFont() override {
        std::lock_guard lock(freetype_mutex);
        if (face_) FT_Done_Face(face_);
    }

    bool open() {
        std::lock_guard lock(freetype_mutex);
        if (FT_New_Memory_Face(freetype(), bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) {
            face_ = nullptr;
            return false;
        }
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(cell_height())) != 0) return false;
        // Ascender and line height in 1/64 pixel at this size.
        double ascender = static_cast<double>(face_->size->metrics.ascender);
        double line_height = static_cast<double>(face_->size->metrics.height);
        baseline_ = line_height > 0 ? static_cast<int32_t>(round_to_int64(cell_height() * ascender / line_height)) : 0;
        return true;
    }

    // Every cell becomes as wide as the cell of "W".
    void fix_cell_width() { cell_width_ = render('W').width; }

protected:
    GlyphCell render(uint8_t code) const override {
        std::lock_guard lock(freetype_mutex);
        FT_GlyphSlot slot = face_->glyph;
        bool rendered = FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT) == 0 &&
                        FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0;
        const FT_Bitmap& bitmap = slot->bitmap;
        int32_t bitmap_width = rendered ? static_cast<int32_t>(bitmap.width) : 0;
        int32_t bitmap_rows = rendered ? static_cast<int32_t>(bitmap.rows) : 0;
        int32_t bearing = rendered ? slot->bitmap_left : 0;

        int32_t width = rendered ? static_cast<int32_t>(slot->advance.x / 64) : 0;
        int32_t offset = 0;
        if (width < bitmap_width) width = bitmap_width;
        if (bearing > 0) {
            if (bitmap_width + bearing > width) width = bitmap_width + bearing;
            offset = bearing;
        } else if (bearing < 0) {
            width -= bearing;
        }
        if (cell_width() > 0 && width != cell_width()) {
            width = cell_width();
            offset = cell_width() / 2 - bitmap_width / 2;
        }

        GlyphCell cell{width, cell_height(), {}};
        cell.pixels.resize(static_cast<size_t>(cell.width) * cell.height);
        int32_t top = baseline_ - (rendered ? slot->bitmap_top : 0);
        for (int32_t row = 0; row < bitmap_rows; ++row) {
            int32_t y = top + row;
            if (y < 0 || y >= cell.height) continue;
            const uint8_t* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (int32_t column = 0; column < bitmap_width; ++column) {
                int32_t x = offset + column;
                if (x < 0 || x >= cell.width) continue;
                cell.pixels[static_cast<size_t>(y) * cell.width + x] = (bits[column / 8] >> (7 - column % 8)) & 1;
            }
        }
        return cell;
    }

private:
    std::vector<uint8_t> bytes_;
    FT_Face face_ = nullptr;
    int32_t baseline_ = 0;
};

}  // namespace

int32_t font_load_memory(const uint8_t* bytes, int64_t length, int32_t pixel_size, int32_t option_bits) {
    std::vector<uint8_t> copy;
    if (bytes && length > 0) copy.assign(bytes, bytes + length);
    return font_load_bytes(std::move(copy), pixel_size, option_bits);
}

int32_t font_load_bytes(std::vector<uint8_t> bytes, int32_t pixel_size, int32_t option_bits) {
    freetype();
    if (bytes.empty() || pixel_size < 1 || pixel_size > kLargestPixelSize) return -1;
    auto font = std::make_unique<FreeTypeFont>(std::move(bytes), pixel_size, option_bits);
    if (!font->open()) return -1;
    if (option_bits & kMonospace) font->fix_cell_width();
    return add_font(std::move(font));
}

}  // namespace platform
