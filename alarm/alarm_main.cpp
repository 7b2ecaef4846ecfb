// alarm: shows the time of day in one row of ten large cells until Esc is pressed.
#include "alarm/alarm_main.h"

#include "alarm/alarm_module.h"
#include "alarm/alarm_state.h"
#include "platform/clock/clock.h"
#include "platform/font/font.h"
#include "platform/keyboard/keyboard.h"
#include "platform/print/print.h"
#include "platform/runtime/pacing.h"
#include "platform/runtime/step_hook.h"
#include "platform/screen/screen.h"
#include "platform/text/byte_string.h"
#include "platform/text/numbers.h"
#include "platform/window/window.h"

namespace alarm_clock {

using namespace platform;

namespace {

constexpr int32_t kLightBlue = 9;
// The ASCII code of Esc, compared against the key read on each pass.
constexpr int32_t kEscape = 27;

// One item among others: printed where the cursor stands, without a line end.
void print_item(const ByteString& text) {
    print_make_fit(text);
    print_string(text, false);
}

// The title embeds alarm_time, so it must be built after alarm_time is assigned.
ByteString window_title() {
    return string_concat(string_concat(string_concat("Alarm clock", " set at "), alarm_time),
                         "; Press Alt+Enter to toggle Fullscreen/Windowed modes");
}

// The order matters: the 10 by 1 image is created from screen_columns and screen_rows, so both
// must be set first. The image must exist before it becomes the screen and the print destination.
void alarm_setup() {
    set_window_icon();                                         end_step(2);
    screen_columns = 10;                                       end_step(4);
    screen_rows = 1;                                           end_step(5);
    screen_image = new_image(static_cast<int32_t>(round_to_int64(screen_columns)),
                             static_cast<int32_t>(round_to_int64(screen_rows)), 0);
                                                               end_step(7);
    set_screen(screen_image);                                  end_step(8);
    set_destination(screen_image);                             end_step(9);
    set_control_chars(false);                                  end_step(10);
    set_font(load_font("Px437_DOS-V_re_JPN30.ttf", 240, "MONOSPACE"));
                                                               end_step(11);
    allow_fullscreen(1, 1);                                    end_step(13);
    alarm_time = "16:00:00";                                   end_step(15);
    set_window_title(window_title());                          end_step(16);
}

// " ", the time read anew and " ": exactly the ten cells of the row.
void print_display_line() {
    print_item(" ");
    print_item(time_string());
    print_item(" ");
}

// Each pass reads the time before alarm_step, which compares current_time with alarm_time.
// limit_rate then uses frame_rate, which alarm_step raises from 3 to 60 once the alarm rings.
[[noreturn]] void clock_pass_loop() {
    for (;;) {
                                                               end_step(23);
        current_time = time_string();                          end_step(24);
        alarm_step();                                          // tune step 34
        set_color(kLightBlue);                                 end_step(40);
        // Moving the cursor back to the first cell on every pass makes each print overwrite the
        // same row instead of advancing.
        locate_cursor(1, 1);                                   end_step(41);
        print_display_line();                                  end_step(42);
        display_frame();                                       end_step(43);
        limit_rate(frame_rate);                                end_step(44);
        ByteString escape = chr_string(kEscape);
        // With no key or any other key, the loop goes on to the next pass; only Esc falls through
        // to stop_program.
        if (!string_equals(read_key_string(), escape)) continue;
                                                               end_step(45);
        stop_program();                                        // 46
    }
}

}  // namespace

// alarm_init runs after set-up and before the first pass, so frame_rate is already 3.
// clock_pass_loop never returns.
void alarm_main() {
    alarm_setup();                                             // 2-16
    alarm_init();
    clock_pass_loop();                                         // 23-46
}

}  // namespace alarm_clock
