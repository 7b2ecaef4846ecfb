/*
 * Keeps the same real-time bookkeeping as the silent output, without the AudioSource argument.
 * Each queued buffer ends at the later of now and the previous end, plus its frames at 44,100 per
 * second. Buffers whose end has passed count as processed and leave in queue order, with 0 given
 * when none are queued.
 */
#include "platform/sound/silent_source.h"

#include <algorithm>
#include <deque>

#include "platform/clock/clock.h"
#include "platform/sound/tone.h"

namespace platform {

namespace {

struct QueuedBuffer {
    uint32_t name;
    double ends_ms;
};
std::deque<QueuedBuffer> queued;

}  // namespace

int32_t silent_buffers_processed() {
    const double now = milliseconds();
    int32_t processed = 0;
    for (const QueuedBuffer& entry : queued) {
        if (entry.ends_ms > now) break;
        ++processed;
    }
    return processed;
}

uint32_t silent_unqueue_buffer() {
    if (queued.empty()) return 0;
    uint32_t name = queued.front().name;
    queued.pop_front();
    return name;
}

void silent_queue_buffer(uint32_t buffer, int32_t bytes) {
    // A source that ran dry starts again when the next buffer comes.
    const double starts = queued.empty() ? milliseconds() : std::max(milliseconds(), queued.back().ends_ms);
    queued.push_back({buffer, starts + bytes / 4 * 1000.0 / kFramesPerSecond});
}

}  // namespace platform
