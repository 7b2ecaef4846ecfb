#pragma once
// The executable's icon: eight square images, 32 bits a pixel, generated at build time.
#include <array>
#include <cstdint>

namespace platform {

struct IconImage {
    int32_t size;           // width and height in pixels
    const uint32_t* argb;   // size * size pixels, rows top to bottom, 0xAARRGGBB
};

extern const std::array<IconImage, 8> icon_images;  // 512, 256, 128, 64, 48, 32, 24, 16

}  // namespace platform
