#pragma once
// Process start-up, the program's threads and the stop sequence.
#include "platform/ground/box.h"
#include "platform/text/byte_string.h"

namespace platform {

using ProgramMain = void (*)();

struct StartOptions {
    ProgramMain program_main = nullptr;
    // Where error boxes are shown; the terminal when not set.
    const BoxChannel* box_channel = nullptr;
    // Error box caption: "Unhandled Error #N", or with " - name" appended.
    bool caption_names_program = false;
    // Sleep until the wall clock's next second before the program thread starts.
    bool wait_for_next_second = false;
    // Runs on the first thread before the program thread starts (the audio device).
    void (*before_threads)() = nullptr;
    // Runs on the first thread after the threads start (the window loop). When it
    // returns, or without one, the first thread sleeps until the stop sequence ends
    // the process.
    void (*first_thread)() = nullptr;
};

// Builds the command-line tail, moves to the executable's folder, starts the program,
// timer and platform loop threads. Never returns: the stop sequence ends the process.
[[noreturn]] void run_program(int argc, char** argv, const StartOptions& options);

// A copy of the command-line tail: the arguments joined by single blanks.
ByteString command_line();
// The name the program was started under, cut after its last "/" or "\".
ByteString program_name();

}  // namespace platform
