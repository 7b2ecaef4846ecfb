#pragma once
// The windowed program's error box: a dialog of the window, asked from any thread.
#include <optional>
#include <string>

#include "platform/dialog/error_box.h"

namespace platform {

extern const BoxChannel window_box;

struct BoxQuestion {
    std::string caption;
    std::string text;
    bool yes_no = true;  // false: OK only
};

// Window thread: the question another thread is waiting on, once.
std::optional<BoxQuestion> take_box_question();
// Window thread: the answer to the question taken.
void give_box_answer(bool yes);

}  // namespace platform
