/*
 * Integer rounding and division for the programs. nearbyint turns 2.5 into 2 and 3.5 into 4, and a
 * zero divisor is checked before dividing. Division truncates toward zero.
 */
#include "platform/text/numbers.h"

#include <cmath>

#include "platform/ground/box.h"

namespace platform {

int64_t round_to_int64(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even.
    return static_cast<int64_t>(std::nearbyint(value));
}

int64_t divide_int64(int64_t dividend, int64_t divisor) {
    if (divisor == 0) critical_error("Critical Error", "Division by zero");
    return dividend / divisor;
}

int64_t remainder_int64(int64_t dividend, int64_t divisor) {
    if (divisor == 0) critical_error("Critical Error", "Division by zero");
    return dividend % divisor;
}

}  // namespace platform
