#include "platform/runtime/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ground/box.h"
#include "platform/ground/hooks.h"

namespace platform {

void keep_standard_streams_open() {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1) continue;
        // The lowest free number is the closed stream's own.
        int placeholder = open("/dev/null", O_RDWR);
        if (placeholder != stream && placeholder >= 0) close(placeholder);
    }
}

void enter_executable_folder() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = '\0';
    std::string folder(path);
    size_t cut = folder.find_last_of('/');
    if (cut == std::string::npos) return;
    folder.resize(cut == 0 ? 1 : cut);
    if (chdir(folder.c_str()) != 0) return;
}

namespace {
// Kept back at start-up and given up when memory runs out, so that the box that says
// so can have its texts.
std::atomic<void*> box_reserve{nullptr};
constexpr size_t kBoxReserve = 256 * 1024;

void out_of_memory() {
    // Not even the box's texts could be had: the process ends without a box.
    static thread_local bool telling = false;
    if (telling) _exit(1);
    telling = true;
    std::free(box_reserve.exchange(nullptr));
    critical_error("Critical Error #1", "Out of memory");
}
void arithmetic_fault(int) { critical_error("Critical Error", "Division by zero"); }

// Every catchable signal whose default action ends the process, bar the faults that a
// thread raises on itself: each ends the process by that default action, but only after
// the bytes held back for the files are in them.
std::vector<int> ending_signals() {
    std::vector<int> signals = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM,
                                SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
    for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
    return signals;
}

// The signals are taken here, on a thread of their own, so that no thread is interrupted
// in the middle of an update.
void end_on_signal(sigset_t signals) {
    name_thread("signals");
    int signal_number = 0;
    while (sigwait(&signals, &signal_number) != 0) {
    }
    // A hand-over under way gets about a second to end: one that blocks (a pipe that
    // nobody reads) does not keep the process, and neither does a second signal.
    const timespec tick{0, 1000000};
    for (int ticks = 0; ticks < 1000 && !final_flush(); ++ticks)
        if (sigtimedwait(&signals, nullptr, &tick) > 0) break;
    std::signal(signal_number, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    raise(signal_number);
}

void take_ending_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal_number : ending_signals()) {
        struct sigaction current;
        // A signal ignored by whoever started us stays ignored.
        if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaddset(&signals, signal_number);
    }
    // Every thread started from here on inherits the mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    start_thread([signals] { end_on_signal(signals); });
}
}  // namespace

void name_thread(const char* name) { pthread_setname_np(pthread_self(), name); }

void start_thread(std::function<void()> body) {
    try {
        std::thread(std::move(body)).detach();
    } catch (const std::system_error& error) {
        critical_error("Critical Error", std::string("Cannot start: no thread can be created (") + error.what() + ")");
    }
}

void install_process_handlers() {
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file size limit fails as a write does.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGFPE, arithmetic_fault);
    box_reserve.store(std::malloc(kBoxReserve));
    std::set_new_handler(out_of_memory);
    take_ending_signals();
}

}  // namespace platform
