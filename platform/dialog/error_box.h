#pragma once
// The error box: a modal Yes/No question (Yes the default), and the OK-only box of
// critical errors. Where it is shown depends on the program: the terminal for a
// console program, a dialog for a windowed one.
#include <string>

namespace platform {

struct BoxChannel {
    // True for Yes. A box that cannot be shown counts as Yes.
    bool (*ask_yes_no)(const std::string& caption, const std::string& text);
    void (*tell)(const std::string& caption, const std::string& text);
};

// The terminal channel: /dev/tty, or one line on standard error without a terminal.
extern const BoxChannel terminal_box;
void use_box_channel(const BoxChannel& channel);

bool ask_error_box(const std::string& caption, const std::string& text);

// Shows the box with OK only, then ends the process with status 0 at once.
[[noreturn]] void critical_error(const std::string& caption, const std::string& text);

}  // namespace platform
