#pragma once
// The alarm state: arming, ringing with a rising volume, and the final beeping.
namespace alarm_clock {

// Once, after the set-up and before the first pass.
void alarm_init();
// Once a pass, after the time read. Ends the program at the 100th volume step.
void alarm_step();

}  // namespace alarm_clock
