#pragma once
// Measures taken on sample buffers, independent of how they were made.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sound/tone.h"

namespace sound_test {

// Frequency from the spacing of the rising zero crossings of the left channel in
// frames [first, end), each placed between its two frames by linear interpolation;
// 0 with fewer than two crossings.
inline double measured_frequency(const platform::SampleBuffer& samples, int64_t first, int64_t end) {
    double first_crossing = -1, last_crossing = -1;
    int64_t crossings = 0;
    for (int64_t i = first + 1; i < end; ++i) {
        const double before = samples[2 * (i - 1)], now = samples[2 * i];
        if (now > 0 && before <= 0) {
            const double at = static_cast<double>(i - 1) + (-before) / (now - before);
            if (first_crossing < 0) first_crossing = at;
            last_crossing = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return 44100.0 * static_cast<double>(crossings - 1) / (last_crossing - first_crossing);
}

inline int32_t peak(const platform::SampleBuffer& samples) {
    int32_t highest = 0;
    for (int16_t sample : samples) highest = std::max(highest, std::abs(static_cast<int32_t>(sample)));
    return highest;
}

inline bool all_silent(const platform::SampleBuffer& samples, int64_t first, int64_t end) {
    for (int64_t i = 2 * first; i < 2 * end; ++i)
        if (samples[i] != 0) return false;
    return true;
}

}  // namespace sound_test
