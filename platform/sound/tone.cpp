/*
 * Converts durations to byte counts and synthesizes tones. make_tone_samples sizes its buffer with
 * seconds_to_sample_bytes, moves a phase between -1 and 1 by a fixed step each frame, and writes
 * the scaled value to both channels. It then trims the result at its last upward zero crossing.
 */
#include "platform/sound/tone.h"

#include <algorithm>
#include <cmath>

namespace platform {

int64_t seconds_to_sample_bytes(double seconds) {
    const double frames = std::trunc(kFramesPerSecond * seconds);
    // Below one frame, zero or negative seconds included, still gives one frame: 0.00001 s is
    // 0.441 frames, so 4 bytes.
    return frames < 1 ? 4 : 4 * static_cast<int64_t>(frames);
}

SampleBuffer make_tone_samples(double frequency, double seconds, double volume) {
    const int64_t frames = seconds_to_sample_bytes(seconds) / 4;
    const double amplitude = volume * 32767;
    const double span = kFramesPerSecond * seconds;
    // The phase travels 4 units per period and span frames cover the seconds, so the step is 4 ×
    // frequency / 44,100: 441 Hz gives 0.04, a period of 100 frames.
    const double step = span == 0 ? 0 : 4 * frequency * seconds / span;

    SampleBuffer samples(static_cast<size_t>(frames) * 2);
    double phase = 0;
    bool rising = true;
    int16_t previous = 1;  // frame 0 never counts as a crossing
    // Stays -1 when no upward crossing is found, and then nothing is cut.
    int64_t last_crossing = -1;
    for (int64_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(std::trunc(phase * amplitude));
        samples[2 * i] = sample;
        samples[2 * i + 1] = sample;
        if (sample > 0 && previous <= 0) last_crossing = i;
        previous = sample;
        if (rising) {
            phase += step;
            if (phase >= 1) {
                // Reflects the overshoot: phase 1.03 becomes 0.97, now falling.
                phase = 2 - phase;
                rising = false;
            }
        } else {
            phase -= step;
            if (phase <= -1) {
                phase = -2 - phase;
                rising = true;
            }
        }
    }
    // Ending just before a rising edge lets the next sound start from zero without a click.
    if (last_crossing >= 0) samples.resize(static_cast<size_t>(last_crossing) * 2);
    return samples;
}

}  // namespace platform
