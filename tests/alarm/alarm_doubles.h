#pragma once
// What the alarm state's sound and key calls did, recorded by the test doubles.
#include <deque>
#include <string>
#include <vector>

namespace alarm_test {

struct TunePlayed {
    long long ringing_pass;
    std::string text;
};

extern std::vector<TunePlayed> tunes;
// "beep" and "key", in the order the calls came.
extern std::vector<std::string> calls;
// Keys that read_key_string hands out in turn; empty strings once they run out.
extern std::deque<std::string> waiting_keys;

}  // namespace alarm_test
