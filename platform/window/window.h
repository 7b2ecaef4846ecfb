#pragma once
// The program's window: start-up of a windowed program and the window's settings.
#include <cstdint>

#include "platform/runtime/runtime.h"
#include "platform/text/byte_string.h"

namespace platform {

// Starts a windowed program: audio device, threads, then the window and its event
// loop on the first thread. Error boxes become dialogs of the window.
[[noreturn]] void run_window_program(int argc, char** argv, ProgramMain program_main);

// Waits until the window exists, then gives it the executable's icons.
void set_window_icon();
void set_window_title(const ByteString& title);
// Which full-screen views Alt+Enter may reach (variant) and how smoothing is ruled.
void allow_fullscreen(int32_t variant, int32_t smoothing);

}  // namespace platform
