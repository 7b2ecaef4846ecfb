#pragma once
// Where the stream's blocks go: a source with four buffers on the audio device, or a
// silent stand-in that plays them into nothing in real time, so that holds, timing and
// memory are the same without a device. Platform loop thread only.
#include <array>
#include <cstdint>

namespace platform {

constexpr int32_t kDeviceBuffers = 4;

struct AudioSource {
    uint32_t source = 0;
    std::array<uint32_t, kDeviceBuffers> buffers{};
};

struct AudioOutput {
    AudioSource (*make_source)();
    int32_t (*buffers_processed)(const AudioSource& source);
    // Unqueues the oldest processed buffer and gives its name.
    uint32_t (*unqueue_buffer)(const AudioSource& source);
    // Loads 16-bit stereo frames at 44,100 Hz into the buffer and queues it.
    void (*queue_buffer)(const AudioSource& source, uint32_t buffer, const int16_t* samples, int32_t bytes);
    void (*play_unless_playing)(const AudioSource& source);
    // Nothing is queued: the device may rest (its mixer sleeps) until the next buffer.
    void (*rest)();
};

extern const AudioOutput silent_output;
// The device's output once it is open; the silent one until then and without a device.
void use_audio_output(const AudioOutput& output);
const AudioOutput& audio_output();

}  // namespace platform
