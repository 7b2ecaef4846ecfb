/*
 * Decides which thread makes the display frames. Through refresh_turn, the platform loop thread
 * makes one every 32 ms until display_frame sets the mode to requested. The loop then makes one
 * more frame, sets manual and wakes the program, and from then on each display_frame draws on the
 * program thread. render_mutex and rendering_held let a change of screen or font hold the loop's
 * frame making.
 */
#include "platform/screen/refresh.h"

#include <atomic>
#include <limits>
#include <mutex>

#include "platform/clock/clock.h"
#include "platform/ground/hooks.h"
#include "platform/ground/requests.h"
#include "platform/screen/render.h"
#include "platform/screen/screen.h"

namespace platform {

namespace {

enum RefreshMode : int { kAutomatic, kRequested, kManual };

constexpr double kFramePeriodMs = 32;

std::atomic<int> refresh_mode{kAutomatic};
std::atomic<bool> service_started{false};
// Held by the loop thread while it makes a frame.
std::mutex render_mutex;
std::atomic<bool> rendering_held{false};
// Loop thread only.
double last_frame_ms = -std::numeric_limits<double>::infinity();

}  // namespace

void start_refresh_service() {
    if (!service_started.exchange(true)) add_loop_service(refresh_turn);
}

double refresh_turn() {
    if (refresh_mode.load() == kManual) return kNoTurnWanted;
    const double now = milliseconds();
    // Too early gives the time left: 10 ms after the last frame, 22 ms.
    if (now < last_frame_ms + kFramePeriodMs) return last_frame_ms + kFramePeriodMs - now;
    {
        std::lock_guard lock(render_mutex);
        // Held by a screen change: the next try is a period later.
        if (rendering_held.load()) return kFramePeriodMs;
        bool handing_over = refresh_mode.load() == kRequested;
        render_display_frame();
        last_frame_ms = now;
        if (!handing_over) return kFramePeriodMs;
        // Manual is set only after the requested frame is made, so the program's wait ends with
        // that frame made.
        refresh_mode.store(kManual);
    }
    wake_program();
    return kNoTurnWanted;
}

void pause_rendering() {
    if (refresh_mode.load() == kManual) return;
    rendering_held.store(true);
    // A frame under way is finished first.
    std::lock_guard lock(render_mutex);
}

void resume_rendering() { rendering_held.store(false); }

void reset_refresh() {
    std::lock_guard lock(render_mutex);
    refresh_mode.store(kAutomatic);
    rendering_held.store(false);
    last_frame_ms = -std::numeric_limits<double>::infinity();
}

void display_frame() {
    if (refresh_mode.load() == kManual) {
        render_display_frame();
        return;
    }
    start_refresh_service();
    int automatic = kAutomatic;
    // Only automatic becomes requested; a second call while requested leaves it so.
    refresh_mode.compare_exchange_strong(automatic, kRequested);
    wake_platform_loop();
    // The stop order ends the loop thread's turns; the step hook then stops this thread.
    wait_for_program([] { return refresh_mode.load() == kManual; });
}

}  // namespace platform
