#include <AL/al.h>
#include <AL/alc.h>

#include "platform/ground/hooks.h"
#include "platform/sound/openal/openal_output.h"
#include "platform/sound/raw_stream.h"
#include "platform/sound/sound.h"

namespace platform {

namespace {
ALCdevice* device = nullptr;
}  // namespace

void open_audio_device() {
    device = alcOpenDevice(nullptr);
    if (device) {
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (context && alcMakeContextCurrent(context)) {
            alListener3f(AL_POSITION, 0, 0, 0);
            alListener3f(AL_VELOCITY, 0, 0, 0);
            alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
            use_audio_output(openal_output);
        }
    }
    // Without a device the cycles still run, so holds and memory stay the same.
    add_loop_service(update_sound_streams);
    add_stop_service(close_audio_device);
}

void close_audio_device() {
    if (!device) return;
    alcCloseDevice(device);
    device = nullptr;
    use_audio_output(silent_output);
}

}  // namespace platform
