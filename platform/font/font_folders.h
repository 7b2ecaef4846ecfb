#pragma once
// Where the system keeps its fonts.
#include <string>
#include <vector>

namespace platform {

// Every font folder the system knows, subfolders included.
std::vector<std::string> system_font_folders();

}  // namespace platform
