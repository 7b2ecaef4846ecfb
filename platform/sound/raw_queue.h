#pragma once
// Handing finished samples to the raw stream, and the hold that follows them.
#include <cstdint>

#include "platform/sound/tone.h"

namespace platform {

// Takes over the buffer and pushes its frames; with wait set, holds the caller for
// 95 % of the sound less 250 ms, plus what was already waiting.
void queue_raw_samples(SampleBuffer buffer, bool wait);
// A tone at full volume.
void queue_tone(double frequency, double seconds, bool wait);

// The hold in milliseconds for a sound of this many frames with this much sound
// already waiting; 0 when the sound is too short to hold at all.
int64_t raw_hold_milliseconds(int64_t frames, double waiting_seconds);
// The hold that the latest waiting queue_raw_samples asked for.
int64_t last_hold_milliseconds();

}  // namespace platform
