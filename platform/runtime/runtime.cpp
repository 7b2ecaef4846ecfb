#include "platform/runtime/runtime.h"

#include <unistd.h>

#include <cfenv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <system_error>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/dialog/error_box.h"
#include "platform/files/hand_over.h"
#include "platform/ground/errors.h"
#include "platform/ground/hooks.h"
#include "platform/ground/requests.h"
#include "platform/runtime/pacing.h"
#include "platform/runtime/process.h"
#include "platform/runtime/wake.h"

namespace platform {

namespace {

ByteString tail;
ByteString started_as;
// The stop ends the process within this, whatever it waits for (a program thread held
// elsewhere, an audio device whose close never returns), so that the window's close ends
// it within two seconds. A program thread serves a stop within milliseconds; the device's
// close keeps the last part of the time, so that a device that closes normally is closed
// (a file writer completes its file there).
constexpr std::chrono::milliseconds kLongestStop{1500};
constexpr std::chrono::milliseconds kStopServicesTime{500};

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

[[noreturn]] void end_process() {
    std::fflush(stdout);
    _exit(0);
}

// The stop services on a thread of their own, given up at the deadline: the process's
// end takes that thread with it. Where no thread can be had they run here, unbounded.
// A program without any (the converter) starts no thread for them.
void run_stop_services_until(std::chrono::steady_clock::time_point deadline) {
    if (!has_stop_services()) return;
    std::packaged_task<void()> services([] {
        name_thread("stop-services");
        run_stop_services();
    });
    std::future<void> done = services.get_future();
    try {
        std::thread(std::move(services)).detach();
    } catch (const std::system_error&) {
        run_stop_services();
        return;
    }
    done.wait_until(deadline);
}

// The platform loop thread: turns of the loop services when they want them or when
// woken, until a stop or exit request; then the stop sequence.
void runtime_loop() {
    name_thread("platform-loop");
    while (!stop_requested() && !exit_requested()) sleep_unless_woken(run_loop_services());
    order_stop();
    const auto deadline = std::chrono::steady_clock::now() + kLongestStop;
    // A program thread held in a system call (an open that waits) cannot acknowledge:
    // the process ends without it, handing over what can be taken at once.
    if (!wait_for_program_park(kLongestStop - kStopServicesTime)) final_flush();
    // After No in the error box the error stays pending and the process's end releases the files.
    else if (!error_pending()) file_close_all();
    run_stop_services_until(deadline);
    end_process();
}

// The lower layers' ways up, set before any other thread starts.
void register_hooks() {
    set_loop_waker(wake_sleeper);
    set_before_show(file_hand_over_before_show);
    set_final_flush(file_flush_for_exit);
    set_timed_hold(delay_seconds);
    set_thread_starter(start_thread);
}

}  // namespace

ByteString command_line() { return tail; }
ByteString program_name() { return started_as; }

void run_program(int argc, char** argv, const StartOptions& options) {
    std::fesetround(FE_TONEAREST);
    keep_standard_streams_open();
    register_hooks();
    build_command_line(argc, argv);
    use_box_channel(options.box_channel ? *options.box_channel : terminal_box);
    if (options.caption_names_program) name_program_in_caption(started_as);
    install_process_handlers();
    enter_executable_folder();
    if (options.wait_for_next_second) sleep_until_next_second();
    if (options.before_threads) options.before_threads();

    // The program's thread last: nothing is touched before every thread runs.
    start_thread(runtime_loop);
    ProgramMain program_main = options.program_main;
    // No program has timed events, so no timer thread is started.
    start_thread([program_main] {
        name_thread("program");
        program_main();
        stop_program();
    });

    if (options.first_thread) options.first_thread();
    for (;;) pause();
}

}  // namespace platform
