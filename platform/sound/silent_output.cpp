/*
 * Stands in for an audio device that plays into nothing: each queued buffer gets a finish time on
 * the clock, as if played in real time one after another, and counts as processed once that time
 * has passed. The silent functions form the silent_output table of the AudioOutput interface, and
 * audio_output() gives whichever table use_audio_output last stored, the silent one until then.
 * The sample data is ignored; only the deque of names and end times is kept.
 */
#include <algorithm>
#include <atomic>
#include <deque>

#include "platform/clock/clock.h"
#include "platform/sound/audio_output.h"
#include "platform/sound/tone.h"

namespace platform {

namespace {

struct QueuedBuffer {
    uint32_t name;
    double ends_ms;
};
// End times rise along the deque, since each buffer starts no earlier than the one before it ends,
// so silent_buffers_processed can stop at the first unfinished entry.
std::deque<QueuedBuffer> queued;

std::atomic<const AudioOutput*> output_in_use{&silent_output};

AudioSource silent_source() {
    AudioSource made;
    // Names 1 to kDeviceBuffers, so none is 0, which silent_unqueue_buffer gives when nothing is
    // queued.
    for (int32_t i = 0; i < kDeviceBuffers; ++i) made.buffers[i] = static_cast<uint32_t>(i + 1);
    return made;
}

int32_t silent_buffers_processed(const AudioSource&) {
    const double now = milliseconds();
    int32_t processed = 0;
    for (const QueuedBuffer& entry : queued) {
        if (entry.ends_ms > now) break;
        ++processed;
    }
    return processed;
}

uint32_t silent_unqueue_buffer(const AudioSource&) {
    if (queued.empty()) return 0;
    uint32_t name = queued.front().name;
    queued.pop_front();
    return name;
}

void silent_queue_buffer(const AudioSource&, uint32_t buffer, const int16_t*, int32_t bytes) {
    // A source that ran dry starts again when the next buffer comes.
    const double starts = queued.empty() ? milliseconds() : std::max(milliseconds(), queued.back().ends_ms);
    // Whole frames only: a 16,384-byte block is 4,096 frames, ending about 92.88 ms after its
    // start.
    queued.push_back({buffer, starts + bytes / 4 * 1000.0 / kFramesPerSecond});
}

// It plays from the moment a buffer is queued, and costs nothing at rest.
void silent_play_unless_playing(const AudioSource&) {}
void silent_rest() {}

}  // namespace

const AudioOutput silent_output{silent_source, silent_buffers_processed, silent_unqueue_buffer, silent_queue_buffer,
                                silent_play_unless_playing, silent_rest};

void use_audio_output(const AudioOutput& output) { output_in_use.store(&output); }
const AudioOutput& audio_output() { return *output_in_use.load(); }

}  // namespace platform
