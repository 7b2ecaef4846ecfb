/*
 * Builds the caption and text of the unhandled-error box and asks it through the program's box
 * channel, or through the terminal channel when there is none.
 */
#include "platform/dialog/error_box.h"

#include "platform/ground/errors.h"
#include "platform/ground/hooks.h"

namespace platform {

namespace {
ByteString caption_name;
bool names_program = false;
}  // namespace

bool ask_error_box(const std::string& caption, const std::string& text) {
    before_show(true);
    const BoxChannel* channel = box_channel();
    return (channel ? channel : &terminal_box)->ask_yes_no(caption, text);
}

bool error_box_says_yes(int32_t number, uint32_t step) {
    std::string caption = "Unhandled Error #" + std::to_string(number);
    if (names_program) caption += " - " + caption_name;
    // For number 5 at step 120, the text reads "Line: 120 (in main module)", then the error's
    // message, then "Continue?", each on its own line.
    std::string text = "Line: " + std::to_string(step) + " (in main module)\n" + error_message(number) + "\nContinue?";
    return ask_error_box(caption, text);
}

void name_program_in_caption(const ByteString& name) {
    caption_name = name;
    names_program = true;
}

}  // namespace platform
