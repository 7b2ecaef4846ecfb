#pragma once
// The step hook. The programs call end_step(n) after each step; it costs one flag test
// while nothing is pending.
#include <atomic>
#include <cstdint>

namespace platform {

// Set by a raised error, a pause request or the stop order.
extern std::atomic<bool> event_flag;

void flag_event();

// Clears the flag; waits out a pause; stops the thread once the stop is ordered;
// shows a pending error (Yes returns, No stops the program).
void statement_event(uint32_t step);

inline void end_step(uint32_t step) {
    if (event_flag.load(std::memory_order_relaxed)) statement_event(step);
}

}  // namespace platform
