#include "platform/dialog/error_box.h"

#include <unistd.h>

#include <cstdio>

#include "platform/files/files.h"

namespace platform {

namespace {
const BoxChannel* channel = &terminal_box;
}  // namespace

void use_box_channel(const BoxChannel& chosen) { channel = &chosen; }

bool ask_error_box(const std::string& caption, const std::string& text) {
    // Bytes held back are told first: their boxes belong to earlier steps.
    file_settle_before_box();
    return channel->ask_yes_no(caption, text);
}

void critical_error(const std::string& caption, const std::string& text) {
    if (file_take_for_exit()) file_flush_taken();
    channel->tell(caption, text);
    std::fflush(stdout);
    _exit(0);
}

}  // namespace platform
