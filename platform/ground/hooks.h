#pragma once
// Registration points: how lower layers reach work that lives higher up. Each is a
// plain function pointer or a short list, set at start-up; unset, it does nothing.
#include <functional>

namespace platform {

using Action = void (*)();

// Before anything is shown (console text, an error box), bytes held back for files go
// into them, so that a write that failed earlier is told first. box_waits: an error
// box will wait for its answer, and the files may change meanwhile.
void set_before_show(void (*hook)(bool box_waits));
void before_show(bool box_waits);

// For a process that ends now, from any thread: bytes held back go into their files.
// False while the program thread is itself handing bytes over (try again).
void set_final_flush(bool (*hook)());
bool final_flush();

// Holds the program thread for the seconds while serving its step event (a pause, the
// stop); a plain sleep until one is set.
void set_timed_hold(void (*hook)(double seconds));
void timed_hold(double seconds);

// Starts a thread of the platform's the way the runtime starts its own: a process that
// cannot have one ends with a critical error. A plain thread until one is set.
using ThreadStarter = void (*)(std::function<void()> body);
void set_thread_starter(ThreadStarter starter);
void start_platform_thread(std::function<void()> body);

// Work for the platform loop thread. A turn of a loop service gives the milliseconds
// until it wants its next turn, or kNoTurnWanted; the loop thread blocks until the
// earliest of these or until woken.
using LoopService = double (*)();
constexpr double kNoTurnWanted = 1e300;
void add_loop_service(LoopService service);
// Runs every loop service once; the earliest next turn wanted.
double run_loop_services();
// The platform loop thread has work now (sound pushed, a stop or exit request).
void set_loop_waker(Action wake);
void wake_platform_loop();

// Work for the end of the stop sequence.
void add_stop_service(Action service);
bool has_stop_services();
void run_stop_services();

}  // namespace platform
