#pragma once
// Losing the X display ends the process, whichever of its connections sees it first.
#include <string>

namespace platform {

// Before the first connection opens; program_name begins the line told on standard error.
void end_process_on_lost_display(const std::string& program_name);

}  // namespace platform
