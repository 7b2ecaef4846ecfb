#include "platform/window/x11/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

constexpr int kLostDisplayStatus = 1;

// Made before any connection can fail: the handler only writes it.
std::string lost_line;
std::atomic<bool> ending{false};

// Xlib's own handler calls exit, and two threads that see the loss would run the
// exit handlers at once. The first thread here tells it once and ends the process;
// any other waits for the end.
int on_lost_display(Display*) {
    if (!ending.exchange(true)) {
        ssize_t written = write(STDERR_FILENO, lost_line.data(), lost_line.size());
        (void)written;
        _exit(kLostDisplayStatus);
    }
    for (;;) pause();
}

}  // namespace

void end_process_on_lost_display(const std::string& program_name) {
    lost_line = program_name + ": lost the connection to X display " + XDisplayName(nullptr) + "\n";
    XSetIOErrorHandler(on_lost_display);
}

}  // namespace platform
