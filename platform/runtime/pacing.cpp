#include "platform/runtime/pacing.h"

#include <algorithm>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/ground/errors.h"
#include "platform/runtime/step_hook.h"

namespace platform {

namespace {
// The longest sleep between two services of the step hook.
constexpr double kSliceMs = 9;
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
            double wait = std::max(1.0, std::trunc(period - elapsed));
            if (wait > kSliceMs) {
                sleep_milliseconds(kSliceMs);
                statement_event(0);
            } else {
                sleep_milliseconds(wait);
            }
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
    const double end = milliseconds() + seconds * 1000;
    for (;;) {
        double remaining = end - milliseconds();
        if (remaining <= 0) return;
        if (remaining > kSliceMs) {
            sleep_milliseconds(kSliceMs);
            statement_event(0);
        } else {
            sleep_milliseconds(std::max(1.0, remaining));
            return;
        }
    }
}

}  // namespace platform
