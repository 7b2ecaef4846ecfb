// The alarm state pass by pass against a scripted clock: arming, ringing, the tune
// at each volume step and the final beeping until Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "alarm/alarm_module.h"
#include "alarm/alarm_state.h"
#include "alarm_doubles.h"
#include "platform/ground/requests.h"
#include "support/fresh_process.h"

namespace {

using namespace alarm_clock;

// Holds the clock at one reading for a number of passes, so a script reads as stretches of time.
struct Stretch {
    const char* time;
    int passes;
};

// Writes current_time before every alarm_step call, stretch by stretch in script order; the clock
// changes only where the script changes it.
void run_passes(const std::vector<Stretch>& script) {
    for (const Stretch& stretch : script) {
        for (int i = 0; i < stretch.passes; ++i) {
            current_time = stretch.time;
            alarm_step();
        }
    }
}

// The tune for volume step n, where only the leading volume number differs: tune_text(3) begins
// "v3".
std::string tune_text(int volume) { return "v" + std::to_string(volume) + "o1l8a#b-a-b# fg-f"; }

// Every case begins with the alarm set for 16:00:00, the recorded tunes and calls emptied and
// alarm_init run, so nothing carries over between cases.
class AlarmState : public ::testing::Test {
protected:
    void SetUp() override {
        alarm_time = "16:00:00";
        alarm_test::tunes.clear();
        alarm_test::calls.clear();
        alarm_init();
    }
};

// Filling each value with 7 first means each expected value proves alarm_init wrote it, not that
// SetUp left it.
TEST_F(AlarmState, StartsUnarmedAtThreePassesASecond) {
    alarm_armed = 7;
    alarm_volume = 7;
    ring_frames = 7;
    frame_rate = 7;
    volume_step_seconds = 7;
    alarm_init();
    EXPECT_EQ(alarm_armed, 0);
    EXPECT_EQ(alarm_volume, 0);
    EXPECT_EQ(ring_frames, 0);
    EXPECT_EQ(frame_rate, 3);
    EXPECT_EQ(volume_step_seconds, 2);
}

// The state expected after the script: the armed flag, the count of ringing passes, the volume
// step and the passes per second.
struct Scenario {
    const char* name;
    std::vector<Stretch> script;
    float armed;
    int64_t ringing_passes;
    float volume;
    float rate;
};
// Failures show the scenario's name instead of its fields.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class AlarmScenario : public AlarmState, public ::testing::WithParamInterface<Scenario> {};

TEST_P(AlarmScenario, EndsInItsState) {
    const Scenario& scenario = GetParam();
    run_passes(scenario.script);
    EXPECT_EQ(alarm_armed, scenario.armed);
    EXPECT_EQ(ring_frames, scenario.ringing_passes);
    EXPECT_EQ(alarm_volume, scenario.volume);
    EXPECT_EQ(frame_rate, scenario.rate);
    // One tune is expected per volume step, so the volume doubles as the tune count, and the
    // ASSERT stops the loop from indexing past the recorded tunes.
    ASSERT_EQ(alarm_test::tunes.size(), static_cast<size_t>(scenario.volume));
    for (size_t k = 0; k < alarm_test::tunes.size(); ++k) {
        // A tune comes every 120 ringing passes: the second is recorded when ring_frames reaches
        // 240 and carries volume 2.
        EXPECT_EQ(alarm_test::tunes[k].ringing_pass, 120 * static_cast<long long>(k + 1));
        EXPECT_EQ(alarm_test::tunes[k].text, tune_text(static_cast<int>(k + 1)));
    }
}

// Arming needs a pass before 16:00:00, an empty time or midnight; ringing starts only on a later
// pass past the alarm time and moves the rate from 3 to 60. Going back in time neither disarms nor
// resets: 130 passes ring, 55 passes at earlier times add nothing, and 110 more make 240 with a
// second tune.
const Scenario kScenarios[] = {
    {"before_arms", {{"15:59:58", 1}}, 1, 0, 0, 3},
    {"at_alarm_time_neither_rings_nor_arms", {{"16:00:00", 10}}, 0, 0, 0, 3},
    {"alarm_time_after_arming_does_not_ring", {{"15:59:59", 3}, {"16:00:00", 3}}, 1, 0, 0, 3},
    {"first_pass_after_rings_at_sixty", {{"15:59:59", 3}, {"16:00:00", 3}, {"16:00:01", 1}}, 1, 1, 0, 60},
    {"started_after_alarm_time_never_rings", {{"16:00:01", 500}, {"23:59:59", 500}}, 0, 0, 0, 3},
    {"midnight_arms_for_the_next_day", {{"17:00:00", 5}, {"00:00:00", 1}, {"16:00:01", 120}}, 1, 120, 1, 60},
    {"empty_time_arms_without_ringing", {{"", 1}}, 1, 0, 0, 3},
    {"empty_time_then_ringing", {{"17:00:00", 3}, {"", 1}, {"16:00:01", 2}}, 1, 2, 0, 60},
    {"nothing_in_the_first_119", {{"15:59:59", 1}, {"16:00:01", 119}}, 1, 119, 0, 60},
    {"first_tune_on_pass_120", {{"15:59:59", 1}, {"16:00:01", 120}}, 1, 120, 1, 60},
    {"time_back_keeps_counters_and_rate", {{"15:59:59", 1}, {"16:00:01", 130}, {"15:00:00", 50}}, 1, 130, 1, 60},
    {"ringing_goes_on_where_it_stood",
     {{"15:59:59", 1}, {"16:00:01", 130}, {"15:00:00", 50}, {"16:00:00", 5}, {"16:00:02", 110}},
     1, 240, 2, 60},
    {"volume_99_still_plays", {{"15:59:59", 1}, {"16:00:01", 11999}}, 1, 11999, 99, 60},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, AlarmScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys queued for the beeping phase, and how many beep-and-key pairs should come before it
// stops.
struct FinalBeeping {
    const char* name;
    std::vector<std::string> keys;
    int beeps;
};
void PrintTo(const FinalBeeping& beeping, std::ostream* out) { *out << beeping.name; }

class FinalBeepingRun : public AlarmState, public ::testing::WithParamInterface<FinalBeeping> {};

// The 12,000th ringing pass never returns: it runs on a thread of its own, which the
// stop parks for good. The stop and the park last the process: each case runs in a
// fresh one.
TEST_P(FinalBeepingRun, TakesOneKeyAfterEachBeepUntilEsc) {
    test_support::in_fresh_process([this] {
        const FinalBeeping& beeping = GetParam();
        alarm_test::waiting_keys.assign(beeping.keys.begin(), beeping.keys.end());
        // An extra entry after the scripted keys, which must still be waiting at the end if
        // nothing is read after the Esc.
        alarm_test::waiting_keys.push_back("never taken");
        std::thread([] { run_passes({{"15:59:59", 1}, {"16:00:01", 12000}}); }).detach();
        // Parked: no further beep comes.
        ASSERT_TRUE(platform::wait_for_program_park(std::chrono::seconds(60))) << "the stop never came";
        EXPECT_TRUE(platform::stop_requested());

        // Volume ends at 100 with 99 tunes: the step to 100 plays no tune and goes to beeping.
        EXPECT_EQ(ring_frames, 12000);
        EXPECT_EQ(alarm_volume, 100);
        EXPECT_EQ(alarm_test::tunes.size(), 99u);
        std::vector<std::string> expected;
        // Every beep is followed by exactly one key read, strictly alternating.
        for (int i = 0; i < beeping.beeps; ++i) {
            expected.push_back("beep");
            expected.push_back("key");
        }
        EXPECT_EQ(alarm_test::calls, expected);
        EXPECT_EQ(alarm_test::waiting_keys.size(), 1u);
    });
}

// Only a lone Esc byte ends the beeping. Empty, ordinary, zero-prefixed and doubled-Esc keys each
// cost another beep, so the second case takes six keys for six beeps, and a zero byte followed by
// 27 is not Esc.
const FinalBeeping kFinalBeepings[] = {
    {"lone_waiting_esc_ends_after_the_first_beep", {"\x1b"}, 1},
    {"other_keys_each_cost_a_beep", {"", "a", std::string("\0H", 2), " ", "\x1b\x1b", "\x1b"}, 6},
    {"extended_key_with_esc_code_is_dropped", {std::string("\0\x1b", 2), "\x1b"}, 2},
};

INSTANTIATE_TEST_SUITE_P(Keys, FinalBeepingRun, ::testing::ValuesIn(kFinalBeepings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
