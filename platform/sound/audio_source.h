#pragma once
// The stream's one source and its four buffers. Without a device a silent stand-in
// plays the queued buffers on the millisecond clock, so blocks are discarded at the
// pace a device would take them.
#include <array>
#include <cstdint>

namespace platform {

constexpr int32_t kDeviceBuffers = 4;

struct AudioSource {
    uint32_t source = 0;
    std::array<uint32_t, kDeviceBuffers> buffers{};
};

AudioSource make_audio_source();
int32_t source_buffers_processed(const AudioSource& source);
// Unqueues the oldest processed buffer and gives its name.
uint32_t source_unqueue_buffer(const AudioSource& source);
// Loads 16-bit stereo frames at 44,100 Hz into the buffer and queues it.
void source_queue_buffer(const AudioSource& source, uint32_t buffer, const int16_t* samples, int32_t bytes);
void source_play_unless_playing(const AudioSource& source);

}  // namespace platform
