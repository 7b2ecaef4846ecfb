#pragma once
// What other threads hand over to the window thread, and what it tells them back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/window/window.h"

namespace platform {

// Window thread: the window exists (its native id) / was closed by the user.
void mark_window_created(uint64_t native_id);
void mark_window_closed();
// Any thread: the window thread looks at what was handed over to it.
void wake_window();
// Any thread.
bool window_open();
uint64_t window_native_id();
bool on_window_thread();
void mark_window_thread();

// The title to create the window with: the stored one, or "Untitled".
std::string title_for_creation();
// Window thread: a title set since the last call.
std::optional<std::string> take_new_title();
// Window thread: true once after set_window_icon asked for the icons.
bool take_icon_request();
// The executable's icon images, as use_icon_images gave them.
std::span<const IconImage> icon_images();

}  // namespace platform
