#include "platform/runtime/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <new>

#include "platform/dialog/error_box.h"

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
void out_of_memory() { critical_error("Critical Error #1", "Out of memory"); }
void arithmetic_fault(int) { critical_error("Critical Error", "Division by zero"); }
}  // namespace

void install_process_handlers() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGFPE, arithmetic_fault);
    std::set_new_handler(out_of_memory);
}

}  // namespace platform
