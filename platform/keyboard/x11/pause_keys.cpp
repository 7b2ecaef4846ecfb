#include "platform/keyboard/x11/pause_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "platform/ground/hooks.h"
#include "platform/keyboard/key_event.h"

namespace platform {

namespace {

// Read by the watcher thread and by the window thread before each key of its own.
std::mutex connection_mutex;
Display* connection = nullptr;
bool (*modal_box_open)() = nullptr;

// Num Lock's modifier bit on a standard X server.
constexpr unsigned kNumLockMask = Mod2Mask;

// Read here, in order with Pause and Num Lock: a Ctrl read by freeglut after the Num Lock
// it modifies would end the pause that Ctrl+Num Lock starts.
constexpr KeySym kModifiersAlone[] = {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L,
                                     XK_Alt_R,   XK_Meta_L,  XK_Meta_R,    XK_Super_L,   XK_Super_R,
                                     XK_Hyper_L, XK_Hyper_R, XK_Caps_Lock, XK_Scroll_Lock, XK_ISO_Level3_Shift};

bool is_modifier_alone(KeySym symbol) {
    return std::find(std::begin(kModifiersAlone), std::end(kModifiersAlone), symbol) != std::end(kModifiersAlone);
}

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
    } else if (is_modifier_alone(symbol)) {
        key.kind = KeyKind::modifier;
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
    int descriptor;
    {
        std::lock_guard lock(connection_mutex);
        connection = XOpenDisplay(nullptr);
        if (!connection) return;
        modal_box_open = box_open;
        XkbSetDetectableAutoRepeat(connection, True, nullptr);
        XSelectInput(connection, window, KeyPressMask);
        XFlush(connection);
        descriptor = ConnectionNumber(connection);
    }
    // Outside the lock: a thread that cannot start ends the process through a box.
    start_platform_thread([descriptor] { watch(descriptor); });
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
