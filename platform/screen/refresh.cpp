#include "platform/screen/refresh.h"

#include <atomic>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/ground/hooks.h"
#include "platform/ground/requests.h"
#include "platform/screen/render.h"
#include "platform/screen/screen.h"

namespace platform {

namespace {

enum RefreshMode : int { kAutomatic, kRequested, kManual };
enum RenderPause : int { kRunning, kPauseAsked, kPaused };

std::atomic<int> refresh_mode{kAutomatic};
std::atomic<int> render_pause{kRunning};
// Set on the loop thread's first turn: before it, nobody renders and nobody need wait.
std::atomic<bool> renderer_running{false};
std::atomic<bool> service_started{false};
unsigned turns = 0;

}  // namespace

void start_refresh_service() {
    if (!service_started.exchange(true)) add_loop_service(refresh_turn);
}

void refresh_turn() {
    if (refresh_mode.load() == kManual) return;
    renderer_running.store(true);
    int pause = render_pause.load();
    if (pause == kPauseAsked) render_pause.compare_exchange_strong(pause, kPaused);
    if (pause != kRunning) return;
    if (++turns % 2 != 0) return;
    bool handing_over = refresh_mode.load() == kRequested;
    render_display_frame();
    if (handing_over) refresh_mode.store(kManual);
}

void pause_rendering() {
    if (refresh_mode.load() == kManual) return;
    render_pause.store(kPauseAsked);
    // After the stop order the loop thread renders no more and would never answer.
    while (render_pause.load() != kPaused && renderer_running.load() && !stop_ordered()) std::this_thread::yield();
}

void resume_rendering() { render_pause.store(kRunning); }

void display_frame() {
    if (refresh_mode.load() == kManual) {
        render_display_frame();
        return;
    }
    start_refresh_service();
    int automatic = kAutomatic;
    refresh_mode.compare_exchange_strong(automatic, kRequested);
    // The stop order ends the loop thread's turns; the step hook then stops this thread.
    while (refresh_mode.load() != kManual && !stop_ordered()) sleep_milliseconds(1);
}

}  // namespace platform
