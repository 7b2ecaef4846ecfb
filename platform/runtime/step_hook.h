#pragma once
// The step hook. The programs call end_step(n) after each step; it costs two flag tests
// while nothing is pending, and a few moves after a step that put bytes to a file.
#include <atomic>
#include <cstdint>

#include "platform/files/open_files.h"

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

// Tells the file service which step put the bytes put since the last step ended.
inline void stamp_step(uint32_t step) {
    if (!step_wanted) return;
    step_wanted = false;
    if (holding_file) holding_file->behind.stamp(step);
}

inline void end_step(uint32_t step) {
    stamp_step(step);
    if (event_flag.load(std::memory_order_relaxed)) statement_event(step);
}

}  // namespace platform
