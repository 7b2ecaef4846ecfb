#pragma once
// The module-level variables of the alarm clock's main routine. Only the program
// thread touches them.
#include <cstdint>

#include "platform/text/byte_string.h"

namespace alarm_clock {

using platform::ByteString;

// Set up once.
extern float screen_columns;
extern float screen_rows;
extern int32_t screen_image;
extern ByteString alarm_time;

// Read at the top of every pass; empty after a failed read.
extern ByteString current_time;

// The alarm state.
extern float alarm_armed;
extern float alarm_volume;
extern int64_t ring_frames;
extern float frame_rate;
extern float volume_step_seconds;

}  // namespace alarm_clock
