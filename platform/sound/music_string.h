#pragma once
// The music-string player: its settings, kept from one call to the next, and the
// reading of a text into samples.
#include <cstdint>

#include "platform/sound/tone.h"
#include "platform/text/byte_string.h"

namespace platform {

struct PlayerSettings {
    int32_t octave = 4;
    double tempo = 120;        // quarter notes per minute
    double note_length = 4;    // 1 whole, 4 quarter, 8 eighth
    double articulation = 0.125;  // silent fraction of each note
    double volume = 50;        // 0 to 100
    bool background = false;
};

PlayerSettings& player_settings();

struct MusicSamples {
    bool valid = false;     // false after error 5
    bool gathered = false;  // a note or pause was sounded
    SampleBuffer samples;
};

// Reads the text and builds its samples, changing the settings as it says. A text
// that breaks the notation raises 5 and gives nothing.
MusicSamples build_music_samples(const ByteString& text);

}  // namespace platform
