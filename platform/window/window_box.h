#pragma once
// The window's error box (window_box in window.h): a dialog of the window, asked from
// any thread and shown by the window thread.
#include <optional>
#include <string>

namespace platform {

struct BoxQuestion {
    std::string caption;
    std::string text;
    bool yes_no = true;  // false: OK only
};

// Window thread: the question another thread is waiting on, once.
std::optional<BoxQuestion> take_box_question();
bool box_question_waiting();
// Window thread: the answer to the question taken.
void give_box_answer(bool yes);
// Window thread, once the window is closed: a question not taken yet is withdrawn.
void tell_box_askers_window_closed();

}  // namespace platform
