#include "alarm/alarm_module.h"

namespace alarm_clock {

// Every variable exists before the first step with its zero value.
float screen_columns = 0;
float screen_rows = 0;
int32_t screen_image = 0;
ByteString alarm_time;
ByteString current_time;
float alarm_armed = 0;
float alarm_volume = 0;
int64_t ring_frames = 0;
float frame_rate = 0;
float volume_step_seconds = 0;

}  // namespace alarm_clock
