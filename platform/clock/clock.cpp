/*
 * Counts milliseconds from a monotonic reading taken during static initialization, sleeps through
 * interruptions, and formats the local time of day, raising an error when it cannot.
 */
#include "platform/clock/clock.h"

#include <ctime>

#include "platform/ground/errors.h"

namespace platform {

namespace {

double monotonic_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

const double process_start_ms = monotonic_ms();

}  // namespace

double milliseconds() { return monotonic_ms() - process_start_ms; }

void sleep_milliseconds(double ms) {
    if (ms <= 0) return;
    timespec span;
    span.tv_sec = static_cast<time_t>(ms / 1000);
    // For 1500.5 ms, tv_sec becomes 1 and tv_nsec 500500000.
    span.tv_nsec = static_cast<long>((ms - span.tv_sec * 1000.0) * 1e6);
    // An interrupted nanosleep leaves the remaining time in span, so the next call sleeps only
    // what is left.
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

}  // namespace platform
