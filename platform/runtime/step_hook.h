#pragma once
// The step hook. The programs call end_step(n) after each step; it costs two flag tests
// while nothing is pending.
#include <atomic>
#include <cstdint>

namespace platform {

// Set by a raised error, a pause request or the stop order.
extern std::atomic<bool> event_flag;
// Set by the program thread when it has put bytes to a file: the hook then tells the
// file service which step put them.
extern bool step_wanted;

void flag_event();

// Clears the flag; waits out a pause; stops the thread once the stop is ordered;
// shows a pending error (Yes returns, No stops the program).
void statement_event(uint32_t step);

// The error box for an error raised by the step; true for Yes.
bool error_box_says_yes(int32_t number, uint32_t step);
// After No: the program stops, its error still pending.
[[noreturn]] void stop_after_no(int32_t number);

inline void end_step(uint32_t step) {
    if (event_flag.load(std::memory_order_relaxed) || step_wanted) statement_event(step);
}

}  // namespace platform
