#pragma once
// The key buffer the window fills: one key per call, "" when none waits.
#include "platform/text/byte_string.h"

namespace platform {

// One character for a character key (Esc is 27), code 0 and the key's code for an
// extended key.
ByteString read_key_string();

}  // namespace platform
