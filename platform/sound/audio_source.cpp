#include "platform/sound/audio_source.h"

#include <AL/al.h>

#include "platform/sound/audio_device.h"
#include "platform/sound/silent_source.h"
#include "platform/sound/tone.h"

namespace platform {

AudioSource make_audio_source() {
    AudioSource made;
    if (!audio_device_ready()) {
        // Without a device the buffers are named 1 to 4 and the source stays 0, so unqueued names
        // can still be matched to a buffer slot.
        for (int32_t i = 0; i < kDeviceBuffers; ++i) made.buffers[i] = static_cast<uint32_t>(i + 1);
        return made;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    made.source = source;
    alGenBuffers(kDeviceBuffers, made.buffers.data());
    return made;
}

int32_t source_buffers_processed(const AudioSource& source) {
    if (!audio_device_ready()) return silent_buffers_processed();
    ALint processed = 0;
    alGetSourcei(source.source, AL_BUFFERS_PROCESSED, &processed);
    return processed;
}

uint32_t source_unqueue_buffer(const AudioSource& source) {
    if (!audio_device_ready()) return silent_unqueue_buffer();
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source.source, 1, &buffer);
    return buffer;
}

void source_queue_buffer(const AudioSource& source, uint32_t buffer, const int16_t* samples, int32_t bytes) {
    if (!audio_device_ready()) return silent_queue_buffer(buffer, bytes);
    // bytes is the length of the 16-bit stereo data, played at kFramesPerSecond.
    alBufferData(buffer, AL_FORMAT_STEREO16, samples, bytes, kFramesPerSecond);
    alSourceQueueBuffers(source.source, 1, &buffer);
}

void source_play_unless_playing(const AudioSource& source) {
    if (!audio_device_ready()) return;  // the stand-in plays from the moment of queuing
    ALint state = 0;
    alGetSourcei(source.source, AL_SOURCE_STATE, &state);
    // Starts a source that has stopped after running dry or that was never started.
    if (state != AL_PLAYING) alSourcePlay(source.source);
}

}  // namespace platform
