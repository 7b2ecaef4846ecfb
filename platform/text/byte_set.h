#pragma once
// A set of byte values, looked up in one step.
#include <array>
#include <cstdint>
#include <initializer_list>

namespace platform {

class ByteSet {
public:
    constexpr ByteSet() = default;
    constexpr void add(uint8_t value) {
        members_[value] = true;
        if (value < 0x80) only_high_ = false;
    }
    constexpr bool contains(uint8_t value) const { return members_[value]; }
    // True when no member is below 0x80, so a run of ASCII bytes holds none.
    constexpr bool only_high() const { return only_high_; }

private:
    std::array<bool, 256> members_{};
    bool only_high_ = true;
};

}  // namespace platform
