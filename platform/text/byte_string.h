#pragma once
// Byte strings: counted sequences of 8-bit values that may hold any byte, 0 included.
// Comparisons yield -1 for true and 0 for false, as the programs' logic expects.
#include <cstdint>
#include <string>

namespace platform {

using ByteString = std::string;

// Value 0..255 of the first byte; an empty string raises 5 and gives 0.
int32_t asc_first_byte(const ByteString& text);
// One-byte string of the code; a code outside 0..255 raises 5 and gives "".
ByteString chr_string(int32_t code);

int32_t string_equals(const ByteString& a, const ByteString& b);
// Byte order on unsigned values; a proper prefix sorts first.
int32_t string_less_than(const ByteString& a, const ByteString& b);
int32_t string_greater_than(const ByteString& a, const ByteString& b);

ByteString string_concat(const ByteString& a, const ByteString& b);
// Drops leading blanks (code 32 only).
ByteString ltrim_string(const ByteString& text);

// Decimal text led by a blank for values of 0 or more, by "-" otherwise.
ByteString int64_to_string(int64_t value);
// Shortest decimal text of a single, led by a blank when not negative.
ByteString single_to_string(float value);

}  // namespace platform
