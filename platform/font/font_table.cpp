/*
 * Keeps every font in one table that is made on first use, with built-in fonts under handles below
 * 32 and loaded fonts from 32 up. Each font renders a glyph cell on first request and caches it.
 */
#include "platform/font/font_table.h"

#include "platform/font/builtin_font.h"

namespace platform {

namespace {

constexpr int32_t kFirstLoadedFont = 32;
constexpr size_t kInitialTableSize = 48;

std::vector<std::unique_ptr<Font>>& table() {
    static std::vector<std::unique_ptr<Font>> fonts = [] {
        std::vector<std::unique_ptr<Font>> entries(kInitialTableSize);
        // make_builtin_font gives nullptr for handles without a built-in font, so those slots stay
        // empty.
        for (int32_t handle = 0; handle < kFirstLoadedFont; ++handle) entries[handle] = make_builtin_font(handle);
        return entries;
    }();
    return fonts;
}

}  // namespace

const GlyphCell& Font::glyph_cell(uint8_t code) const {
    if (!cells_[code]) cells_[code] = render(code);
    return *cells_[code];
}

const Font* find_font(int32_t handle) {
    auto& fonts = table();
    // Empty slots also give nullptr.
    if (handle < 0 || static_cast<size_t>(handle) >= fonts.size()) return nullptr;
    return fonts[handle].get();
}

int32_t add_font(std::unique_ptr<Font> font) {
    auto& fonts = table();
    size_t handle = kFirstLoadedFont;
    while (handle < fonts.size() && fonts[handle]) ++handle;
    // If every slot from 32 to 47 is taken, the table grows and handle 48 is returned.
    if (handle == fonts.size()) fonts.emplace_back();
    fonts[handle] = std::move(font);
    return static_cast<int32_t>(handle);
}

void forget_loaded_fonts() {
    auto& fonts = table();
    // Shrinking first destroys fonts past entry 47, then the loop frees 32 to 47. Built-in fonts
    // are kept.
    fonts.resize(kInitialTableSize);
    for (size_t handle = kFirstLoadedFont; handle < fonts.size(); ++handle) fonts[handle].reset();
}

}  // namespace platform
