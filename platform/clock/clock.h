#pragma once
// The clocks: the time of day and the milliseconds since the start, and a plain sleep.
#include <cstdint>

#include "platform/text/byte_string.h"

namespace platform {

// Milliseconds since the process started, on the monotonic clock.
double milliseconds();
// Local time of day as HH:MM:SS; raises 5 and gives "" when it cannot be read.
ByteString time_string();
// Plain sleep that libfaketime can speed up (no timed condition-variable waits).
void sleep_milliseconds(double ms);

}  // namespace platform
