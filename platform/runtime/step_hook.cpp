/*
 * Serves the step event on the program thread in a fixed order: the pause, then the stop, then a
 * pending error.
 */
#include "platform/runtime/step_hook.h"

#include "platform/dialog/error_box.h"
#include "platform/ground/errors.h"

namespace platform {

void statement_event(uint32_t step) {
    stamp_step(step);
    if (!event_flag.load(std::memory_order_relaxed)) return;
    // Cleared before serving, so an event raised during the pause or the box is seen at the next
    // step.
    event_flag.store(false);
    wait_out_pause();
    if (stop_ordered()) park_program_thread();
    if (!error_pending()) return;
    int32_t number = pending_error();
    if (error_box_says_yes(number, step)) {
        clear_error();
        return;
    }
    stop_after_no(number);
}

}  // namespace platform
