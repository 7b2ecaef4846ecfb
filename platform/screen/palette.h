#pragma once
// The 16 colours of text screens (the classic display adapter's text colours).
#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
    uint8_t red, green, blue;
};

constexpr std::array<Rgb, 16> kTextPalette{{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
}};

// Blinking colours 16..31 show as 0..15.
constexpr Rgb text_color(uint8_t index) { return kTextPalette[index & 15]; }

}  // namespace platform
