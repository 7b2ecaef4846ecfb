#pragma once
// What a frame is made from: a copy of the window's screen taken in one piece.
#include <cstdint>
#include <vector>

#include "platform/screen/text_image.h"

namespace platform {

struct ScreenState {
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<Cell> cells;
    Cursor cursor;
    const Font* font = nullptr;
    bool operator==(const ScreenState&) const = default;
};

// False while no screen is set.
bool copy_screen(ScreenState& state);

}  // namespace platform
