#pragma once
// The stream's blocks on the default OpenAL device, with its one context current.
#include "platform/sound/audio_output.h"

namespace platform {

extern const AudioOutput openal_output;

}  // namespace platform
