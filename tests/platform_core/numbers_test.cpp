/*
 * Checks three number helpers. Rounding a double to int64 sends halves to the even neighbour, and
 * integer division and remainder truncate toward zero. A zero divisor ends the program with a
 * critical "Division by zero" box, which the death test sends to stderr through a channel of its
 * own so that the child's output can be matched.
 */
#include "platform/text/numbers.h"

#include <cstdio>
#include <limits>
#include <string>

#include "core_test_support.h"
#include "platform/dialog/error_box.h"

namespace {

using namespace platform;

struct RoundCase {
    double value;
    int64_t rounded;
};
void PrintTo(const RoundCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.value); }

class RoundToInt64 : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt64, HalvesGoToEven) { EXPECT_EQ(round_to_int64(GetParam().value), GetParam().rounded); }

// 2.5 and 240.5 go down to the even 2 and 240, while 1.5, 3.5 and 239.5 go up; -7.7 is not a half
// and rounds to the nearest, -8.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToInt64, ::testing::Values(
    RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
    RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
    RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{239.5, 240}, RoundCase{240.5, 240},
    RoundCase{-7.7, -8}, RoundCase{0, 0}));

struct DivisionCase {
    int64_t dividend, divisor, quotient, remainder;
};
void PrintTo(const DivisionCase& c, std::ostream* out) { *out << c.dividend << " / " << c.divisor; }

class IntegerDivision : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(IntegerDivision, TruncatesTowardZero) {
    const DivisionCase& c = GetParam();
    EXPECT_EQ(divide_int64(c.dividend, c.divisor), c.quotient);
    // The remainder takes the dividend's sign: -7 by 2 gives -3 and -1, while 7 by -2 gives -3 and
    // 1.
    EXPECT_EQ(remainder_int64(c.dividend, c.divisor), c.remainder);
}

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The case of 500000000000 by 10000000000 needs 64-bit operands throughout; it gives exactly 50.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerDivision, ::testing::Values(
    DivisionCase{7, 2, 3, 1}, DivisionCase{-7, 2, -3, -1}, DivisionCase{7, -2, -3, 1},
    DivisionCase{-7, -2, 3, -1}, DivisionCase{0, 5, 0, 0}, DivisionCase{99, 100, 0, 99},
    DivisionCase{300, 300, 1, 0},
    // A progress percentage of a file past 4 GiB.
    DivisionCase{5000000000LL * 100, 10000000000LL, 50, 0},
    DivisionCase{kMax, 1, kMax, 0}));

// The critical box shows on a channel of the test's own, so no terminal is asked.
void tell_on_stderr(const std::string& caption, const std::string& text) {
    // The caption is printed in brackets, so the death test's pattern can match "[Critical
    // Error]".
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
}
// Returns true for any box without asking anyone.
bool never_asked(const std::string&, const std::string&) { return true; }
const BoxChannel test_channel{never_asked, tell_on_stderr};

TEST(IntegerDivisionDeathTest, ZeroDivisorIsTheCriticalDivisionByZero) {
    // Each death test runs in a child, so the channel is set inside it; the child must exit with
    // code 1 and print the critical line.
    EXPECT_EXIT({
        use_box_channel(test_channel);
        divide_int64(1, 0);
    }, ::testing::ExitedWithCode(1), "\\[Critical Error\\] Division by zero");
    EXPECT_EXIT({
        use_box_channel(test_channel);
        remainder_int64(1, 0);
    }, ::testing::ExitedWithCode(1), "\\[Critical Error\\] Division by zero");
}

}  // namespace
