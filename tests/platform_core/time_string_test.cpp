// Runs under a wall clock frozen at 2026-12-14 23:30:05 UTC (see CMakeLists.txt).
#include <cstdlib>
#include <ctime>

#include "core_test_support.h"
#include "platform/clock/clock.h"

namespace {

using namespace platform;
using core_test::CleanErrors;

struct ZoneCase {
    const char* zone;
    const char* time;
};

class TimeString : public CleanErrors, public ::testing::WithParamInterface<ZoneCase> {
protected:
    void TearDown() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        CleanErrors::TearDown();
    }
};

TEST_P(TimeString, IsLocalTimeOnTheTwentyFourHourClock) {
    ASSERT_EQ(time(nullptr), 1797291005) << "the clock is not the frozen one";
    setenv("TZ", GetParam().zone, 1);
    tzset();
    EXPECT_EQ(time_string(), GetParam().time);
    EXPECT_FALSE(error_pending());
}

INSTANTIATE_TEST_SUITE_P(Zones, TimeString, ::testing::Values(
    ZoneCase{"UTC0", "23:30:05"},
    ZoneCase{"<+0530>-5:30", "05:00:05"},                  // past midnight
    ZoneCase{"<-10>10", "13:30:05"},
    ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", "00:30:05"},      // winter time
    ZoneCase{"AEST-10AEDT,M10.1.0,M4.1.0/3", "10:30:05"},    // southern summer time
    ZoneCase{"<-12>12", "11:30:05"}));

}  // namespace
