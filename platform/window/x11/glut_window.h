#pragma once
// The clock window on the first thread: freeglut's window and its event loop.

namespace platform {

// Keeps the arguments for the toolkit; before run_program.
void keep_toolkit_arguments(int argc, char** argv);
// The first thread's work: creates the window and runs its event loop; returns never.
void run_window_thread();
// Window thread: makes the clock window the current one again; false once it is gone.
bool select_clock_window();

}  // namespace platform
