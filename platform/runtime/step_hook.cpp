#include "platform/runtime/step_hook.h"

#include <string>

#include "platform/clock/clock.h"
#include "platform/dialog/error_box.h"
#include "platform/files/files.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_state.h"

namespace platform {

std::atomic<bool> event_flag{false};

void flag_event() { event_flag.store(true); }

bool error_box_says_yes(int32_t number, uint32_t step) {
    std::string caption = "Unhandled Error #" + std::to_string(number);
    if (caption_names_program()) caption += " - " + program_name();
    std::string text = "Line: " + std::to_string(step) + " (in main module)\n" + error_message(number) + "\nContinue?";
    return ask_error_box(caption, text);
}

void stop_after_no(int32_t number) {
    // The error stays pending, so the stop sequence leaves the files to the process's end.
    raise_error(number);
    set_stop_request();
    request_program_stop();
}

bool step_wanted = false;

void statement_event(uint32_t step) {
    stamp_step(step);
    if (!event_flag.load(std::memory_order_relaxed)) return;
    event_flag.store(false);
    while (pause_requested() || stop_ordered()) {
        if (stop_ordered()) request_program_stop();
        sleep_milliseconds(10);
    }
    if (!error_pending()) return;
    int32_t number = pending_error();
    if (error_box_says_yes(number, step)) {
        clear_error();
        return;
    }
    stop_after_no(number);
}

}  // namespace platform
