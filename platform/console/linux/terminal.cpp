#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/console/terminal.h"

namespace platform {

bool output_is_terminal() {
    static const bool terminal = [] {
        bool is_tty = isatty(STDOUT_FILENO) == 1;
        if (is_tty) std::setvbuf(stdout, nullptr, _IONBF, 0);
        return is_tty;
    }();
    return terminal;
}

void write_output(const char* bytes, size_t count) {
    output_is_terminal();  // sets the buffering before the first write
    std::fwrite(bytes, 1, count, stdout);
}

void flush_output() { std::fflush(stdout); }

bool write_terminal(const std::string& bytes) {
    int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return false;
    // A job in the background leaves the terminal to the one in front: under `stty
    // tostop` its write would stop it.
    bool in_front = tcgetpgrp(tty) == getpgrp();
    bool written = in_front && write(tty, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(tty);
    return written;
}

}  // namespace platform
