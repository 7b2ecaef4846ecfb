// Doubles for the sound and the key buffer, so the alarm state runs at full speed
// against a scripted clock. Everything else it calls is the real platform.
#include "alarm_doubles.h"

#include "alarm/alarm_module.h"
#include "platform/keyboard/keyboard.h"
#include "platform/sound/sound.h"

namespace alarm_test {
std::vector<TunePlayed> tunes;
std::vector<std::string> calls;
std::deque<std::string> waiting_keys;
}  // namespace alarm_test

namespace platform {

void play_music_string(const ByteString& text) { alarm_test::tunes.push_back({alarm_clock::ring_frames, text}); }

void beep() { alarm_test::calls.push_back("beep"); }

ByteString read_key_string() {
    alarm_test::calls.push_back("key");
    if (alarm_test::waiting_keys.empty()) return {};
    ByteString key = alarm_test::waiting_keys.front();
    alarm_test::waiting_keys.pop_front();
    return key;
}

}  // namespace platform
