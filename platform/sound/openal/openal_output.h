#pragma once
// The stream's blocks on the default OpenAL device, with its one context current.
#include "platform/sound/audio_output.h"

namespace platform {

extern const AudioOutput openal_output;

// The device's mixer sleeps until the next buffer is queued; a device without the
// pause extension plays silence meanwhile.
void rest_audio_device();
void wake_audio_device();

}  // namespace platform
