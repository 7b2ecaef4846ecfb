#pragma once
// Fonts: the built-in bitmap fonts and TrueType fonts loaded with FreeType.
#include <cstdint>
#include <vector>

#include "platform/text/byte_string.h"

namespace platform {

// Looks the file up in the working folder, then in the system's font folders, and
// registers it. Returns the handle (32 up), -1 when the font cannot be had, 0 after
// raising 5 (size 0 or less, bad option words).
int32_t load_font(const ByteString& file_name, int32_t pixel_size, const ByteString& options);
// Makes a font from file bytes; -1 when FreeType cannot open or size it.
int32_t font_load_memory(const uint8_t* bytes, int64_t length, int32_t pixel_size, int32_t option_bits);
// The same from bytes that the font takes over, without a copy.
int32_t font_load_bytes(std::vector<uint8_t> bytes, int32_t pixel_size, int32_t option_bits);

}  // namespace platform
