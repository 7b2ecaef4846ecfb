#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

#include "platform/ground/hooks.h"
#include "platform/sound/openal/openal_output.h"
#include "platform/sound/raw_stream.h"
#include "platform/sound/sound.h"

namespace platform {

namespace {
ALCdevice* device = nullptr;
// Loop thread (and start-up, before it runs).
LPALCDEVICEPAUSESOFT pause_device = nullptr;
LPALCDEVICERESUMESOFT resume_device = nullptr;
bool resting = false;

// OpenAL Soft's file writer puts the sizes into its header when paused and writes its
// next samples over them: a file's sound cannot rest.
bool may_rest() {
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    return alcIsExtensionPresent(device, "ALC_SOFT_pause_device") && !(name && std::strcmp(name, "Wave File Writer") == 0);
}

void find_pause_extension() {
    if (!may_rest()) return;
    pause_device = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    resume_device = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (!pause_device || !resume_device) pause_device = nullptr;
}
}  // namespace

void rest_audio_device() {
    if (!device || !pause_device || resting) return;
    pause_device(device);
    resting = true;
}

void wake_audio_device() {
    if (!resting) return;
    resume_device(device);
    resting = false;
}

void open_audio_device() {
    device = alcOpenDevice(nullptr);
    if (device) {
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (context && alcMakeContextCurrent(context)) {
            alListener3f(AL_POSITION, 0, 0, 0);
            alListener3f(AL_VELOCITY, 0, 0, 0);
            alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
            use_audio_output(openal_output);
            find_pause_extension();
            // No rest at once: on PulseAudio a device rested right at its opening can lose
            // the first milliseconds of the sound that wakes it.
            start_rest_count();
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
