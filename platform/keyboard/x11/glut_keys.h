#pragma once

namespace platform {

// Window thread: the clock window's keyboard callbacks feed handle_key_event.
void install_key_callbacks();

}  // namespace platform
