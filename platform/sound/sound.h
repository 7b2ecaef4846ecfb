#pragma once
// Sound: the music-string player and the beep, streamed to the default audio output.
#include "platform/text/byte_string.h"

namespace platform {

// Plays a text in the music-string notation; in foreground mode it holds the caller
// until the sound is nearly done. 5 for a text that breaks the notation.
void play_music_string(const ByteString& text);
// 783.99 Hz for 0.2 s, queued without waiting, then a wait of 0.25 s.
void beep();
// First thread, before the program thread starts; no device means silence. Registers
// the streaming cycle with the platform loop and the close with the stop sequence.
void open_audio_device();
void close_audio_device();

}  // namespace platform
