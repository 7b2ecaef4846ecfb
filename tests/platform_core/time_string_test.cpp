// The time of day under a wall clock frozen at 2026-12-14 23:30:05 UTC. Run without
// it, the test starts itself again under faketime.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/clock/clock.h"

namespace {

using namespace platform;
using core_test::CleanErrors;

// Seconds since the epoch for kFrozenText read as UTC. The test asserts that time(nullptr) equals
// this value, so the two constants must change together.
constexpr time_t kFrozenClock = 1797291005;
const char* const kFrozenText = "2026-12-14 23:30:05";
// main re-executes only while this variable is unset, and the child inherits it, so the process
// starts itself at most once.
const char* const kFrozenMark = "TIME_STRING_TEST_FROZEN";

struct ZoneCase {
    const char* zone;
    const char* time;
};
void PrintTo(const ZoneCase& zone, std::ostream* out) { *out << zone.zone; }

class TimeString : public CleanErrors, public ::testing::WithParamInterface<ZoneCase> {
protected:
    void SetUp() override {
        CleanErrors::SetUp();
        // The zone is saved for TearDown. An unset TZ stays nullopt and is unset again afterwards.
        if (const char* zone = getenv("TZ")) zone_before = zone;
    }
    void TearDown() override {
        if (zone_before)
            setenv("TZ", zone_before->c_str(), 1);
        else
            unsetenv("TZ");
        // tzset makes the C library read TZ again; without it, later local-time conversions would
        // keep the zone of the last case.
        tzset();
        CleanErrors::TearDown();
    }
    std::optional<std::string> zone_before;
};

TEST_P(TimeString, IsLocalTimeOnTheTwentyFourHourClock) {
    // Fails first when the process is not under faketime, rather than comparing zone output
    // against a running clock.
    ASSERT_EQ(time(nullptr), kFrozenClock) << "the clock is not the frozen one";
    setenv("TZ", GetParam().zone, 1);
    tzset();
    EXPECT_EQ(time_string(), GetParam().time);
    EXPECT_FALSE(error_pending());
}

// Each expected time is 23:30:05 UTC moved by the zone's offset. For example, <+0530>-5:30 is 5 h
// 30 min ahead and gives 05:00:05 on the next day, and <-12>12 is 12 h behind and gives 11:30:05.
INSTANTIATE_TEST_SUITE_P(Zones, TimeString, ::testing::Values(
    ZoneCase{"UTC0", "23:30:05"},
    ZoneCase{"<+0530>-5:30", "05:00:05"},                  // past midnight
    ZoneCase{"<-10>10", "13:30:05"},
    ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", "00:30:05"},      // winter time
    ZoneCase{"AEST-10AEDT,M10.1.0,M4.1.0/3", "10:30:05"},    // southern summer time
    ZoneCase{"<-12>12", "11:30:05"}));

// Starts this test again, with its arguments, under faketime's frozen clock (read in
// UTC); the monotonic clock keeps running.
[[noreturn]] void run_under_frozen_clock(int argc, char** argv) {
    char self[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for the one written below.
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        perror("readlink /proc/self/exe");
        _exit(2);
    }
    self[length] = '\0';
    // faketime gets the frozen text and then this binary's own path, followed by the original
    // arguments after argv[0]. execv needs the list to end in a null pointer.
    std::vector<char*> command{const_cast<char*>(FAKETIME_PROGRAM), const_cast<char*>("--exclude-monotonic"),
                               const_cast<char*>("-f"), const_cast<char*>(kFrozenText), self};
    command.insert(command.end(), argv + 1, argv + argc);
    command.push_back(nullptr);
    setenv(kFrozenMark, "1", 1);
    // With TZ=UTC0, faketime reads kFrozenText as UTC, so the frozen clock equals kFrozenClock.
    setenv("TZ", "UTC0", 1);
    execv(FAKETIME_PROGRAM, command.data());
    // execv returns only on failure, and the process then exits with status 2 without running any
    // test.
    perror(FAKETIME_PROGRAM);
    _exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (!getenv(kFrozenMark)) run_under_frozen_clock(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
