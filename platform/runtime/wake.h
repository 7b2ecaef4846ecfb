#pragma once
// The platform loop thread's sleep, which another thread can cut short.
namespace platform {

// Sleeps for the milliseconds (rounded up; without end for a value past a day), or
// until woken.
void sleep_unless_woken(double milliseconds);
void wake_sleeper();

}  // namespace platform
