#include "platform/dialog/error_box.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {
const BoxChannel* channel = &terminal_box;
}  // namespace

void use_box_channel(const BoxChannel& chosen) { channel = &chosen; }

bool ask_error_box(const std::string& caption, const std::string& text) {
    return channel->ask_yes_no(caption, text);
}

void critical_error(const std::string& caption, const std::string& text) {
    channel->tell(caption, text);
    std::fflush(stdout);
    _exit(0);
}

}  // namespace platform
