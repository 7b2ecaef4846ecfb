#pragma once

namespace platform {

// Window thread, from the display callback: carries the pending view out. Back in
// the window, the client area gets the frame's size.
void carry_out_view_change(int frame_width, int frame_height);

}  // namespace platform
