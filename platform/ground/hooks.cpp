#include "platform/ground/hooks.h"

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

// Services are added at start-up or on first use, from any thread.
class ServiceList {
public:
    void add(Action service) {
        size_t slot = count_.fetch_add(1);
        if (slot >= entries_.size()) critical_error("Critical Error", "Too many platform services");
        entries_[slot].store(service);
    }
    void run_all() {
        for (size_t i = 0, n = std::min(count_.load(), entries_.size()); i < n; ++i)
            if (Action service = entries_[i].load()) service();
    }

private:
    std::array<std::atomic<Action>, 8> entries_{};
    std::atomic<size_t> count_{0};
};
ServiceList loop_services;
ServiceList stop_services;

}  // namespace

void set_before_show(void (*hook)(bool)) { before_show_hook.store(hook); }
void before_show(bool box_waits) {
    if (auto hook = before_show_hook.load()) hook(box_waits);
}

void set_final_flush(bool (*hook)()) { final_flush_hook.store(hook); }
bool final_flush() {
    auto hook = final_flush_hook.load();
    return !hook || hook();
}

void set_timed_hold(void (*hook)(double)) { timed_hold_hook.store(hook); }
void timed_hold(double seconds) {
    if (auto hook = timed_hold_hook.load()) return hook(seconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void add_loop_service(Action service) { loop_services.add(service); }
void add_stop_service(Action service) { stop_services.add(service); }
void run_loop_services() { loop_services.run_all(); }
void run_stop_services() { stop_services.run_all(); }

}  // namespace platform
