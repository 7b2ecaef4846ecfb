#include "platform/runtime/runtime.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cfenv>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime_state.h"
#include "platform/runtime/step_hook.h"

namespace platform {

namespace {

ByteString tail;
ByteString started_as;
bool names_program = false;

std::atomic<bool> stop_request{false};
std::atomic<bool> exit_request{false};
std::atomic<bool> pause_request{false};
std::atomic<bool> stop_order{false};
std::atomic<bool> program_acknowledged{false};
std::atomic<bool> timer_acknowledged{false};

// Services are added at start-up or on first use, from any thread.
using Service = void (*)();
struct ServiceList {
    std::array<std::atomic<Service>, 8> entries{};
    std::atomic<size_t> count{0};
    void add(Service service) { entries[count.fetch_add(1)].store(service); }
    void run_all() {
        for (size_t i = 0, n = count.load(); i < n; ++i)
            if (Service service = entries[i].load()) service();
    }
};
ServiceList loop_services;
ServiceList stop_services;

std::mutex timer_mutex;
std::condition_variable timer_wake;

void build_command_line(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    ByteString name = argc > 0 ? argv[0] : "";
    size_t cut = name.find_last_of("/\\");
    started_as = cut == ByteString::npos ? name : name.substr(cut + 1);
}

void sleep_until_next_second() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    timespec next{now.tv_sec + 1, 0};
    clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &next, nullptr);
}

// The timer thread has no timed events in these programs: it only answers the stop.
void timer_thread_loop() {
    std::unique_lock lock(timer_mutex);
    timer_wake.wait(lock, [] { return stop_order.load(); });
    timer_acknowledged.store(true);
}

[[noreturn]] void end_process() {
    std::fflush(stdout);
    _exit(0);
}

void runtime_loop() {
    for (;;) {
        if (exit_request.load()) break;
        sleep_milliseconds(15);
        sleep_milliseconds(1);
        if (stop_request.load() || exit_request.load()) break;
        loop_services.run_all();
    }
    {
        std::lock_guard lock(timer_mutex);
        stop_order.store(true);
    }
    timer_wake.notify_all();
    flag_event();
    while (!(program_acknowledged.load() && timer_acknowledged.load())) sleep_milliseconds(16);
    // After No in the error box the error stays pending and the process's end releases the files.
    if (!error_pending()) file_close_all();
    stop_services.run_all();
    end_process();
}

}  // namespace

bool caption_names_program() { return names_program; }

ByteString command_line() { return tail; }
ByteString program_name() { return started_as; }

void set_stop_request() { stop_request.store(true); }
void set_exit_request() { exit_request.store(true); }
bool stop_requested() { return stop_request.load(); }
void set_pause_request(bool on) {
    pause_request.store(on);
    if (on) flag_event();
}
bool pause_requested() { return pause_request.load(); }
bool stop_ordered() { return stop_order.load(); }

void request_program_stop() {
    program_acknowledged.store(true);
    for (;;) sleep_milliseconds(16);
}

void add_loop_service(void (*service)()) { loop_services.add(service); }
void add_stop_service(void (*service)()) { stop_services.add(service); }

void run_program(int argc, char** argv, const StartOptions& options) {
    std::fesetround(FE_TONEAREST);
    keep_standard_streams_open();
    install_process_handlers();
    build_command_line(argc, argv);
    names_program = options.caption_names_program;
    enter_executable_folder();
    if (options.wait_for_next_second) sleep_until_next_second();
    if (options.before_threads) options.before_threads();

    ProgramMain program_main = options.program_main;
    std::thread([program_main] {
        program_main();
        set_stop_request();
        request_program_stop();
    }).detach();
    std::thread(timer_thread_loop).detach();
    std::thread(runtime_loop).detach();

    if (options.first_thread) options.first_thread();
    for (;;) sleep_milliseconds(100);
}

}  // namespace platform
