/*
 * Tests for the byte-string helpers: ordering by unsigned bytes, the first-byte and one-byte
 * conversions with their illegal-function-call errors, concatenation, left trimming and the
 * number-to-text forms. Strings are built with explicit lengths wherever a zero byte has to count
 * as content. Tests that check the pending error use the CleanErrors fixture, and the rest are
 * plain parameterised tests.
 */
#include "platform/text/byte_string.h"

#include <cstdint>
#include <limits>

#include "core_test_support.h"

namespace {

using namespace platform;
using core_test::CleanErrors;

// Takes an explicit length so that embedded zero bytes stay in the string.
ByteString bytes(const char* text, size_t length) { return ByteString(text, length); }

// The comparisons answer in BASIC truth values, -1 for true and 0 for false, so each case lists
// all three expected answers.
struct OrderCase {
    ByteString a, b;
    int32_t equals, less, greater;
};
// Names a failing case by its two strings.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.a) << " against " << ::testing::PrintToString(c.b); }

class StringOrder : public ::testing::TestWithParam<OrderCase> {};

// All three comparisons are checked on every pair, since each is its own function and could
// disagree with the others.
TEST_P(StringOrder, ComparesUnsignedBytesWithPrefixFirst) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(string_equals(c.a, c.b), c.equals);
    EXPECT_EQ(string_less_than(c.a, c.b), c.less);
    EXPECT_EQ(string_greater_than(c.a, c.b), c.greater);
}

// Time strings of fixed width sort in clock order: "09:59:59" is below "10:00:00" because '0' is
// below '1' in the first byte. The byte "\x80" ranks above "\x7f" only because bytes compare
// unsigned.
INSTANTIATE_TEST_SUITE_P(Cases, StringOrder, ::testing::Values(
    OrderCase{"", "", -1, 0, 0},
    OrderCase{"abc", "abc", -1, 0, 0},
    OrderCase{"a", "b", 0, -1, 0},
    OrderCase{"Z", "a", 0, -1, 0},
    OrderCase{"a", "ab", 0, -1, 0},       // a proper prefix sorts first
    OrderCase{"ab", "a", 0, 0, -1},
    OrderCase{"", "\x01", 0, -1, 0},
    OrderCase{"\x80", "\x7f", 0, 0, -1},  // bytes are unsigned
    OrderCase{"\xff", "a", 0, 0, -1},
    OrderCase{bytes("a\0b", 3), bytes("a\0c", 3), 0, -1, 0},
    OrderCase{bytes("a\0", 2), "a", 0, 0, -1},  // a zero byte is content, not an end
    OrderCase{"09:59:59", "10:00:00", 0, -1, 0},
    OrderCase{"23:59:59", "16:00:00", 0, 0, -1}));

struct AscCase {
    ByteString text;
    int32_t value;
};
void PrintTo(const AscCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

// CleanErrors supplies the error state, and the parameter supplies each string and its expected
// code.
class AscFirstByte : public CleanErrors, public ::testing::WithParamInterface<AscCase> {};

TEST_P(AscFirstByte, GivesTheFirstByteAsUnsigned) {
    EXPECT_EQ(asc_first_byte(GetParam().text), GetParam().value);
    // A non-empty string must not raise any error.
    EXPECT_FALSE(error_pending());
}

INSTANTIATE_TEST_SUITE_P(Cases, AscFirstByte, ::testing::Values(
    AscCase{"A", 65}, AscCase{bytes("\0", 1), 0}, AscCase{"\x80xyz", 128}, AscCase{"\xff", 255}));

// On an empty string the function gives 0, leaves the illegal-function-call error pending and sets
// event_flag along with it.
TEST_F(CleanErrors, AscOfEmptyStringRaisesIllegalFunctionCall) {
    EXPECT_EQ(asc_first_byte(""), 0);
    EXPECT_EQ(pending_error(), kIllegalFunctionCall);
    EXPECT_TRUE(event_flag.load());
}

class ChrString : public CleanErrors, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ChrString, MakesOneByteForCodesInRange) {
    ByteString made = chr_string(GetParam());
    ASSERT_EQ(made.size(), 1u);
    // The cast makes codes 128 to 255 compare as codes rather than as negative chars.
    EXPECT_EQ(static_cast<unsigned char>(made[0]), GetParam());
    EXPECT_FALSE(error_pending());
}

INSTANTIATE_TEST_SUITE_P(Codes, ChrString, ::testing::Values(0, 27, 32, 127, 128, 255));

class ChrStringOutOfRange : public CleanErrors, public ::testing::WithParamInterface<int32_t> {};

