// UTF8toKorvu: copies a UTF-8 text file into the Korvu codepage, byte by byte.
#include "converter/converter_main.h"

#include <cstdint>

#include "converter/korvu_rules.h"
#include "converter/korvu_stretch.h"
#include "converter/percentages.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/print/print.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/step_hook.h"
#include "platform/text/byte_string.h"

namespace converter {

using namespace platform;

namespace {

constexpr int32_t kInput = 1;
constexpr int32_t kOutput = 2;

OneByteString current_byte('\0');
OneByteString second_byte('\0');
OneByteString third_byte('\0');
int64_t file_size = 0;
int64_t position = 0;
ByteString output_char;
int32_t byte_code = 0;
// The first position whose whole percentage is above that of the last position tested.
int64_t next_percent_position = 0;

// One item among others: printed where the cursor stands, without a line end.
void print_item(const ByteString& text) {
    print_make_fit(text);
    print_string(text, false);
}
ByteString number_item(int64_t value) { return string_concat(int64_to_string(value), " "); }
void print_line_end() { print_string("", true); }

void console_setup() {
    console_show(1);                                          end_step(5);
    set_console_title("Korvu codepage convertor, revision 2"); end_step(6);
    set_destination(console_handle());                        end_step(7);
}

void usage_check() {
    if (!string_equals(command_line(), "")) return;
    end_step(45);
    print_item("Usage: UTF8toKorvu.exe filename");
    print_line_end();
    stop_program();
}

void open_input() { file_open(command_line(), kInput); }

void open_output() {
    file_open(string_concat(command_line(), ".Korvu"), kOutput, FileUse::kOutput);
    file_truncate_if_writable(kOutput);  // replaces any earlier output
}

void take_file_size() { file_size = file_length(kInput); }

void print_size_line() {
    print_item("Converting");
    print_item(number_item(file_size));
    print_item("bytes...");
    print_line_end();
}

void show_progress(int64_t percent, bool line_end) {
    locate_cursor(cursor_row(), 1);
    print_item("Done");
    print_item(number_item(percent));
    print_item("%");
    if (line_end) print_line_end();
}

void progress_start() { show_progress(0, false); }

// Shown only when this position's whole percentage is above the previous position's,
// which needs working out only once the position has reached the next percentage.
void progress_step() {
    if (position < next_percent_position) return;
    int64_t reached = whole_percent(position, file_size);
    int64_t before = whole_percent(position - 1, file_size);
    if (before < reached) show_progress(reached, false);
    next_percent_position = first_position_above(reached, file_size);
}

void progress_finish() { show_progress(100, true); }

void read_byte_at_position() { file_get(kInput, position, make_byte_range(current_byte), true); }

void read_next_byte(OneByteString& variable) { file_get(kInput, 0, make_byte_range(variable), false); }

void copy_byte() { file_put(kOutput, 0, make_byte_range(current_byte), false); }

// Steps 58-548: the block of one lead byte. Without a matching rule nothing is
// written and the lead byte is dropped.
void convert_sequence(const KorvuBlock& block) {
    end_step(block.first_step);
    second_byte = chr_string(32);
    if (block.continuation_bytes == 2) third_byte = chr_string(32);
    // Continuation bytes are read only where they lie inside the input.
    if (position + block.continuation_bytes - 1 < file_size) {
        read_next_byte(second_byte);                           end_step(block.read_steps[0]);
        if (block.continuation_bytes == 2) {
            read_next_byte(third_byte);                        end_step(block.read_steps[1]);
        }
    }
    int32_t second = asc_first_byte(second_byte);
    int32_t third = asc_first_byte(third_byte);
    KorvuMatch rule = match_sequence(block, second, third);
    if (rule.output >= 0) {
        position = position + match_advance(block);
        output_char = chr_string(rule.output);
        file_put_string(kOutput, 0, make_byte_range(output_char), false); end_step(rule.write_step);
    }
}

void dispatch_byte() {
    byte_code = asc_first_byte(current_byte);                  end_step(57);
    if (const KorvuBlock* block = block_of_lead(byte_code)) return convert_sequence(*block);
    copy_byte();                                               end_step(552);
}

// The passes after this one, up to the next percentage, at once: they could show
// nothing, and a write of theirs that fails is told with its own step. current_byte
// ends as their last pass read it, for a later read that fails.
void convert_stretch() {
    position = position + file_convert_stretch(kInput, kOutput, position + 1, next_percent_position, file_size,
                                               make_byte_range(current_byte), korvu_stretch_converter);
}

void byte_loop() {
    const int64_t last = file_size;
    for (position = 1; position <= last; position = position + 1) {
        end_step(54);
        progress_step();                                       end_step(55);
        read_byte_at_position();                               end_step(56);
        dispatch_byte();                                       // 57, then 58-548 or 552
        convert_stretch();                                     // 54-552 of the passes up to the next percentage
    }
}

void close_files() {
    file_close(kInput);
    file_close(kOutput);
}

}  // namespace

void converter_main() {
    console_setup();                                           // 5-7
    usage_check();                                             end_step(45);
    open_input();                                              end_step(46);
    open_output();                                             end_step(47);
    take_file_size();                                          end_step(48);
    print_size_line();                                         end_step(52);
    progress_start();                                          end_step(53);
    byte_loop();                                               // 54-552
    progress_finish();                                         end_step(639);
    close_files();                                             end_step(640);
    stop_program();                                                // 641
}

}  // namespace converter
