#pragma once
// What start-up needs of the operating system.
#include <string>

namespace platform {

// Opens /dev/null on any of standard input, output and error that is closed, so that no
// file the program opens takes their place and receives its console text.
void keep_standard_streams_open();
// Makes the folder of the running executable the working folder; a failure is ignored.
void enter_executable_folder();
// Ignores broken pipes (console writes that fail are ignored) and routes fatal faults
// and exhausted memory to the critical error box.
void install_process_handlers();

}  // namespace platform
