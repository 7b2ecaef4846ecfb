/*
 * Turns a music-notation text into stereo samples and queues them on the raw stream. read_byte
 * takes one byte at a time. Digits build the pending command's number, and any other byte first
 * completes the pending command and then, unless that byte was used up, starts a new one. Notes
 * and pauses append tone and silence to the Reading's result. The settings and the dot count live
 * at file scope, so they carry from one text to the next, and changes made before a broken byte
 * stay in place.
 */
#include "platform/sound/music_string.h"

#include <algorithm>
#include <cmath>

#include "platform/ground/errors.h"
#include "platform/sound/raw_queue.h"
#include "platform/sound/sound.h"

namespace platform {

namespace {

// This persists across calls; player_settings hands out this same object.
PlayerSettings settings;
// Counts the dots after a note; only sounding a note or pause resets it.
int32_t dots = 0;

enum class Command { kNone, kVolume, kOctave, kLength, kTempo, kNoteNumber, kPause, kNote, kMode };

// Larger than any number a command takes, small enough never to overflow.
constexpr int64_t kNumberCeiling = 1'000'000'000;

struct Reading {
    Command command = Command::kNone;
    bool has_number = false;
    int64_t number = 0;
    int32_t note_index = 0;
    bool note_signed = false;
    double note_seconds = 0;  // the default note's duration
    MusicSamples result;
};

// At tempo 120 and length 4 this gives (60 / 120) * (4 / 4) = 0.5 s.
double default_note_seconds() { return (60 / settings.tempo) * (4 / settings.note_length); }

// Each dot adds half of what the one before it added.
double dotted(double seconds) {
    // One dot turns 0.5 s into 0.75 s, and two dots turn it into 0.875 s.
    double added = seconds / 2;
    for (int32_t i = 0; i < dots; ++i) {
        seconds += added;
        added /= 2;
    }
    return seconds;
}

void append(SampleBuffer& to, const SampleBuffer& from) { to.insert(to.end(), from.begin(), from.end()); }

// Two zero entries per frame, one for left and one for right.
void append_silence(SampleBuffer& to, int64_t frames) { to.resize(to.size() + static_cast<size_t>(frames) * 2, 0); }

// The index counts semitones from 440 Hz, so 0 is 440 Hz and 12 is 880 Hz. The tone takes (1 -
// articulation) of the dotted time and silence takes the rest: at 0.5 s and 0.125 that is 0.4375 s
// of tone and trunc(44,100 * 0.0625) = 2756 silent frames.
void sound_note(Reading& reading, int32_t index, double seconds) {
    seconds = dotted(seconds);
    dots = 0;
    const double frequency = 440 * std::pow(2.0, index / 12.0);
    append(reading.result.samples,
           make_tone_samples(frequency, (1 - settings.articulation) * seconds, settings.volume / 100));
    append_silence(reading.result.samples,
                   static_cast<int64_t>(std::trunc(kFramesPerSecond * seconds * settings.articulation)));
    reading.result.gathered = true;
}

void sound_pause(Reading& reading, double seconds) {
    seconds = dotted(seconds);
    dots = 0;
    // Sample bytes divided by 4 give frames, since each frame is two channels of two bytes.
    append_silence(reading.result.samples, seconds_to_sample_bytes(seconds) / 4);
    reading.result.gathered = true;
}

// An explicit length such as 8 at tempo 120 gives 0.5 * 4 / 8 = 0.25 s.
double seconds_of_length(int64_t length) { return (60 / settings.tempo) * (4.0 / static_cast<double>(length)); }

bool is_sign(unsigned char byte) { return byte == '#' || byte == '+' || byte == '-'; }

// Completes the pending command with this byte. Sets used_up when the byte belonged
// to the command and starts nothing of its own.
bool complete_command(Reading& reading, unsigned char byte, bool& used_up) {
    used_up = false;
    const bool has = reading.has_number;
    const int64_t n = reading.number;
    switch (reading.command) {
    case Command::kNone:
        // Digits that are followed by a byte and have no command break the text.
        if (has) return false;  // digits that belong to no command
        return true;
    case Command::kVolume:
        if (!has || n > 100) return false;
        settings.volume = static_cast<double>(n);
        break;
    case Command::kOctave:
        if (!has || n > 6) return false;
        settings.octave = static_cast<int32_t>(n);
        break;
    case Command::kLength:
        if (!has || n < 1 || n > 64) return false;
        settings.note_length = static_cast<double>(n);
        reading.note_seconds = default_note_seconds();
        break;
    case Command::kTempo:
        if (!has) return false;
        // A tempo outside 32 to 255 falls back to 120 instead of failing.
        settings.tempo = n >= 32 && n <= 255 ? static_cast<double>(n) : 120;
        reading.note_seconds = default_note_seconds();
        break;
    // M takes no number; the next letter is its argument and is used up, so it starts no command.
    case Command::kMode:
        if (has) return false;
        switch (byte) {
        case 'L': settings.articulation = 0; break;
        case 'N': settings.articulation = 0.125; break;
        case 'S': settings.articulation = 0.25; break;
        case 'B': settings.background = true; break;
        case 'F': settings.background = false; break;
        default: return false;
        }
        used_up = true;
        break;
    case Command::kNote:
    case Command::kNoteNumber:
    case Command::kPause:
        // Dots and a single sign keep the command pending; a sign must come before any digits.
        if (byte == '.') {
            ++dots;
            used_up = true;
            return true;
        }
        if (reading.command == Command::kNote && is_sign(byte)) {
            if (reading.note_signed || has) return false;
            reading.note_index += byte == '-' ? -1 : 1;
            reading.note_signed = true;
            used_up = true;
            return true;
        }
        // A note's number is optional: 0 or no number uses the default length.
        if (reading.command == Command::kNote) {
            if (n > 64) return false;
            sound_note(reading, reading.note_index,
                       has && n > 0 ? seconds_of_length(n) : reading.note_seconds);
        } else if (reading.command == Command::kNoteNumber) {
            if (!has || n > 84) return false;
            // N0 is a pause of the default length; N34 gives index 0, that is 440 Hz.
            if (n == 0) {
                sound_pause(reading, reading.note_seconds);
            } else {
                sound_note(reading, static_cast<int32_t>(n) - 34, reading.note_seconds);
            }
        } else {
            if (!has || n < 1 || n > 64) return false;
            sound_pause(reading, seconds_of_length(n));
        }
        break;
    }
    reading.command = Command::kNone;
    reading.has_number = false;
    reading.number = 0;
    return true;
}

int32_t semitone_of(unsigned char letter) {
    // Reached only for A to G, because start_command checks the letter first.
    static constexpr int32_t semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    return semitones[letter - 'A'];
}

// Starts the command that this byte names.
bool start_command(Reading& reading, unsigned char byte) {
    switch (byte) {
    case 'V': reading.command = Command::kVolume; return true;
    case 'O': reading.command = Command::kOctave; return true;
    case 'L': reading.command = Command::kLength; return true;
    case 'T': reading.command = Command::kTempo; return true;
    case 'N': reading.command = Command::kNoteNumber; return true;
    case 'P': reading.command = Command::kPause; return true;
    case 'M': reading.command = Command::kMode; return true;
    // Octave shifts act at once and clamp to 0 to 6; no command is left pending.
    case '<': settings.octave = std::max(0, settings.octave - 1); return true;
    case '>': settings.octave = std::min(6, settings.octave + 1); return true;
    default: break;
    }
    if (byte < 'A' || byte > 'G') return false;
    reading.command = Command::kNote;
    // In octave 4, A gives 9 + 24 - 9 = 24, that is 440 * 2^2 = 1760 Hz.
    reading.note_index = semitone_of(byte) + 12 * (settings.octave - 2) - 9;
    reading.note_signed = false;
    return true;
}

bool read_byte(Reading& reading, unsigned char byte) {
    // Blanks are skipped entirely and never complete a command; lowercase letters fold to
    // uppercase.
    if (byte == ' ') return true;
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
    if (byte >= '0' && byte <= '9') {
        // The clamp keeps a long run of digits above every limit, so it fails the range checks
        // instead of overflowing.
        reading.number = std::min(kNumberCeiling, reading.number * 10 + (byte - '0'));
        reading.has_number = true;
        return true;
    }
    bool used_up = false;
    if (!complete_command(reading, byte, used_up)) return false;
    if (used_up) return true;
    return start_command(reading, byte);
}

MusicSamples broken_text() {
    raise_error(kIllegalFunctionCall);
    return {};
}

}  // namespace

PlayerSettings& player_settings() { return settings; }

MusicSamples build_music_samples(const ByteString& text) {
    Reading reading;
    reading.note_seconds = default_note_seconds();
    for (char byte : text)
        if (!read_byte(reading, static_cast<unsigned char>(byte))) return broken_text();
    // A blank stands in for one more byte to complete what is pending.
    bool used_up = false;
    if (reading.command != Command::kNone && !complete_command(reading, ' ', used_up)) return broken_text();
    // Digits left over with no command break the text.
    if (reading.command != Command::kNone || reading.has_number) return broken_text();
    reading.result.valid = true;
    return std::move(reading.result);
}

void play_music_string(const ByteString& text) {
    MusicSamples music = build_music_samples(text);
    // A valid text that only changes settings queues nothing; in background mode the call returns
    // without holding.
    if (!music.valid || !music.gathered) return;
    queue_raw_samples(std::move(music.samples), !settings.background);
}

}  // namespace platform
