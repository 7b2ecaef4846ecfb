#pragma once
// The box as a small modal dialog window of our own, drawn with freeglut.
#include <string>

namespace platform {

// Window thread, when woken: opens the dialog for a waiting question; closes it with
// the default answer once the program window is gone.
void show_waiting_box();
// Window thread: shows the dialog and runs the event loop until it is answered.
bool ask_on_window_thread(const std::string& caption, const std::string& text, bool yes_no);
// Window thread: a dialog is open (the program window takes no keys meanwhile).
bool box_open();

}  // namespace platform
