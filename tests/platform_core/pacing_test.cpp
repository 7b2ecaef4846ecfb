// limit_rate keeps its schedule for the whole run, so each of its cases runs in a fresh
// process. Timings are asserted with wide margins: lower bounds are exact (a wait never
// ends early), upper bounds leave room for a busy machine.
#include <cstdio>
#include <sstream>
#include <thread>

#include "core_test_support.h"
#include "platform/clock/clock.h"
#include "platform/ground/errors.h"
#include "platform/ground/requests.h"
#include "platform/runtime/pacing.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace platform;
using core_test::CleanErrors;
using core_test::in_fresh_process;

constexpr double kSlack = 200;  // ms a busy machine may add to a return

struct Call {
    double entered, returned;
    double took() const { return returned - entered; }
};

Call timed_limit_rate(double rate) {
    Call call;
    call.entered = milliseconds();
    limit_rate(rate);
    call.returned = milliseconds();
    return call;
}

void sleep_until(double ms) { sleep_milliseconds(ms - milliseconds()); }

std::string describe(const char* what, double value) {
    std::ostringstream text;
    text << what << " (" << value << " ms)";
    return text.str();
}

TEST(LimitRate, FirstCallAtOnceThenReturnsOnAGridOfOnePeriod) {
    in_fresh_process([]() -> std::string {
        const double period = 500;  // rate 2
        Call first = timed_limit_rate(2);
        if (first.took() > kSlack) return describe("first call waited", first.took());
        Call second = timed_limit_rate(2);
        if (second.returned < first.entered + period) return describe("second call early", second.returned - first.entered);
        if (second.returned > first.returned + period + kSlack) return describe("second call late", second.returned - first.entered);
        // 200 ms of work inside the period: the next return stays on the grid.
        sleep_milliseconds(200);
        Call third = timed_limit_rate(2);
        if (third.returned < first.entered + 2 * period) return describe("third call early", third.returned - first.entered);
        if (third.returned > first.returned + 2 * period + 150) return describe("third call off the grid", third.returned - first.entered);
        return "";
    });
}

TEST(LimitRate, CallUpTo32MsLateKeepsTheGrid) {
    // Restarting at the late call could never return the next call sooner than one
    // period after that call; keeping the grid does. A busy machine can make a try too
    // late or too slow to tell, so a few tries are allowed.
    in_fresh_process([]() -> std::string {
        const double period = 500;
        std::string last_failure;
        for (int attempt = 0; attempt < 4; ++attempt) {
            Call first = timed_limit_rate(2);
            if (attempt == 0 && first.took() > kSlack) return describe("first call waited", first.took());
            Call second = timed_limit_rate(2);
            if (second.returned < first.entered + period) return describe("second call early", second.returned - first.entered);
            sleep_until(first.entered + 2 * period + 24);
            Call late = timed_limit_rate(2);
            Call next = timed_limit_rate(2);
            if (next.returned < first.entered + 3 * period) return describe("call after the late one early", next.returned - first.entered);
            bool kept_grid = next.returned < late.entered + period - 2;
            if (kept_grid && late.took() < kSlack) return "";
            last_failure = describe("grid lost after a late call; its lateness", late.entered - first.entered - 2 * period);
            sleep_milliseconds(2 * period);  // makes the next try's first call restart the grid
        }
        return last_failure;
    });
}

TEST(LimitRate, CallMoreThan32MsLateRestartsTheGridWithoutCatchUp) {
    in_fresh_process([]() -> std::string {
        const double period = 500;
        Call first = timed_limit_rate(2);
        Call second = timed_limit_rate(2);
        if (second.returned < first.entered + period) return describe("second call early", second.returned - first.entered);
        sleep_until(first.entered + 2 * period + 150);
        Call late = timed_limit_rate(2);
        if (late.took() > kSlack) return describe("late call waited", late.took());
        // No catch-up: the next call waits a whole period from the late call.
        Call next = timed_limit_rate(2);
        if (next.returned < late.entered + period) return describe("caught up after the late call", next.returned - late.entered);
        if (next.returned > late.returned + period + kSlack) return describe("call after the late one late", next.returned - late.entered);
        return "";
    });
}

class LimitRateRange : public ::testing::TestWithParam<double> {};

TEST_P(LimitRateRange, RateOutOfRangeRaisesIllegalFunctionCallWithoutWaiting) {
    const double rate = GetParam();
    in_fresh_process([rate]() -> std::string {
        timed_limit_rate(2);  // starts the grid: a valid call now would wait
        Call bad = timed_limit_rate(rate);
        if (pending_error() != kIllegalFunctionCall) return "no error 5";
        if (bad.took() > kSlack) return describe("waited", bad.took());
        return "";
    });
}

