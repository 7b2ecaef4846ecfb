#include "platform/runtime/pacing.h"

#include <algorithm>
#include <chrono>

#include "platform/clock/clock.h"
#include "platform/ground/errors.h"
#include "platform/ground/requests.h"
#include "platform/runtime/step_hook.h"

namespace platform {

namespace {

// Waits until the millisecond clock reads end, or less when an event (a pause, the
// stop, an error) comes first: the step event serves it, and false says the wait was
// cut short.
bool wait_until(double end) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(end - milliseconds());
    if (!wait_for_event(std::chrono::time_point_cast<std::chrono::steady_clock::duration>(deadline))) return true;
    statement_event(0);
    return false;
}

}  // namespace

void limit_rate(double rate) {
    static double schedule = 0;  // 0: not yet set
    if (error_pending()) return;
    if (rate <= 0 || 1000 / rate > 60000) {
        raise_error(kIllegalFunctionCall);
        return;
    }
    const double period = 1000 / rate;
    for (;;) {
        double now = milliseconds();
        if (schedule == 0 || schedule > now) {
            schedule = now;
            return;
        }
        double elapsed = now - schedule;
        if (elapsed < period) {
            wait_until(schedule + period);
            continue;
        }
        // Up to 32 ms late keeps the grid; later restarts it here, without catch-up.
        schedule = elapsed <= period + 32 ? schedule + period : now;
        return;
    }
}

void delay_seconds(double seconds) {
    if (error_pending()) return;
    if (seconds < 0 || seconds > 2147483.647) {
        raise_error(kIllegalFunctionCall);
        return;
    }
    const double start = milliseconds();
    // A wait shorter than a millisecond still lasts one.
    const double end = seconds > 0 ? start + std::max(1.0, seconds * 1000) : start;
    while (milliseconds() < end && !wait_until(end)) {
    }
}

}  // namespace platform
