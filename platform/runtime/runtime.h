#pragma once
// Process start-up, threads and the stop sequence.
#include <cstdint>

#include "platform/text/byte_string.h"

namespace platform {

using ProgramMain = void (*)();

struct StartOptions {
    ProgramMain program_main = nullptr;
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

// Requests, polled by the platform loop thread.
void set_stop_request();
void set_exit_request();
bool stop_requested();
void set_pause_request(bool on);
bool pause_requested();
bool stop_ordered();

// Acknowledges the stop for the program thread and parks it until the process ends.
[[noreturn]] void request_program_stop();

// Work the platform loop thread does every turn (about every 16 ms) until the stop
// is ordered, and at the end of the stop sequence before the process exits.
void add_loop_service(void (*service)());
void add_stop_service(void (*service)());

}  // namespace platform
