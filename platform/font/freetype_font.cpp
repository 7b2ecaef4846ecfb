// TrueType fonts through FreeType: faces opened from a private copy of the file's bytes,
// glyphs rendered in 1-bit monochrome into cells of the font's pixel size.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "platform/text/numbers.h"

namespace platform {

namespace {

constexpr int32_t kLargestPixelSize = 2048;
constexpr int kFreeTypeUnavailableStatus = 5633;
constexpr std::string_view kAskedCharacters = " 0123456789:W";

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

    // Every cell becomes as wide as the cell of "W"; false when that cell cannot be drawn.
    bool fix_cell_width() {
        std::optional<GlyphCell> w = draw('W');
        if (!w) return false;
        cell_width_ = w->width;
        return true;
    }

    // A font is asked for the characters of a time of day and measured by its "W": one
    // that cannot draw them is broken. A character it lacks is drawn as its missing-glyph
    // shape; one it has must have a shape (a font cut short loads every glyph empty) that
    // lands in its cell (metrics can put every glyph above or below it).
    bool draws_asked_characters() const {
        for (char character : kAskedCharacters) {
            auto code = static_cast<uint8_t>(character);
            bool lands_in_cell = false;
            if (!draw(code, &lands_in_cell)) return false;
            if (character != ' ' && has_glyph(code) && !(has_shape(code) && lands_in_cell)) return false;
        }
        return true;
    }

protected:
    // A glyph that cannot be drawn leaves its cell blank.
    GlyphCell render(uint8_t code) const override {
        if (std::optional<GlyphCell> cell = draw(code)) return std::move(*cell);
        return blank_cell(cell_width());
    }

private:
    bool has_glyph(uint8_t code) const {
        std::lock_guard lock(freetype_mutex);
        return FT_Get_Char_Index(face_, code) != 0;
    }

    // At any size, however small: an outline with contours, or a bitmap with pixels.
    bool has_shape(uint8_t code) const {
        std::lock_guard lock(freetype_mutex);
        if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) return slot->outline.n_contours > 0;
        return slot->bitmap.width > 0 && slot->bitmap.rows > 0;
    }

    GlyphCell blank_cell(int32_t width) const {
        return GlyphCell{width, cell_height(), std::vector<uint8_t>(static_cast<size_t>(width) * cell_height())};
    }

    // The glyph's cell; nothing when FreeType fails on it, or when its bitmap or its cell
    // would be larger than any screen (a crafted font must not cost the machine's memory).
    // lands_in_cell tells whether any of the bitmap falls inside the cell.
    std::optional<GlyphCell> draw(uint8_t code, bool* lands_in_cell = nullptr) const {
        std::lock_guard lock(freetype_mutex);
        FT_GlyphSlot slot = face_->glyph;
        if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT) != 0) return std::nullopt;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_BBox box;
            FT_Outline_Get_CBox(&slot->outline, &box);
            // In 1/64 pixel; the bitmap covers the box's whole pixels.
            if ((box.xMax - box.xMin) / 64 >= kLargestPicture || (box.yMax - box.yMin) / 64 >= kLargestPicture)
                return std::nullopt;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return std::nullopt;
        const FT_Bitmap& bitmap = slot->bitmap;
        int64_t bitmap_width = bitmap.width;
        int64_t bearing = slot->bitmap_left;

        int64_t width = slot->advance.x / 64;
        int64_t offset = 0;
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
        if (width > kLargestPicture) return std::nullopt;

        GlyphCell cell = blank_cell(static_cast<int32_t>(width));
        int64_t top = baseline_ - static_cast<int64_t>(slot->bitmap_top);
        if (lands_in_cell)
            *lands_in_cell = top < cell.height && top + bitmap.rows > 0 && offset < cell.width && offset + bitmap_width > 0;
        for (int64_t row = 0; row < bitmap.rows; ++row) {
            int64_t y = top + row;
            if (y < 0 || y >= cell.height) continue;
            const uint8_t* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (int64_t column = 0; column < bitmap_width; ++column) {
                int64_t x = offset + column;
                if (x < 0 || x >= cell.width) continue;
                cell.pixels[static_cast<size_t>(y * cell.width + x)] = (bits[column / 8] >> (7 - column % 8)) & 1;
            }
        }
        return cell;
    }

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
    if ((option_bits & kMonospace) && !font->fix_cell_width()) return -1;
    if (!font->draws_asked_characters()) return -1;
    return add_font(std::move(font));
}

}  // namespace platform
