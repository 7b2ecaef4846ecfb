#pragma once
// How other threads wake the window thread, which sleeps in freeglut's event loop: an
// X event sent to the window over a connection of their own (wake_window in
// window_state.h).
#include <cstdint>

namespace platform {

// Window thread, once the window exists.
void start_window_waker(uint64_t window);

}  // namespace platform
