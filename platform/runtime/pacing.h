#pragma once
// The program thread's timed waits. They serve the step event while they wait, so a
// pause and the stop are served inside a wait.

namespace platform {

// Keeps the caller's returns on a grid of 1000 / rate ms: up to 32 ms late keeps the
// grid, later restarts it, without catch-up; the first call returns at once.
void limit_rate(double rate);
// Holds the caller for the given seconds; raises 5 below 0 or above 2,147,483.647.
void delay_seconds(double seconds);

}  // namespace platform
