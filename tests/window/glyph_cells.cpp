// Renders characters as the alarm clock's cells: FreeType, 1-bit, cell height 240,
// every cell as wide as the font's "W", narrower and wider glyphs centred.
// Usage: glyph_cells FONT CHARACTERS OUTPUT
// OUTPUT gets the cell width W as a 4-byte little-endian number, then for each
// character W * 240 bytes, 1 for a set pixel and 0 for another.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeight = 240;

struct Cell {
    int width = 0;
    int offset = 0;
};

bool render(FT_Face face, unsigned char character) {
    return FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_DEFAULT) == 0 &&
           FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0;
}

Cell natural_cell(FT_GlyphSlot glyph) {
    Cell cell{static_cast<int>(glyph->advance.x / 64), 0};
    int bitmap_width = static_cast<int>(glyph->bitmap.width);
    if (cell.width < bitmap_width) cell.width = bitmap_width;
    if (glyph->bitmap_left > 0) {
        if (bitmap_width + glyph->bitmap_left > cell.width) cell.width = bitmap_width + glyph->bitmap_left;
        cell.offset = glyph->bitmap_left;
    } else if (glyph->bitmap_left < 0) {
        cell.width += -glyph->bitmap_left;
    }
    return cell;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) || FT_Set_Pixel_Sizes(face, 0, kHeight))
        return 1;
    double ascender = face->size->metrics.ascender / 64.0;
    double line_height = face->size->metrics.height / 64.0;
    int baseline = static_cast<int>(std::nearbyint(kHeight * ascender / line_height));
    if (!render(face, 'W')) return 1;
    int cell_width = natural_cell(face->glyph).width;
    std::FILE* out = std::fopen(argv[3], "wb");
    if (!out) return 1;
    uint32_t w = static_cast<uint32_t>(cell_width);
    std::fwrite(&w, 4, 1, out);
    for (const char* c = argv[2]; *c; ++c) {
        std::vector<uint8_t> pixels(cell_width * kHeight, 0);
        if (render(face, static_cast<unsigned char>(*c))) {
            FT_GlyphSlot glyph = face->glyph;
            Cell cell = natural_cell(glyph);
            int bitmap_width = static_cast<int>(glyph->bitmap.width);
            if (cell.width != cell_width) cell.offset = cell_width / 2 - bitmap_width / 2;
            int top = baseline - glyph->bitmap_top;
            for (int row = 0; row < static_cast<int>(glyph->bitmap.rows); ++row) {
                for (int column = 0; column < bitmap_width; ++column) {
                    int x = cell.offset + column, y = top + row;
                    if (x < 0 || x >= cell_width || y < 0 || y >= kHeight) continue;
                    const uint8_t* line = glyph->bitmap.buffer + row * glyph->bitmap.pitch;
                    if (line[column / 8] & (0x80 >> (column % 8))) pixels[y * cell_width + x] = 1;
                }
            }
        }
        std::fwrite(pixels.data(), 1, pixels.size(), out);
    }
    bool written = std::fclose(out) == 0;
    FT_Done_FreeType(library);  // with its face
    return written ? 0 : 1;
}
