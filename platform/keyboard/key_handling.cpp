#include <atomic>

#include "platform/ground/requests.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_event.h"
#include "platform/keyboard/key_table.h"

namespace platform {

namespace {
std::atomic<bool (*)()> alt_enter_switch{nullptr};

bool switch_on_alt_enter() {
    auto switch_view = alt_enter_switch.load();
    return switch_view && switch_view();
}
}  // namespace

void on_alt_enter(bool (*switch_view)()) { alt_enter_switch.store(switch_view); }

void handle_key_event(const KeyStroke& key) {
    if (key.kind == KeyKind::pause && key.ctrl) {  // Ctrl+Break
        set_stop_request();
        return;
    }
    if (key.kind == KeyKind::extended && key.code == kExtendedF4 && key.alt) {
        set_stop_request();
        return;
    }
    if (key.kind == KeyKind::pause || (key.kind == KeyKind::num_lock && key.ctrl && key.lock_turns_on)) {
        set_pause_request(true);
        return;
    }
    // Any other key resumes, a modifier or a lock key alone among them; it is used up.
    if (pause_requested()) {
        set_pause_request(false);
        return;
    }
    // Modifiers and lock keys on their own buffer nothing.
    if (key.kind == KeyKind::modifier || key.kind == KeyKind::num_lock) return;
    if (key.kind == KeyKind::character && key.code == '\r' && key.alt && switch_on_alt_enter()) return;
    KeyEntry entry = look_up_key(key);
    if (entry.buffered) buffer_key(entry.code, entry.scan);
}

}  // namespace platform
