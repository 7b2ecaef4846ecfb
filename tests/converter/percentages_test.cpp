// The progress line's percentages: those of the pass-by-pass rule, p * 100 / N against
// (p - 1) * 100 / N, for every size a file can have.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "converter/percentages.h"

namespace {

using converter::first_position_above;
using converter::whole_percent;

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

// Sizes small enough for the products to fit 64 bits: every position, by the rule itself.
TEST(Percentages, FollowTheRuleOfEachPositionForSmallSizes) {
    for (int64_t size = 1; size <= 450; ++size) {
        SCOPED_TRACE(size);
        int64_t next = 1;  // the first position whose percentage is above the one before it
        for (int64_t position = 1; position <= size; ++position) {
            ASSERT_EQ(whole_percent(position, size), position * 100 / size);
            bool grows = (position - 1) * 100 / size < position * 100 / size;
            ASSERT_EQ(position >= next, grows || position == next) << position;
            if (position >= next) {
                next = first_position_above(whole_percent(position, size), size);
                ASSERT_GT(next, position);
                for (int64_t skipped = position + 1; skipped < next; ++skipped)
                    ASSERT_EQ(skipped * 100 / size, position * 100 / size);
                if (next <= size) ASSERT_GT(next * 100 / size, position * 100 / size);
                else ASSERT_EQ(next, size + 1);
            }
        }
    }
}

struct Huge {
    int64_t position;
    int64_t size;
    int64_t percent;     // of the position
    int64_t next_first;  // the first position above that percentage
};

void PrintTo(const Huge& c, std::ostream* out) { *out << "position " << c.position << " of " << c.size; }

class HugeInputs : public testing::TestWithParam<Huge> {};

// Worked out in exact arithmetic.
TEST_P(HugeInputs, AreExactWherePositionTimesHundredOutgrowsSixtyFourBits) {
    const Huge& c = GetParam();
    EXPECT_EQ(whole_percent(c.position, c.size), c.percent);
    EXPECT_EQ(first_position_above(c.percent, c.size), c.next_first);
}

INSTANTIATE_TEST_SUITE_P(Cases, HugeInputs, testing::Values(
    Huge{1, kLargest, 0, 92233720368547759},
    Huge{92233720368547758, kLargest, 0, 92233720368547759},
    Huge{92233720368547759, kLargest, 1, 184467440737095517},
    Huge{kLargest / 2, kLargest, 49, 4611686018427387904},
    Huge{kLargest - 1, kLargest, 99, kLargest},
    Huge{kLargest, kLargest, 100, kLargest},  // the last position: nothing lies past it
    Huge{kLargest - 99, kLargest - 99, 100, kLargest - 98},
    Huge{kLargest - 100, kLargest - 99, 99, kLargest - 99},
    Huge{92233720368547758, kLargest - 99, 1, 184467440737095515},
    Huge{92233720368547758 * 50, kLargest - 50, 50, 4703919738795935637}));

}  // namespace
