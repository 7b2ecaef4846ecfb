// The alarm state over the module variables: armed by a time before the alarm time,
// ringing after it, the tune louder every 120 ringing passes, then beeps until Esc.
#include "alarm/alarm_state.h"

#include <cstdint>

#include "alarm/alarm_module.h"
#include "platform/keyboard/keyboard.h"
#include "platform/runtime/step_hook.h"
#include "platform/sound/sound.h"
#include "platform/text/byte_string.h"
#include "platform/text/numbers.h"

namespace alarm_clock {

using namespace platform;

namespace {

void play_alarm_tune() {
    ByteString digits = ltrim_string(single_to_string(alarm_volume));
    ByteString tune = string_concat(string_concat("v", digits), "o1l8a#b-a-b# fg-f");
    play_music_string(tune);
}

// Entered at the 100th volume step; ends only with the program.
[[noreturn]] void final_beeping() {
    for (;;) {
        beep();                                                    // 1
        ByteString escape = chr_string(27);                        // 2
        ByteString key = read_key_string();
        if (string_equals(key, escape)) stop_program();            // 3
    }
}

}  // namespace

void alarm_init() {
    alarm_armed = 0;
    alarm_volume = 0;
    ring_frames = 0;
    frame_rate = 3;
    volume_step_seconds = 2;
}

void alarm_step() {
    // 1. Rings when armed and the time sorts after the alarm time.
    int64_t after_alarm = string_less_than(alarm_time, current_time);
    if ((after_alarm & round_to_int64(alarm_armed)) != 0) {
        frame_rate = 60;                                           // 2
        ring_frames = ring_frames + 1;                             // 3
        // 4. A volume step every volume_step_seconds of ringing passes.
        if (remainder_int64(ring_frames, round_to_int64(volume_step_seconds * frame_rate)) == 0) {
            alarm_volume = alarm_volume + 1;                       // 5
            if (alarm_volume > 99) final_beeping();
            play_alarm_tune();                                     end_step(34);  // 6
        }
    }
    // 7. Armed by a time before the alarm time.
    if (string_greater_than(alarm_time, current_time) == -1) alarm_armed = 1;
}

}  // namespace alarm_clock
