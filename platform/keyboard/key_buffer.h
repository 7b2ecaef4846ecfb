#pragma once
// The writing side of the key buffer: the window thread is its one writer.
#include <cstdint>

namespace platform {

// Stores one entry (character code, scan code); false when the buffer is full and
// the key is dropped.
bool buffer_key(uint8_t code, uint8_t scan);

}  // namespace platform
