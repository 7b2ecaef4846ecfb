#pragma once
// One key press as the window reports it, and what the platform makes of it.
#include <cstdint>

namespace platform {

enum class KeyKind : uint8_t {
    character,  // code: the character, Shift and Ctrl already applied
    extended,   // code: the PC extended code (F1 = 59, Home = 71, ...)
    pause,      // Pause; with Ctrl it is Break
    num_lock,
    modifier,   // Shift, Ctrl, Alt, Super or a lock key on its own
};

struct KeyStroke {
    KeyKind kind = KeyKind::character;
    uint8_t code = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool lock_turns_on = false;  // Num Lock: this press switches it on
};

// PC extended codes the platform itself acts on or the window reports.
constexpr uint8_t kExtendedF1 = 59;   // F1..F10 are 59..68
constexpr uint8_t kExtendedF4 = 62;
constexpr uint8_t kExtendedF11 = 133;
constexpr uint8_t kExtendedF12 = 134;
constexpr uint8_t kExtendedHome = 71;
constexpr uint8_t kExtendedUp = 72;
constexpr uint8_t kExtendedPageUp = 73;
constexpr uint8_t kExtendedLeft = 75;
constexpr uint8_t kExtendedCentre = 76;
constexpr uint8_t kExtendedRight = 77;
constexpr uint8_t kExtendedEnd = 79;
constexpr uint8_t kExtendedDown = 80;
constexpr uint8_t kExtendedPageDown = 81;
constexpr uint8_t kExtendedInsert = 82;
constexpr uint8_t kExtendedDelete = 83;

// Window thread: turns the key into a request, the Alt+Enter switch, or one entry
// of the key buffer.
void handle_key_event(const KeyStroke& key);
// The window's full-screen switch for Alt+Enter: true when it switched, false when
// Alt+Enter is to be an ordinary key. Without one it always is.
void on_alt_enter(bool (*switch_view)());

}  // namespace platform
