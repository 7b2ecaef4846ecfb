#pragma once
// Standard output and the controlling terminal behind a console program.
#include <cstddef>
#include <string>

namespace platform {

// Whether standard output is a terminal (asked once).
bool output_is_terminal();
// Writes to standard output: through at once on a terminal, buffered otherwise.
void write_output(const char* bytes, size_t count);
void flush_output();
// Writes to the controlling terminal while the process is in its foreground; false
// when there is none or the process runs in the background.
bool write_terminal(const std::string& bytes);

}  // namespace platform
