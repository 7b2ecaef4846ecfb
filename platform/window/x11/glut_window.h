#pragma once
// The program window on the first thread: freeglut's window and its event loop.

namespace platform {

// Window thread: makes the program window the current one again; false once it is gone.
bool select_program_window();
// Window thread, from the current window's reshape: a size too large to show is noted.
void note_window_size(int width, int height);
// Window thread, before the current window draws: false while its picture is too large
// for the window system to take, and nothing is drawn until it is smaller again.
bool picture_fits_window();

}  // namespace platform
