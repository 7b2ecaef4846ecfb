#pragma once
// Pause, Break and the lock keys never reach freeglut: a connection of our own reads them,
// and the modifiers alone with them, in the order they were pressed.
#include <cstdint>

namespace platform {

// Window thread: selects key presses on the window over a second connection, and
// starts a thread that sleeps until presses come there and hands them on. While
// box_open() says so they are dropped.
void watch_pause_keys(uint64_t window, bool (*box_open)());
// Hands the Pause, Break, lock and modifier presses waiting there to handle_key_event: the
// window thread calls it before each key of its own, so that a Pause pressed first is
// taken first. They set requests only, which any thread may.
void poll_pause_keys();

}  // namespace platform
