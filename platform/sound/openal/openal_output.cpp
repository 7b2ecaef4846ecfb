#include "platform/sound/openal/openal_output.h"

#include <AL/al.h>

#include "platform/sound/tone.h"

namespace platform {

namespace {

AudioSource openal_source() {
    AudioSource made;
    ALuint source = 0;
    alGenSources(1, &source);
    made.source = source;
    alGenBuffers(kDeviceBuffers, made.buffers.data());
    return made;
}

int32_t openal_buffers_processed(const AudioSource& source) {
    ALint processed = 0;
    alGetSourcei(source.source, AL_BUFFERS_PROCESSED, &processed);
    return processed;
}

uint32_t openal_unqueue_buffer(const AudioSource& source) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source.source, 1, &buffer);
    return buffer;
}

void openal_queue_buffer(const AudioSource& source, uint32_t buffer, const int16_t* samples, int32_t bytes) {
    // A rested device is resumed before the data is loaded, so its mixer is running again when the
    // block is queued.
    wake_audio_device();
    alBufferData(buffer, AL_FORMAT_STEREO16, samples, bytes, kFramesPerSecond);
    alSourceQueueBuffers(source.source, 1, &buffer);
}

void openal_play_unless_playing(const AudioSource& source) {
    ALint state = 0;
    alGetSourcei(source.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source.source);
}

}  // namespace

// The order follows AudioOutput's fields, and rest maps to rest_audio_device.
const AudioOutput openal_output{openal_source, openal_buffers_processed, openal_unqueue_buffer, openal_queue_buffer,
                                openal_play_unless_playing, rest_audio_device};

}  // namespace platform
