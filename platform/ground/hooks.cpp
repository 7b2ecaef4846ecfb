/*
 * Holds the hooks and service lists that higher layers register, each in an atomic so that any
 * thread may set or call them. An unset hook falls back to a default: nothing for before_show,
 * true for final_flush, a plain sleep for timed_hold, and a detached std::thread for
 * start_platform_thread. Loop and stop services go into fixed lists of eight entries.
 */
#include "platform/ground/hooks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ground/box.h"

namespace platform {

namespace {

std::atomic<void (*)(bool)> before_show_hook{nullptr};
std::atomic<bool (*)()> final_flush_hook{nullptr};
std::atomic<void (*)(double)> timed_hold_hook{nullptr};
std::atomic<Action> loop_waker{nullptr};
std::atomic<ThreadStarter> thread_starter{nullptr};

// Services are added at start-up or on first use, from any thread.
template <typename Service>
class ServiceList {
public:
    void add(Service service) {
        // fetch_add gives each caller its own slot even when threads add at the same moment. The
        // ninth add ends the process with a critical error.
        size_t slot = count_.fetch_add(1);
        if (slot >= entries_.size()) critical_error("Critical Error", "Too many platform services");
        entries_[slot].store(service);
    }
    bool empty() const { return count_.load() == 0; }
    template <typename Run>
    void for_each(Run run) {
        // A slot may be counted before its service is stored, so a null slot is skipped. The min
        // keeps the index inside the array after an overflowing add.
        for (size_t i = 0, n = std::min(count_.load(), entries_.size()); i < n; ++i)
            if (Service service = entries_[i].load()) run(service);
    }

private:
    std::array<std::atomic<Service>, 8> entries_{};
    std::atomic<size_t> count_{0};
};
ServiceList<LoopService> loop_services;
ServiceList<Action> stop_services;

}  // namespace

void set_before_show(void (*hook)(bool)) { before_show_hook.store(hook); }
void before_show(bool box_waits) {
    if (auto hook = before_show_hook.load()) hook(box_waits);
}

void set_final_flush(bool (*hook)()) { final_flush_hook.store(hook); }
bool final_flush() {
    auto hook = final_flush_hook.load();
    // With no hook set, the flush counts as done and the result is true.
    return !hook || hook();
}

void set_timed_hold(void (*hook)(double)) { timed_hold_hook.store(hook); }
void timed_hold(double seconds) {
    if (auto hook = timed_hold_hook.load()) return hook(seconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void set_thread_starter(ThreadStarter starter) { thread_starter.store(starter); }
void start_platform_thread(std::function<void()> body) {
    if (ThreadStarter starter = thread_starter.load()) return starter(std::move(body));
    std::thread(std::move(body)).detach();
}

void add_loop_service(LoopService service) {
    loop_services.add(service);
    wake_platform_loop();
}
double run_loop_services() {
    double next = kNoTurnWanted;
    // Services returning 40 and kNoTurnWanted give 40. With no services the result stays
    // kNoTurnWanted.
    loop_services.for_each([&](LoopService service) { next = std::min(next, service()); });
    return next;
}
void set_loop_waker(Action wake) { loop_waker.store(wake); }
void wake_platform_loop() {
    if (Action wake = loop_waker.load()) wake();
}

void add_stop_service(Action service) { stop_services.add(service); }
bool has_stop_services() { return !stop_services.empty(); }
void run_stop_services() {
    stop_services.for_each([](Action service) { service(); });
}

}  // namespace platform
