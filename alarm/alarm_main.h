#pragma once

namespace alarm_clock {

// The alarm clock's main routine: the set-up, then the clock pass loop until Esc.
void alarm_main();

}  // namespace alarm_clock
