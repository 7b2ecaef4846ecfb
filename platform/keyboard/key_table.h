#pragma once
// The platform's key table: what a key with its modifiers puts in the key buffer.
#include <cstdint>

#include "platform/keyboard/key_event.h"

namespace platform {

struct KeyEntry {
    bool buffered = false;
    uint8_t code = 0;  // 0 for an extended entry
    uint8_t scan = 0;  // the scan code, or the extended code
};

KeyEntry look_up_key(const KeyStroke& key);

}  // namespace platform
