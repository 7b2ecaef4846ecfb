#pragma once
// Tone synthesis: 16-bit stereo triangle waves at 44,100 frames per second.
#include <cstdint>
#include <vector>

namespace platform {

constexpr int32_t kFramesPerSecond = 44100;

// Frames of two samples, left then right.
using SampleBuffer = std::vector<int16_t>;

inline int64_t sample_frames(const SampleBuffer& buffer) { return static_cast<int64_t>(buffer.size() / 2); }

// 4 bytes a frame for trunc(44,100 x seconds) frames, at least one frame.
int64_t seconds_to_sample_bytes(double seconds);
// A triangle wave from zero upward, cut just before its last upward zero crossing;
// volume from 0 to 1 of full scale.
SampleBuffer make_tone_samples(double frequency, double seconds, double volume);

}  // namespace platform
