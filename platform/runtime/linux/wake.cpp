/*
 * Lets another thread cut short the platform loop thread's sleep through an eventfd counter:
 * wake_sleeper adds one, and sleep_unless_woken polls it, then reads it back to zero.
 */
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/runtime/wake.h"

namespace platform {

namespace {
int wake_fd() {
    static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return fd;
}
}  // namespace

void sleep_unless_woken(double milliseconds) {
    constexpr double kDayMs = 86400000;
    int fd = wake_fd();
    if (fd < 0) return sleep_milliseconds(std::min(milliseconds, kDayMs));
    pollfd wait{fd, POLLIN, 0};
    // Past a day, -1 waits without end; otherwise 0.3 ms rounds up to 1 and a negative wait
    // becomes 0.
    int timeout = milliseconds > kDayMs ? -1 : static_cast<int>(std::ceil(std::max(milliseconds, 0.0)));
    // A wake-up stays counted until a sleep sees it, so none is lost.
    if (poll(&wait, 1, timeout) > 0) {
        uint64_t count;
        if (read(fd, &count, sizeof count) < 0) return;
    }
}

void wake_sleeper() {
    int fd = wake_fd();
    uint64_t one = 1;
    if (fd >= 0 && write(fd, &one, sizeof one) < 0) return;
}

}  // namespace platform
