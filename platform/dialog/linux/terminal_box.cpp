/*
 * Asks a yes/no question or shows a message on the controlling terminal, opened afresh for each
 * box, and packs both into the BoxChannel terminal_box. When no terminal opens, the box becomes
 * one line on standard error and the default is taken: yes for a question.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dialog/error_box.h"

namespace platform {

namespace {

// Without a terminal the box cannot be shown: one line on standard error says so.
void report_unshown(const std::string& caption, const std::string& text, const char* outcome) {
    std::string line = caption + ": " + text;
    // Newlines become spaces so the report stays on one line, e.g. caption "Err" and text "a\nb"
    // print as "Err: a b".
    for (char& c : line)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "%s [%s: no terminal to ask]\n", line.c_str(), outcome);
}

// Reads one answer line from the terminal; false at its end.
bool read_line(int tty, std::string& line) {
    line.clear();
    char c;
    for (;;) {
        ssize_t got = read(tty, &c, 1);
        // A read error and the end of input both end the answer, leaving the caller's default in
        // place.
        if (got <= 0) return false;
        // Either line ending closes the answer, so a terminal sending CR alone still works.
        if (c == '\n' || c == '\r') return true;
        line += c;
    }
}

void say(int tty, const std::string& text) {
    if (write(tty, text.data(), text.size()) < 0) return;
}

bool terminal_ask_yes_no(const std::string& caption, const std::string& text) {
    // O_NOCTTY stops a process without a controlling terminal from taking this one as its own;
    // O_CLOEXEC keeps the handle out of child processes.
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        report_unshown(caption, text, "Yes");
        return true;
    }
    say(tty, "\n" + caption + "\n" + text + " [Y/n] ");
    bool yes = true;
    std::string answer;
    // An empty line takes yes; anything but y or n asks again, until the terminal ends, which also
    // leaves yes.
    while (read_line(tty, answer)) {
        if (answer.empty() || answer == "y" || answer == "Y") break;
        if (answer == "n" || answer == "N") {
            yes = false;
            break;
        }
        say(tty, "Please answer Y or N [Y/n] ");
    }
    close(tty);
    return yes;
}

void terminal_tell(const std::string& caption, const std::string& text) {
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        report_unshown(caption, text, "OK");
        return;
    }
    say(tty, "\n" + caption + "\n" + text + " [OK] ");
    std::string answer;
    // Only waits for Enter; what was typed is dropped.
    read_line(tty, answer);
    close(tty);
}

}  // namespace

const BoxChannel terminal_box{terminal_ask_yes_no, terminal_tell};

}  // namespace platform
