#include "platform/ground/requests.h"

#include <unistd.h>

#include "platform/ground/errors.h"

namespace platform {

std::atomic<bool> event_flag{false};

namespace {
std::atomic<bool> stop_request{false};
std::atomic<bool> exit_request{false};
std::atomic<bool> pause_request{false};
std::atomic<bool> stop_order{false};
std::atomic<bool> parked{false};
std::atomic<void (*)()> request_waker{nullptr};

void wake_server() {
    if (auto wake = request_waker.load()) wake();
}
}  // namespace

void flag_event() { event_flag.store(true); }

void set_stop_request() {
    stop_request.store(true);
    wake_server();
}
bool stop_requested() { return stop_request.load(); }

void set_exit_request() {
    exit_request.store(true);
    wake_server();
}
bool exit_requested() { return exit_request.load(); }

void set_pause_request(bool on) {
    pause_request.store(on);
    if (on) flag_event();
}
bool pause_requested() { return pause_request.load(); }

void on_stop_or_exit_request(void (*wake)()) { request_waker.store(wake); }

void order_stop() {
    stop_order.store(true);
    flag_event();
}
bool stop_ordered() { return stop_order.load(); }

void park_program_thread() {
    parked.store(true);
    for (;;) pause();
}
bool program_thread_parked() { return parked.load(); }

void stop_program() {
    set_stop_request();
    park_program_thread();
}

void stop_after_no(int32_t number) {
    raise_error(number);
    stop_program();
}

}  // namespace platform
