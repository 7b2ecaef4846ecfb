#pragma once
// A window's picture goes to the X server as one image: past a size, the window system
// cannot take it, and such a window shows nothing until it is smaller again.

namespace platform {

// Window thread, once the program window is current: makes what lets the renderer read a
// window's size anew.
void prepare_picture_limit();
// Window thread, from the current window's reshape: a size too large to show is noted.
void note_window_size(int width, int height);
// Window thread, before the current window draws: false while its picture is too large
// for the window system to take, and nothing is drawn until it is smaller again.
bool picture_fits_window();

}  // namespace platform
