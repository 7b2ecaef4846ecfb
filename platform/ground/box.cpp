/*
 * Ends the process after a critical error. Pending output is flushed first, then the message goes
 * to the registered box channel, or to stderr if there is none.
 */
#include "platform/ground/box.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/ground/hooks.h"

namespace platform {

namespace {
std::atomic<const BoxChannel*> channel{nullptr};
}  // namespace

// Only the address is kept, so the chosen channel must outlive every later use.
void use_box_channel(const BoxChannel& chosen) { channel.store(&chosen); }
const BoxChannel* box_channel() { return channel.load(); }

void critical_error(const std::string& caption, const std::string& text) {
    final_flush();
    if (const BoxChannel* shown = channel.load())
        shown->tell(caption, text);
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stdout);
    // _exit skips exit handlers, which is why stdout is flushed by hand just before.
    _exit(1);
}

}  // namespace platform
