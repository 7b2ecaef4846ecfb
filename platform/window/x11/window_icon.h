#pragma once
#include <cstdint>

namespace platform {

// Window thread: sets the 32 and 16 pixel icon images as _NET_WM_ICON on the window.
void set_icon_images(uint64_t window);

}  // namespace platform
