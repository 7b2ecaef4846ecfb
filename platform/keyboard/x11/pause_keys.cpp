#include "platform/keyboard/x11/pause_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/keyboard/key_event.h"

namespace platform {

namespace {

Display* connection = nullptr;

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
    } else {
        return;
    }
    handle_key_event(key);
}

}  // namespace

void watch_pause_keys(uint64_t window) {
    connection = XOpenDisplay(nullptr);
    if (!connection) return;
    XkbSetDetectableAutoRepeat(connection, True, nullptr);
    XSelectInput(connection, window, KeyPressMask);
    XFlush(connection);
}

void poll_pause_keys(bool drop) {
    if (!connection) return;
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.type == KeyPress && !drop) take(event.xkey);
    }
}

}  // namespace platform
