#include "platform/keyboard/x11/pause_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <pthread.h>

#include <mutex>
#include <thread>

#include "platform/keyboard/key_event.h"

namespace platform {

namespace {

// Read by the watcher thread and by the window thread before each key of its own.
std::mutex connection_mutex;
Display* connection = nullptr;
bool (*modal_box_open)() = nullptr;

// Num Lock's modifier bit on a standard X server.
constexpr unsigned kNumLockMask = Mod2Mask;

void take(const XKeyEvent& event) {
    KeySym symbol = XLookupKeysym(const_cast<XKeyEvent*>(&event), 0);
    KeyStroke key;
    key.shift = event.state & ShiftMask;
    key.ctrl = event.state & ControlMask;
    key.alt = event.state & Mod1Mask;
    if (symbol == XK_Pause || symbol == XK_Break) {
        key.kind = KeyKind::pause;
        key.ctrl = key.ctrl || symbol == XK_Break;
    } else if (symbol == XK_Num_Lock) {
        key.kind = KeyKind::num_lock;
        key.lock_turns_on = !(event.state & kNumLockMask);
    } else if (symbol == XK_Caps_Lock || symbol == XK_Scroll_Lock) {
        key.kind = KeyKind::modifier;  // freeglut reports neither, yet they end a pause
    } else {
        return;
    }
    handle_key_event(key);
}

// Sleeps until the connection has something to read; ends with the connection.
void watch(int descriptor) {
    pthread_setname_np(pthread_self(), "pause-keys");
    for (;;) {
        pollfd readable{descriptor, POLLIN, 0};
        if (poll(&readable, 1, -1) < 0) continue;
        // A lost connection is found by Xlib here, and its handler ends the process.
        poll_pause_keys();
        if (readable.revents & (POLLERR | POLLHUP | POLLNVAL)) return;
    }
}

}  // namespace

void watch_pause_keys(uint64_t window, bool (*box_open)()) {
    std::lock_guard lock(connection_mutex);
    connection = XOpenDisplay(nullptr);
    if (!connection) return;
    modal_box_open = box_open;
    XkbSetDetectableAutoRepeat(connection, True, nullptr);
    XSelectInput(connection, window, KeyPressMask);
    XFlush(connection);
    std::thread(watch, ConnectionNumber(connection)).detach();
}

void poll_pause_keys() {
    std::lock_guard lock(connection_mutex);
    if (!connection) return;
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        // A modal box takes every key.
        if (event.type == KeyPress && !modal_box_open()) take(event.xkey);
    }
}

}  // namespace platform
