// Plays what its command line lists through the real platform, then stops:
//   tune V   the alarm's tune at volume V, then prints "hold MS", the hold it asked for
//   beep N   N beeps
//   raw      one block of known sample values, the right channel three frames behind
//   wait MS  a plain wait
//   beeping N  N turns of the final beeping's calls: a beep, then one key read; prints
//            "beep MS" after each beep and "key" for a key read
//   pausekey MS  from another thread, as the window's keys would: Pause 300 ms on,
//            then MS ms later a key (which ends the pause); prints "paused MS" and
//            "key pressed MS"
//   closein MS  from another thread, MS ms on: the exit request that closing the
//            window makes
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/ground/requests.h"
#include "platform/keyboard/key_event.h"
#include "platform/keyboard/keyboard.h"
#include "platform/runtime/pacing.h"
#include "platform/runtime/runtime.h"
#include "platform/sound/raw_queue.h"
#include "platform/sound/sound.h"

namespace {

using namespace platform;

constexpr int16_t kRawValues[] = {100, -100, 32767, -32768, 1, -1, 2, -2, 0, 12345, -12345};
constexpr int kRawCount = sizeof kRawValues / sizeof kRawValues[0];

void queue_raw_block() {
    SampleBuffer samples(2 * 4096);
    for (int i = 0; i < 4096; ++i) {
        samples[2 * i] = kRawValues[i % kRawCount];
        samples[2 * i + 1] = kRawValues[(i + kRawCount - 3) % kRawCount];
    }
    queue_raw_samples(std::move(samples), false);
}

void say(const char* what, double ms) {
    std::printf("%s %.0f\n", what, ms);
    std::fflush(stdout);
}

void press_pause_then_a_key(int hold_ms) {
    std::thread([hold_ms] {
        sleep_milliseconds(300);
        KeyStroke pause;
        pause.kind = KeyKind::pause;
        handle_key_event(pause);
        say("paused", milliseconds());
        sleep_milliseconds(hold_ms);
        KeyStroke key;
        key.code = 'x';
        say("key pressed", milliseconds());
        handle_key_event(key);
    }).detach();
}

void close_window_in(int ms) {
    std::thread([ms] {
        sleep_milliseconds(ms);
        say("closed", milliseconds());
        set_exit_request();
    }).detach();
}

void script_main() {
    std::istringstream words(command_line());
    std::string word;
    while (words >> word) {
        if (word == "raw") {
            queue_raw_block();
            continue;
        }
        int number = 0;
        words >> number;
        if (word == "tune") {
            play_music_string("v" + std::to_string(number) + "o1l8a#b-a-b# fg-f");
            std::printf("hold %lld\n", static_cast<long long>(last_hold_milliseconds()));
            std::fflush(stdout);
        } else if (word == "beep") {
            for (int i = 0; i < number; ++i) beep();
        } else if (word == "beeping") {
            for (int i = 0; i < number; ++i) {
                beep();
                say("beep", milliseconds());
                if (!read_key_string().empty()) say("key", milliseconds());
            }
        } else if (word == "closein") {
            close_window_in(number);
        } else if (word == "pausekey") {
            press_pause_then_a_key(number);
        } else if (word == "wait") {
            delay_seconds(number / 1000.0);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    StartOptions options;
    options.program_main = script_main;
    options.before_threads = open_audio_device;
    run_program(argc, argv, options);
}
