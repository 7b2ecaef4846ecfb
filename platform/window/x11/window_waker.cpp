#include "platform/window/x11/window_waker.h"

#include <X11/Xlib.h>

#include <atomic>
#include <mutex>

#include "platform/window/window_state.h"

namespace platform {

namespace {
// A connection of its own: freeglut's belongs to the window thread. Any thread may
// wake, one at a time.
std::mutex waker_mutex;
Display* connection = nullptr;
std::atomic<uint64_t> woken_window{0};
}  // namespace

void start_window_waker(uint64_t window) {
    std::lock_guard lock(waker_mutex);
    connection = XOpenDisplay(nullptr);
    woken_window.store(window);
}

void wake_window() {
    if (woken_window.load() == 0) return;  // the window thread looks once it has made the window
    std::lock_guard lock(waker_mutex);
    if (!connection) return;
    // An exposure of one pixel, sent as an event (the window has no background for the
    // server to expose): freeglut then calls the display callback, which takes what was
    // handed over.
    XEvent exposure{};
    exposure.xexpose.type = Expose;
    exposure.xexpose.window = woken_window.load();
    exposure.xexpose.width = 1;
    exposure.xexpose.height = 1;
    XSendEvent(connection, woken_window.load(), False, ExposureMask, &exposure);
    XFlush(connection);
}

}  // namespace platform
