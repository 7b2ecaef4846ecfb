#pragma once
// Pause, Break and Num Lock never reach freeglut: a connection of our own reads them.
#include <cstdint>

namespace platform {

// Window thread: selects key presses on the window over a second connection.
void watch_pause_keys(uint64_t window);
// Window thread: hands the Pause, Break and Num Lock presses waiting there to
// handle_key_event, or drops them (while a modal box is open).
void poll_pause_keys(bool drop);

}  // namespace platform
