#pragma once
// A lost X display, or a request the X server refused (the window destroyed by another
// client, say), ends the process with status 1 and one line on standard error,
// whichever of its connections sees it first.
#include <string>

namespace platform {

// Before the first connection opens; program_name begins the line told on standard error.
void end_process_on_display_faults(const std::string& program_name);

}  // namespace platform
