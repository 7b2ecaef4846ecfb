#include "platform/clock/clock.h"

#include <cmath>
#include <ctime>

#include "platform/runtime/errors.h"
#include "platform/runtime/step_hook.h"

namespace platform {

namespace {

double monotonic_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

const double process_start_ms = monotonic_ms();

// The longest sleep between two services of the step hook.
constexpr double kSliceMs = 9;

}  // namespace

double milliseconds() { return monotonic_ms() - process_start_ms; }

void sleep_milliseconds(double ms) {
    if (ms <= 0) return;
    timespec span;
    span.tv_sec = static_cast<time_t>(ms / 1000);
    span.tv_nsec = static_cast<long>((ms - span.tv_sec * 1000.0) * 1e6);
    while (nanosleep(&span, &span) != 0) {
    }
}

ByteString time_string() {
    time_t now = time(nullptr);
    tm local;
    char text[16];
    if (now == static_cast<time_t>(-1) || !localtime_r(&now, &local) ||
        strftime(text, sizeof text, "%H:%M:%S", &local) != 8) {
        raise_error(kIllegalFunctionCall);
        return {};
    }
    return text;
}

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
