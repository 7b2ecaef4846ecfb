/*
 * Holds the out-of-line parts of the byte-string helpers. These are the error paths taken by
 * asc_first_byte and chr_string, the comparisons that turn a three-way byte order into -1 or 0,
 * and number-to-text conversion that puts a blank before values that are not negative.
 */
#include "platform/text/byte_string.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ground/errors.h"

namespace platform {

int32_t asc_of_empty_string() {
    raise_error(kIllegalFunctionCall);
    return 0;
}

ByteString chr_of_bad_code() {
    raise_error(kIllegalFunctionCall);
    return {};
}

namespace {
int compare_bytes(const ByteString& a, const ByteString& b) {
    size_t common = a.size() < b.size() ? a.size() : b.size();
    // Equal common bytes fall through to the length test, so "AB" sorts before "ABC"; with an
    // empty string no bytes are compared.
    int order = common ? std::memcmp(a.data(), b.data(), common) : 0;  // memcmp is unsigned
    if (order != 0) return order;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
int32_t truth(bool value) { return value ? -1 : 0; }
}  // namespace

int32_t string_equals(const ByteString& a, const ByteString& b) { return truth(a == b); }
int32_t string_less_than(const ByteString& a, const ByteString& b) { return truth(compare_bytes(a, b) < 0); }
int32_t string_greater_than(const ByteString& a, const ByteString& b) { return truth(compare_bytes(a, b) > 0); }

ByteString string_concat(const ByteString& a, const ByteString& b) { return a + b; }

ByteString ltrim_string(const ByteString& text) {
    size_t first = text.find_first_not_of(' ');
    // An empty string or one of blanks only gives an empty string.
    return first == ByteString::npos ? ByteString() : text.substr(first);
}

ByteString int64_to_string(int64_t value) {
    char digits[24];
    // 5 gives " 5", -5 gives "-5"; 24 bytes hold the longest 64-bit value with its leader and
    // terminator.
    std::snprintf(digits, sizeof digits, value < 0 ? "%lld" : " %lld", static_cast<long long>(value));
    return digits;
}

ByteString single_to_string(float value) {
    char text[32];
    // Whole values strictly between -10,000,000 and 10,000,000 print as integers, 3.0f as "3";
    // fractions and larger values take the loop.
    if (value == static_cast<float>(static_cast<int64_t>(value)) && value > -1e7f && value < 1e7f) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        // Shortest text that reads back as the same single.
        for (int precision = 1; precision <= 9; ++precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
            // 0.1f reads back at precision 1, giving "0.1"; nine significant digits suffice for
            // any finite single.
            if (std::strtof(text, nullptr) == value) break;
        }
    }
    // -0.5 keeps "-" as its leader; 2.5 becomes " 2.5".
    return value < 0 ? ByteString(text) : " " + ByteString(text);
}

}  // namespace platform
