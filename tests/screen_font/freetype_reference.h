/*
 * Wraps one FreeType library and one face, set to a pixel size, to give reference values for the
 * font service's cells. glyph renders a character as a 1-bit bitmap with its whole-pixel advance,
 * size and bearings, and baseline gives the row glyphs stand on. A ReferenceFace owns its library
 * and face and frees both when destroyed.
 */
#pragma once
// FreeType used directly, as the reference the font service's cells are checked against.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

namespace test_support {

struct ReferenceGlyph {
    int advance = 0;  // whole pixels
    int width = 0;
    int rows = 0;
    int left = 0;  // bearings of the bitmap
    int top = 0;
    std::vector<std::vector<bool>> bits;
};

class ReferenceFace {
public:
    ReferenceFace(const std::string& file, int pixel_size) : pixel_size_(pixel_size) {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, file.c_str(), 0, &face_);
        // A width of 0 tells FreeType to take the width from the height, so the em is pixel_size
        // on both axes.
        FT_Set_Pixel_Sizes(face_, 0, pixel_size);
    }
    ~ReferenceFace() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    // The row the glyphs stand on: size x ascender / line height, halves to even.
    int baseline() const {
        // Ascender and height share the same 26.6 units, so their ratio has no unit. For example,
        // at size 240 with an ascender of 0.75 of the line height, the baseline is row 180.
        return static_cast<int>(std::nearbyint(static_cast<double>(pixel_size_) * face_->size->metrics.ascender /
                                               face_->size->metrics.height));
    }

    ReferenceGlyph glyph(unsigned char code) const {
        // Each call overwrites the face's one glyph slot, so the values are copied out below
        // before another call.
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, code), FT_LOAD_DEFAULT);
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO);
        FT_GlyphSlot slot = face_->glyph;
        // advance.x is 26.6 fixed point, and dividing by 64 truncates: 608 (9.5 px) gives 9.
        ReferenceGlyph glyph{static_cast<int>(slot->advance.x / 64), static_cast<int>(slot->bitmap.width),
                             static_cast<int>(slot->bitmap.rows), slot->bitmap_left, slot->bitmap_top, {}};
        for (int row = 0; row < glyph.rows; ++row) {
            glyph.bits.emplace_back();
            for (int column = 0; column < glyph.width; ++column)
                glyph.bits.back().push_back(slot->bitmap.buffer[row * slot->bitmap.pitch + column / 8] &
                                            (0x80 >> (column % 8)));
        }
        return glyph;
    }

private:
    int pixel_size_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace test_support
