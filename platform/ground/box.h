#pragma once
// Where a program's boxes are shown, chosen at start-up (the terminal for a console
// program, a dialog for a windowed one), and the critical error that ends the process.
#include <string>

namespace platform {

struct BoxChannel {
    // True for Yes. A box that cannot be shown counts as Yes.
    bool (*ask_yes_no)(const std::string& caption, const std::string& text);
    // OK only.
    void (*tell)(const std::string& caption, const std::string& text);
};

void use_box_channel(const BoxChannel& channel);
// The channel in use; nullptr before one is chosen.
const BoxChannel* box_channel();

// Puts held-back bytes into their files, shows the box with OK only, then ends the
// process at once with status 1: the run failed.
[[noreturn]] void critical_error(const std::string& caption, const std::string& text);

}  // namespace platform
