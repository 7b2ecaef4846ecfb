#include "platform/runtime/wake.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

namespace {
// Needs nothing the system could refuse (a descriptor, memory): the stop always gets
// through to the sleeper.
std::mutex wake_mutex;
std::condition_variable woken;
uint64_t wake_count = 0;  // a wake-up stays counted until a sleep sees it, so none is lost
}  // namespace

void sleep_unless_woken(double milliseconds) {
    constexpr double kDayMs = 86400000;
    std::unique_lock lock(wake_mutex);
    auto pending = [] { return wake_count > 0; };
    if (milliseconds > kDayMs)
        woken.wait(lock, pending);
    else
        woken.wait_for(lock, std::chrono::milliseconds(static_cast<int64_t>(std::ceil(std::max(milliseconds, 0.0)))),
                       pending);
    wake_count = 0;
}

void wake_sleeper() {
    {
        std::lock_guard lock(wake_mutex);
        ++wake_count;
    }
    woken.notify_one();
}

}  // namespace platform
