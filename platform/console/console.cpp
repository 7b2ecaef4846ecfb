#include "platform/console/console.h"

#include "platform/console/terminal.h"
#include "platform/ground/hooks.h"
#include "platform/print/print.h"

namespace platform {

namespace {

constexpr int32_t kConsoleHandle = 1;
int64_t rows_ended = 0;  // the console's row, counted from the program's start

void console_make_fit(const ByteString&) {}

void console_print(const ByteString& text, bool line_end) {
    // A write that failed before this text is told before it, as it was put before it.
    before_show(false);
    write_output(text.data(), text.size());
    if (line_end) {
        write_output("\n", 1);
        flush_output();
        ++rows_ended;
    }
}

// Only the column can move: on a terminal a carriage return brings the cursor to
// column 1 of its row; in a file or a pipe a move has no effect.
void console_locate(int64_t, int64_t column) {
    if (column == 1 && output_is_terminal()) write_output("\r", 1);
}

int64_t console_cursor_row() { return rows_ended + 1; }

const PrintTarget console_target{console_make_fit, console_print, console_locate, console_cursor_row};

const PrintTarget* console_lookup(int32_t handle) {
    return handle == kConsoleHandle ? &console_target : nullptr;
}

}  // namespace

void console_show(int32_t) {}

void set_console_title(const ByteString& title) { write_terminal("\033]0;" + title + "\007"); }

int32_t console_handle() {
    add_target_lookup(console_lookup);
    return kConsoleHandle;
}

}  // namespace platform
