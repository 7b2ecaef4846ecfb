#pragma once
// What the threads of a program ask of each other: the pause, stop and exit requests,
// the stop order that ends the program thread, and the event flag that the step hook
// tests. Any thread may ask; the runtime serves the requests. The program thread
// blocks here, never polls: every change it may wait for wakes it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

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

// The runtime's answer to a request: the program thread stops at its next step.
void order_stop();
bool stop_ordered();

// Acknowledges the stop for the program thread and parks it until the process ends.
[[noreturn]] void park_program_thread();
// The stop sequence: waits at most the timeout for the park; true once parked.
bool wait_for_program_park(std::chrono::milliseconds timeout);

// The program ends itself: the stop request, then the park.
[[noreturn]] void stop_program();
// After No in an error box: the program stops with its error still pending, so the
// stop sequence leaves the files to the end of the process.
[[noreturn]] void stop_after_no(int32_t number);

// Program thread: blocks until an event is flagged or the deadline passes; true for
// an event.
bool wait_for_event(std::chrono::steady_clock::time_point deadline);
// Program thread: blocks while a pause is requested and no stop is ordered.
void wait_out_pause();
// Program thread: blocks until ready() holds or the stop is ordered. Whoever makes it
// hold calls wake_program() after.
void wait_for_program(const std::function<bool()>& ready);
void wake_program();

}  // namespace platform
