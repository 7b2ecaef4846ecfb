#pragma once
// The window's views: the window itself and the full-screen variants Alt+Enter cycles
// through under the full-screen permission.
#include <optional>

namespace platform {

enum class View { window, stretched, stretched_smoothed, square, square_smoothed };

// Window thread, on Alt+Enter: steps to the next admitted view and returns true, or
// returns false when the permission admits no full screen (an ordinary key then).
bool switch_full_screen_view();

// Window thread, for the display callback.
View current_view();
std::optional<View> pending_view();
void pending_view_carried_out();
bool smoothing_on();
bool is_full_screen(View view);
// True once after Alt+Enter changed the pending request or the smoothing.
bool take_view_change();

}  // namespace platform
