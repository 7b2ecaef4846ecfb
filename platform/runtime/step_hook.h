#pragma once
// The step hook. The programs call end_step(n) after each step; it costs two flag tests
// while nothing is pending, and a few moves after a step that put bytes to a file.
#include <cstdint>

#include "platform/files/open_files.h"
#include "platform/ground/requests.h"

namespace platform {

// Clears the flag; waits out a pause; stops the thread once the stop is ordered;
// shows a pending error (Yes returns, No stops the program).
void statement_event(uint32_t step);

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
