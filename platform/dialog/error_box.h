#pragma once
// The error box: a modal Yes/No question, Yes the default, asked through the program's
// box channel.
#include <cstdint>
#include <string>

#include "platform/ground/box.h"
#include "platform/text/byte_string.h"

namespace platform {

// The terminal channel: /dev/tty, or one line on standard error without a terminal.
extern const BoxChannel terminal_box;

// Asks after the bytes held back for files are told: their boxes belong to earlier steps.
bool ask_error_box(const std::string& caption, const std::string& text);

// The box of a platform error raised by a step; true for Yes.
bool error_box_says_yes(int32_t number, uint32_t step);
// Captions read "Unhandled Error #N - name" from now on.
void name_program_in_caption(const ByteString& name);

}  // namespace platform
