#pragma once
// A sleep that another thread can cut short: the platform loop thread's turn, which a
// stop or exit request ends at once.
namespace platform {

void sleep_unless_woken(int milliseconds);
void wake_sleeper();

}  // namespace platform
