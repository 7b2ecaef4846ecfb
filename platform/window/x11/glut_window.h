#pragma once
// The program window on the first thread: freeglut's window and its event loop.

namespace platform {

// Window thread: makes the program window the current one again; false once it is gone.
bool select_program_window();

}  // namespace platform
