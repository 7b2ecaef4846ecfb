#pragma once
// The console of a console program: standard output, and the terminal behind it.
#include <cstdint>

#include "platform/text/byte_string.h"

namespace platform {

void console_show(int32_t on);
// Sent to the controlling terminal as a title sequence, never into standard output.
void set_console_title(const ByteString& title);
// The print destination handle of the console.
int32_t console_handle();

}  // namespace platform