INSTANTIATE_TEST_SUITE_P(Rates, LimitRateRange, ::testing::Values(0.0, -3.0, 1.0 / 61, 1e-9));

TEST(LimitRate, PeriodOfExactlyOneMinuteIsAccepted) {
    in_fresh_process([]() -> std::string {
        timed_limit_rate(1.0 / 60);
        return error_pending() ? "raised an error" : "";
    });
}

TEST(LimitRate, ReturnsAtOnceWhileAnErrorIsPending) {
    in_fresh_process([]() -> std::string {
        timed_limit_rate(2);
        raise_error(kPathNotFound);
        Call call = timed_limit_rate(2);
        if (call.took() > kSlack) return describe("waited", call.took());
        return pending_error() == kPathNotFound ? "" : "the pending error changed";
    });
}

class DelaySeconds : public CleanErrors {};

class DelaySecondsRange : public CleanErrors, public ::testing::WithParamInterface<double> {};

TEST_P(DelaySecondsRange, OutOfRangeRaisesIllegalFunctionCallWithoutWaiting) {
    double start = milliseconds();
    delay_seconds(GetParam());
    EXPECT_LT(milliseconds() - start, kSlack);
    EXPECT_EQ(pending_error(), kIllegalFunctionCall);
}

INSTANTIATE_TEST_SUITE_P(Seconds, DelaySecondsRange, ::testing::Values(-0.001, -1.0, 2147483.648, 1e12));

TEST_F(DelaySeconds, WaitsAtLeastTheTimeAsked) {
    for (double seconds : {0.0, 0.005, 0.05, 0.3}) {
        double start = milliseconds();
        delay_seconds(seconds);
        double took = milliseconds() - start;
        EXPECT_GE(took, seconds * 1000 - 0.01) << seconds;
        EXPECT_LT(took, seconds * 1000 + kSlack) << seconds;
        EXPECT_FALSE(error_pending()) << seconds;
    }
}

TEST_F(DelaySeconds, ReturnsAtOnceWhileAnErrorIsPending) {
    raise_error(kPathFileAccessError);
    double start = milliseconds();
    delay_seconds(5);
    EXPECT_LT(milliseconds() - start, kSlack);
    EXPECT_EQ(pending_error(), kPathFileAccessError);
}

// A pause asked for during a wait holds the waiting thread until it is lifted.
template <typename Wait>
std::string pause_holds(Wait wait, double wait_ms) {
    double start = milliseconds();
    double returned = 0;
    std::thread waiting([&] {
        wait();
        returned = milliseconds();
    });
    sleep_until(start + 30);
    set_pause_request(true);
    const double lifted = start + wait_ms + 600;
    sleep_until(lifted);
    set_pause_request(false);
    waiting.join();
    if (returned < lifted) return describe("the wait ended during the pause, at", returned - start);
    if (returned > lifted + kSlack) return describe("the wait went on after the pause, until", returned - start);
    return "";
}

TEST(StepHookInWaits, PauseHoldsDelaySeconds) {
    in_fresh_process([] { return pause_holds([] { delay_seconds(0.1); }, 100); });
}

TEST(StepHookInWaits, PauseHoldsLimitRate) {
    in_fresh_process([] {
        limit_rate(4);
        return pause_holds([] { limit_rate(4); }, 250);
    });
}

// A stop asked for during a long wait ends the program long before the wait would.
void stop_after_100_ms() {
    std::thread([] {
        sleep_milliseconds(100);
        set_stop_request();
    }).detach();
}

void program_in_delay_seconds() {
    stop_after_100_ms();
    delay_seconds(30);
    std::printf("the wait ran out\n");
}

void program_in_limit_rate() {
    stop_after_100_ms();
    limit_rate(1.0 / 50);
    limit_rate(1.0 / 50);
    std::printf("the wait ran out\n");
}

// The clock's own pace: the stop comes inside one of its 333 ms waits.
void program_in_333_ms_waits() {
    stop_after_100_ms();
    for (int pass = 0; pass < 30; ++pass) limit_rate(3);
    std::printf("the wait ran out\n");
}

class StopInWait : public ::testing::TestWithParam<void (*)()> {};

TEST_P(StopInWait, StopIsServedInsideTheWait) {
    auto run = core_test::run_program_in_child(GetParam(), 20);
    ASSERT_TRUE(run.exited) << "still waiting after " << run.seconds << " s";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_LT(run.seconds, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Waits, StopInWait, ::testing::Values(program_in_delay_seconds, program_in_limit_rate,
                                                                program_in_333_ms_waits));

}  // namespace
