// Plays what its command line lists through the real platform, then stops:
//   tune V   the alarm's tune at volume V, then prints "hold MS", the hold it asked for
//   beep N   N beeps
//   raw      one block of known sample values, the right channel three frames behind
//   wait MS  a plain wait
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/clock/clock.h"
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
