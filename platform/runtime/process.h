#pragma once
// What start-up needs of the operating system.
#include <functional>
#include <string>

namespace platform {

// Opens /dev/null on any of standard input, output and error that is closed, so that no
// file the program opens takes their place and receives its console text.
void keep_standard_streams_open();
// Makes the folder of the running executable the working folder; a failure is ignored.
void enter_executable_folder();
// Ignores broken pipes (console writes that fail are ignored) and the file size
// limit's signal (the write fails instead), routes fatal faults and exhausted memory to
// the critical error box, and lets the ending signals end the process only once the
// bytes held back for files are in them.
// Runs before any other thread starts.
void install_process_handlers();
// The calling thread's name, as process tools show it (at most 15 characters).
void name_thread(const char* name);
// Starts a thread of the platform's. A process that cannot have one cannot run: it ends
// with a critical error and status 1.
void start_thread(std::function<void()> body);

}  // namespace platform
