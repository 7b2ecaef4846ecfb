// What other threads hand over to the window thread (the settings of window.h) and what
// it tells them back: the state that window_state.h declares.
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/ground/errors.h"
#include "platform/ground/requests.h"
#include "platform/window/window.h"
#include "platform/window/window_box.h"
#include "platform/window/window_state.h"

namespace platform {

namespace {

std::atomic<uint64_t> window_id{0};
std::atomic<bool> created{false};
std::atomic<bool> closed{false};
std::thread::id window_thread;

std::mutex title_mutex;
std::string title;
bool title_stored = false;
bool title_changed = false;

std::span<const IconImage> icon;
std::atomic<bool> icon_asked{false};
std::atomic<bool> icon_waiting{false};

}  // namespace

void mark_window_created(uint64_t native_id) {
    window_id.store(native_id);
    created.store(true);
    wake_program();
}
void mark_window_closed() {
    closed.store(true);
    tell_box_askers_window_closed();
}
uint64_t window_native_id() { return window_id.load(); }
bool window_open() { return created.load() && !closed.load(); }
void mark_window_thread() { window_thread = std::this_thread::get_id(); }
bool on_window_thread() { return std::this_thread::get_id() == window_thread; }

void set_window_title(const ByteString& text) {
    if (error_pending()) return;
    std::lock_guard lock(title_mutex);
    title = text;  // a NUL inside the text ends the title, as in the window system
    title_stored = true;
    title_changed = true;
    wake_window();
}

std::string title_for_creation() {
    std::lock_guard lock(title_mutex);
    title_changed = false;
    return title_stored ? title : "Untitled";
}

std::optional<std::string> take_new_title() {
    std::lock_guard lock(title_mutex);
    if (!title_changed) return std::nullopt;
    title_changed = false;
    return title;
}

void set_window_icon() {
    if (error_pending()) return;
    wait_for_program([] { return created.load() && window_id.load() != 0; });
    // The icons are loaded once per process.
    if (!icon_asked.exchange(true)) {
        icon_waiting.store(true);
        wake_window();
    }
}

bool take_icon_request() { return icon_waiting.exchange(false); }

void use_icon_images(std::span<const IconImage> images) { icon = images; }
std::span<const IconImage> icon_images() { return icon; }

}  // namespace platform
