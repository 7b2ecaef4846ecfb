/*
 * Tracks which view the window shows, and on each switch steps through the full-screen views that
 * the allow_fullscreen settings admit. The program thread stores the variant and smoothing rule in
 * atomics; the rest is window-thread state. A switch that changes only smoothing takes effect at
 * once. One between window, stretched and square stays pending until pending_view_carried_out
 * reports it done, and take_view_change reports once that a switch happened.
 */
#include "platform/window/window_view.h"

#include <atomic>
#include <cstdint>

#include "platform/screen/frames.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// Written by the program thread, read by the key handler.
std::atomic<int32_t> permitted_variant{0};
std::atomic<int32_t> smoothing_rule{0};

// Window thread only.
View view = View::window;
std::optional<View> pending;
bool smoothing = false;
bool changed = false;

// The cycle treats View values as positions wrapping modulo this count.
constexpr int kViews = 5;

bool admits_full_screen() {
    int32_t variant = permitted_variant.load();
    return variant != 3 && variant != 5;
}

bool smoothed(View candidate) { return candidate == View::stretched_smoothed || candidate == View::square_smoothed; }
bool stretched(View candidate) { return candidate == View::stretched || candidate == View::stretched_smoothed; }

bool admits(View candidate) {
    if (candidate == View::window) return true;
    int32_t variant = permitted_variant.load();
    int32_t rule = smoothing_rule.load();
    if (variant == 3 || variant == 5) return false;
    // Variant 1 admits only stretched views and 2 only square ones; rule 1 admits only smoothed
    // views, rules 2 and 4 only unsmoothed; other values add no limit.
    if (variant == 1 && !stretched(candidate)) return false;
    if (variant == 2 && stretched(candidate)) return false;
    if (rule == 1 && !smoothed(candidate)) return false;
    if ((rule == 2 || rule == 4) && smoothed(candidate)) return false;
    return true;
}

// Window, stretched or square: views of one variant differ only in smoothing.
int variant_of(View candidate) {
    if (candidate == View::window) return 0;
    return stretched(candidate) ? 1 : 2;
}

}  // namespace

void allow_fullscreen(int32_t variant, int32_t smoothing_wanted) {
    permitted_variant.store(variant);
    smoothing_rule.store(smoothing_wanted);
}

bool switch_full_screen_view() {
    if (!admits_full_screen()) return false;
    // Steps on from a waiting pending view, so repeated switches before the window catches up keep
    // advancing.
    int from = static_cast<int>(pending.value_or(view));
    View chosen = View::window;
    // The window is always admitted, so the search stops at the first admitted view after from,
    // reaching the window at the latest.
    for (int step = 1; step <= kViews; ++step) {
        View candidate = static_cast<View>((from + step) % kViews);
        if (admits(candidate)) {
            chosen = candidate;
            break;
        }
    }
    smoothing = smoothed(chosen);
    // Compared with the shown view, not the pending one: coming back to the shown variant cancels
    // a pending change.
    if (variant_of(chosen) != variant_of(view)) {
        pending = chosen;
    } else {  // the same variant: only the smoothing changes, at once
        view = chosen;
        pending.reset();
    }
    changed = true;
    mark_screen_changed();
    return true;
}

View current_view() { return view; }
std::optional<View> pending_view() { return pending; }

// With nothing pending it only clears.
void pending_view_carried_out() {
    if (pending) view = *pending;
    pending.reset();
}

bool smoothing_on() { return smoothing; }
bool is_full_screen(View candidate) { return candidate != View::window; }

bool take_view_change() {
    bool was = changed;
    changed = false;
    return was;
}

}  // namespace platform
