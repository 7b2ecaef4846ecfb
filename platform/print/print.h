#pragma once
// Printing to the current destination: the console or a text screen image.
#include <cstdint>

#include "platform/text/byte_string.h"

namespace platform {

// What a destination does with printing. The console is one; text screens are others.
struct PrintTarget {
    void (*make_fit)(const ByteString& text);
    void (*print)(const ByteString& text, bool line_end);
    void (*locate)(int64_t row, int64_t column);
    int64_t (*cursor_row)();
};

// Handles of images are negative; the console's is positive.
using TargetLookup = const PrintTarget* (*)(int32_t handle);
void add_target_lookup(TargetLookup lookup);

// 258 for a handle that names no destination.
void set_destination(int32_t handle);
// The handle of the current destination; 0 before one is set.
int32_t destination_handle();
// No destination again, as before the first was set (for a run that starts over).
void forget_destination();

void print_make_fit(const ByteString& text);
void print_string(const ByteString& text, bool line_end);
// Row and column are 1-based.
void locate_cursor(int64_t row, int64_t column);
int64_t cursor_row();

}  // namespace platform
