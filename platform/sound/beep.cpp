/*
 * Sounds a 783.99 Hz tone for 0.2 s, then holds 0.25 s.
 */
#include "platform/ground/hooks.h"
#include "platform/sound/raw_queue.h"
#include "platform/sound/sound.h"

namespace platform {

void beep() {
    queue_tone(783.99, 0.2, false);
    timed_hold(0.25);
}

}  // namespace platform
