#pragma once
// The alarm clock's icon: an alarm clock in eight sizes, drawn at build time.
#include <array>

#include "platform/window/window.h"

namespace alarm_clock {

extern const std::array<platform::IconImage, 8> alarm_icon_images;  // 512, 256, 128, 64, 48, 32, 24, 16

}  // namespace alarm_clock
