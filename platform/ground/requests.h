#pragma once
// What the threads of a program ask of each other: the pause, stop and exit requests,
// the stop order that ends the program thread, and the event flag that the step hook
// tests. Any thread may ask; the runtime serves the requests.
#include <atomic>
#include <cstdint>

namespace platform {

// Set by a raised error, a pause request or the stop order.
extern std::atomic<bool> event_flag;
void flag_event();

// Esc, Ctrl+Break, Alt+F4, No in a box, the end of the main routine.
void set_stop_request();
bool stop_requested();
// The window was closed.
void set_exit_request();
bool exit_requested();
void set_pause_request(bool on);
bool pause_requested();
// Who serves the requests is woken through this after each stop or exit request.
void on_stop_or_exit_request(void (*wake)());

// The runtime's answer to a request: the program thread stops at its next step.
void order_stop();
bool stop_ordered();

// Acknowledges the stop for the program thread and parks it until the process ends.
[[noreturn]] void park_program_thread();
bool program_thread_parked();

// The program ends itself: the stop request, then the park.
[[noreturn]] void stop_program();
// After No in an error box: the program stops with its error still pending, so the
// stop sequence leaves the files to the end of the process.
[[noreturn]] void stop_after_no(int32_t number);

}  // namespace platform
