#include "platform/clock/clock.h"
#include "platform/sound/raw_queue.h"
#include "platform/sound/sound.h"

namespace platform {

void beep() {
    queue_tone(783.99, 0.2, false);
    delay_seconds(0.25);
}

}  // namespace platform
