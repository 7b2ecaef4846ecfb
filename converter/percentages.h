#pragma once
// The progress line's whole percentages of a position in the input, exact for any size a
// file can have: a position times 100 outgrows 64 bits in inputs past 92 PB.
#include <algorithm>
#include <cstdint>

namespace converter {

// position * 100 / size, truncated; size is at least 1.
inline int64_t whole_percent(int64_t position, int64_t size) {
    return static_cast<int64_t>(static_cast<__int128>(position) * 100 / size);
}

// The first position whose whole percentage is above percent, and never past the one
// after the input's last (nor the largest position there is).
inline int64_t first_position_above(int64_t percent, int64_t size) {
    __int128 first = ((static_cast<__int128>(percent) + 1) * size + 99) / 100;
    return static_cast<int64_t>(std::min<__int128>({first, static_cast<__int128>(size) + 1, INT64_MAX}));
}

}  // namespace converter
