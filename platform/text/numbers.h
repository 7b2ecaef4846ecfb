#pragma once
// Integer helpers with the rounding and truncation rules of the programs.
#include <cstdint>

namespace platform {

// Nearest integer, halves to even.
int64_t round_to_int64(double value);
// Quotient truncated toward zero; a zero divisor is the critical "Division by zero".
int64_t divide_int64(int64_t dividend, int64_t divisor);
// Remainder with the sign of the dividend; a zero divisor as above.
int64_t remainder_int64(int64_t dividend, int64_t divisor);

}  // namespace platform
