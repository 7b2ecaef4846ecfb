#pragma once
// Clock and pacing. Waits are cut into slices of at most 9 ms, each followed by the
// step hook, so pause and stop are served inside a wait.
#include <cstdint>

#include "platform/text/byte_string.h"

namespace platform {

// Milliseconds since the process started, on the monotonic clock.
double milliseconds();
// Local time of day as HH:MM:SS; raises 5 and gives "" when it cannot be read.
ByteString time_string();
// Keeps the caller's returns on a grid of 1000 / rate ms (see clock.cpp).
void limit_rate(double rate);
// Holds the caller for the given seconds; raises 5 below 0 or above 2,147,483.647.
void delay_seconds(double seconds);
// Plain sleep that libfaketime can speed up (no timed condition-variable waits).
void sleep_milliseconds(double ms);

}  // namespace platform
