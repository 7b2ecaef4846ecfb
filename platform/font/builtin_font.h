#pragma once
// The built-in bitmap fonts, all drawn from one 8 x 16 glyph table in the classic PC
// character set's order (generated at build time from unifont).
#include <cstdint>
#include <memory>

#include "platform/font/font_table.h"

namespace platform {

extern const uint8_t kBuiltinFontRows[256][16];

// Handles 8 (8 x 8), 9 (16 x 8), 14 (8 x 14), 15 (16 x 14), 16 (8 x 16), 17 (16 x 16);
// nullptr for any other number.
std::unique_ptr<Font> make_builtin_font(int32_t handle);

}  // namespace platform
