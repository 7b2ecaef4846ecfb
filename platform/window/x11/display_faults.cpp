#include "platform/window/x11/display_faults.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace platform {

namespace {

constexpr int kDisplayFaultStatus = 1;

// Made before any connection can fail.
std::string program;
std::string lost_line;
std::atomic<bool> ending{false};

// Xlib's own handlers call exit, which runs the exit handlers while other threads still
// use what they tear down (a thread waiting on a condition variable hangs its
// destruction), and two threads may call it at once. The first thread here tells the
// fault once and ends the process; any other waits for the end.
[[noreturn]] void end_with(const char* line, size_t length) {
    if (!ending.exchange(true)) {
        ssize_t written = write(STDERR_FILENO, line, length);
        (void)written;
        _exit(kDisplayFaultStatus);
    }
    for (;;) pause();
}

int on_lost_display(Display*) { end_with(lost_line.data(), lost_line.size()); }

int on_refused_request(Display* display, XErrorEvent* error) {
    // A core request by its name; an extension's by its numbers, since naming the
    // extension would take a request to the server.
    constexpr int kFirstExtensionRequest = 128;
    char request_number[24];
    if (error->request_code < kFirstExtensionRequest)
        std::snprintf(request_number, sizeof request_number, "%d", error->request_code);
    else
        std::snprintf(request_number, sizeof request_number, "%d.%d", error->request_code, error->minor_code);
    char request[64];
    XGetErrorDatabaseText(display, "XRequest", request_number, request_number, request, sizeof request);
    char reason[128];
    XGetErrorText(display, error->error_code, reason, sizeof reason);
    char line[320];
    int length = std::snprintf(line, sizeof line, "%s: X error of failed request %s: %s\n", program.c_str(), request,
                               reason);
    end_with(line, length < 0 ? 0 : std::min<size_t>(length, sizeof line - 1));
}

}  // namespace

void end_process_on_display_faults(const std::string& program_name) {
    program = program_name;
    lost_line = program_name + ": lost the connection to X display " + XDisplayName(nullptr) + "\n";
    XSetIOErrorHandler(on_lost_display);
    XSetErrorHandler(on_refused_request);
}

}  // namespace platform
