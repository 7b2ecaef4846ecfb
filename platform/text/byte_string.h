#pragma once
// Byte strings: counted sequences of 8-bit values that may hold any byte, 0 included.
// Comparisons yield -1 for true and 0 for false, as the programs' logic expects.
#include <cstdint>
#include <string>

namespace platform {

using ByteString = std::string;

// A byte string of fixed length 1. A string stored in it leaves its first byte, or a
// blank when it is empty: a fixed-length string is filled up with blanks.
class OneByteString {
public:
    explicit OneByteString(char byte) : byte_(byte) {}
    OneByteString& operator=(const ByteString& text) {
        byte_ = text.empty() ? ' ' : text[0];
        return *this;
    }
    char* data() { return &byte_; }
    char byte() const { return byte_; }

private:
    char byte_;
};

// What asc_first_byte and chr_string do with what they refuse: raise 5.
int32_t asc_of_empty_string();
ByteString chr_of_bad_code();

// Value 0..255 of the first byte; an empty string raises 5 and gives 0.
inline int32_t asc_first_byte(const ByteString& text) {
    if (text.empty()) return asc_of_empty_string();
    return static_cast<unsigned char>(text[0]);
}
inline int32_t asc_first_byte(const OneByteString& text) { return static_cast<unsigned char>(text.byte()); }
// One-byte string of the code; a code outside 0..255 raises 5 and gives "".
inline ByteString chr_string(int32_t code) {
    if (code < 0 || code > 255) return chr_of_bad_code();
    return ByteString(1, static_cast<char>(code));
}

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
