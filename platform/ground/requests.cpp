/*
 * Holds the requests between threads as atomic flags and blocks the program thread on one
 * condition variable under wake_mutex. Flags that the program thread or the stop sequence wait on
 * are stored under that mutex by store_and_wake and then notified. Stop and exit requests only
 * wake the platform loop. The program thread ends by marking itself parked, which
 * wait_for_program_park observes.
 */
#include "platform/ground/requests.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "platform/ground/errors.h"
#include "platform/ground/hooks.h"

namespace platform {

std::atomic<bool> event_flag{false};

namespace {
std::atomic<bool> stop_request{false};
std::atomic<bool> exit_request{false};
std::atomic<bool> pause_request{false};
std::atomic<bool> stop_order{false};
std::atomic<bool> parked{false};

// Every change a waiting thread may wait for is made visible under the lock before the
// waiters are told, so none is missed.
std::mutex wake_mutex;
std::condition_variable wake_up;

void store_and_wake(std::atomic<bool>& flag, bool value) {
    {
        std::lock_guard lock(wake_mutex);
        flag.store(value);
    }
    wake_up.notify_all();
}
}  // namespace

void flag_event() { store_and_wake(event_flag, true); }

void set_stop_request() {
    stop_request.store(true);
    wake_platform_loop();
}
bool stop_requested() { return stop_request.load(); }

void set_exit_request() {
    exit_request.store(true);
    wake_platform_loop();
}
bool exit_requested() { return exit_request.load(); }

void set_pause_request(bool on) {
    store_and_wake(pause_request, on);
    if (on) flag_event();
}
bool pause_requested() { return pause_request.load(); }

void order_stop() {
    store_and_wake(stop_order, true);
    flag_event();
}
bool stop_ordered() { return stop_order.load(); }

void park_program_thread() {
    store_and_wake(parked, true);
    // pause() returns after each handled signal, so the loop keeps the thread parked until the
    // process ends.
    for (;;) pause();
}

bool wait_for_program_park(std::chrono::milliseconds timeout) {
    std::unique_lock lock(wake_mutex);
    // wait_for returns the predicate's last value, so a timeout before the park gives false.
    return wake_up.wait_for(lock, timeout, [] { return parked.load(); });
}

void stop_program() {
    set_stop_request();
    park_program_thread();
}

void stop_after_no(int32_t number) {
    raise_error(number);
    stop_program();
}

bool wait_for_event(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(wake_mutex);
    // A deadline already passed returns at once with the current state of event_flag.
    return wake_up.wait_until(lock, deadline, [] { return event_flag.load(); });
}

void wait_out_pause() {
    std::unique_lock lock(wake_mutex);
    wake_up.wait(lock, [] { return !pause_request.load() || stop_order.load(); });
}

void wait_for_program(const std::function<bool()>& ready) {
    std::unique_lock lock(wake_mutex);
    wake_up.wait(lock, [&] { return ready() || stop_order.load(); });
}

void wake_program() {
    { std::lock_guard lock(wake_mutex); }
    wake_up.notify_all();
}

}  // namespace platform