// Any code outside 0 to 255, including the most negative int32_t, gives an empty string and the
// pending error.
TEST_P(ChrStringOutOfRange, RaisesIllegalFunctionCallAndGivesEmpty) {
    EXPECT_EQ(chr_string(GetParam()), "");
    EXPECT_EQ(pending_error(), kIllegalFunctionCall);
}

INSTANTIATE_TEST_SUITE_P(Codes, ChrStringOutOfRange,
                         ::testing::Values(-1, 256, std::numeric_limits<int32_t>::min(), 100000));

// The string assigned to a one-byte variable, and the byte the variable should then hold.
struct StoreCase {
    ByteString stored;
    char kept;
};
void PrintTo(const StoreCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.stored); }

class OneByteStore : public CleanErrors, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(OneByteStore, KeepsTheFirstByteOrABlankForAnEmptyString) {
    // The variable starts as a zero byte, so a blank after assigning an empty string shows that
    // the assignment wrote it.
    OneByteString variable('\0');
    variable = GetParam().stored;
    EXPECT_EQ(variable.byte(), GetParam().kept);
    // asc_first_byte reads the variable the same way, with the byte taken unsigned.
    EXPECT_EQ(asc_first_byte(variable), static_cast<unsigned char>(GetParam().kept));
    EXPECT_FALSE(error_pending());
}

INSTANTIATE_TEST_SUITE_P(Cases, OneByteStore, ::testing::Values(
    StoreCase{"A", 'A'}, StoreCase{"", ' '}, StoreCase{"xyz", 'x'}, StoreCase{bytes("\0", 1), '\0'},
    StoreCase{"\xff", '\xff'}, StoreCase{chr_string(32), ' '}));

// Zero bytes and 0xFF on either side survive the join.
TEST(StringConcat, KeepsEveryByteOfBoth) {
    EXPECT_EQ(string_concat(bytes("a\0", 2), bytes("\0\xff", 2)), bytes("a\0\0\xff", 4));
    EXPECT_EQ(string_concat("", ""), "");
    EXPECT_EQ(string_concat(" 5", " "), " 5 ");
}

struct TrimCase {
    ByteString text, trimmed;
};
void PrintTo(const TrimCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class LtrimString : public ::testing::TestWithParam<TrimCase> {};

// Only leading code-32 blanks are removed: tabs, zero bytes and trailing blanks stay.
TEST_P(LtrimString, DropsLeadingBlanksOnly) { EXPECT_EQ(ltrim_string(GetParam().text), GetParam().trimmed); }

INSTANTIATE_TEST_SUITE_P(Cases, LtrimString, ::testing::Values(
    TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{" 42", "42"}, TrimCase{"  x y ", "x y "},
    TrimCase{"\t x", "\t x"},  // only code 32 is a blank
    TrimCase{bytes("\0 x", 3), bytes("\0 x", 3)}));

struct NumberTextCase {
    int64_t value;
    ByteString text;
};
void PrintTo(const NumberTextCase& c, std::ostream* out) { *out << c.value; }

class Int64ToString : public ::testing::TestWithParam<NumberTextCase> {};

// Non-negative numbers get a leading blank where a sign would go, and the minimum int64_t prints
// in full.
TEST_P(Int64ToString, LeadsWithBlankOrMinus) { EXPECT_EQ(int64_to_string(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, Int64ToString, ::testing::Values(
    NumberTextCase{0, " 0"}, NumberTextCase{7, " 7"}, NumberTextCase{100, " 100"},
    NumberTextCase{1234, " 1234"}, NumberTextCase{-1, "-1"},
    NumberTextCase{4294967296LL, " 4294967296"},  // past 32 bits
    NumberTextCase{std::numeric_limits<int64_t>::max(), " 9223372036854775807"},
    NumberTextCase{std::numeric_limits<int64_t>::min(), "-9223372036854775808"}));

struct SingleTextCase {
    float value;
    ByteString text;
};
void PrintTo(const SingleTextCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.value); }

class SingleToString : public ::testing::TestWithParam<SingleTextCase> {};

// Whole values print like integers, with the same leading blank or minus.
TEST_P(SingleToString, WholeNumbersHaveNoPointOrExponent) {
    EXPECT_EQ(single_to_string(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleToString, ::testing::Values(
    SingleTextCase{0, " 0"}, SingleTextCase{1, " 1"}, SingleTextCase{10, " 10"},
    SingleTextCase{99, " 99"}, SingleTextCase{-3, "-3"}));

}  // namespace
