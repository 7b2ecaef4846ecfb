#include "platform/sound/raw_queue.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ground/hooks.h"
#include "platform/sound/raw_stream.h"

namespace platform {

namespace {
std::atomic<int64_t> last_hold_ms{0};

// Returns a little before the sound ends, so the caller's next sound follows on.
int64_t shortened_ms(int64_t ms) { return static_cast<int64_t>(std::trunc(ms * 0.95)) - 250; }
}  // namespace

int64_t raw_hold_milliseconds(int64_t frames, double waiting_seconds) {
    const int64_t waiting = std::max<int64_t>(0, shortened_ms(static_cast<int64_t>(std::trunc(waiting_seconds * 1000))));
    // 64-bit, so that a sound of more than 48 s still holds.
    const int64_t own = shortened_ms(frames * 1000 / kFramesPerSecond);
    return own > 0 ? own + waiting : 0;
}

int64_t last_hold_milliseconds() { return last_hold_ms.load(); }

void queue_raw_samples(SampleBuffer buffer, bool wait) {
    const int32_t stream = raw_stream_handle() != 0 ? raw_stream_handle() : open_raw_stream();
    const double waiting = wait ? raw_queue_seconds(stream) : 0;
    const int64_t frames = sample_frames(buffer);
    // After a pause in the sound, a short one ends on a block boundary so it goes out at once.
    if (take_raw_idle() && frames < kBlockFrames) {
        for (int64_t i = frames; i < kBlockFrames; ++i) push_raw_sample(0, 0, stream);
    }
    for (int64_t i = 0; i < frames; ++i)
        push_raw_sample(buffer[2 * i] / 32768.0f, buffer[2 * i + 1] / 32768.0f, stream);
    mark_raw_pushed();
    SampleBuffer().swap(buffer);
    if (!wait) return;
    const int64_t hold = raw_hold_milliseconds(frames, waiting);
    last_hold_ms.store(hold);
    if (hold > 0) timed_hold(hold / 1000.0);
}

void queue_tone(double frequency, double seconds, bool wait) {
    queue_raw_samples(make_tone_samples(frequency, seconds, 1.0), wait);
}

}  // namespace platform
