/*
 * Routes printing to one current destination, chosen by handle through up to four registered
 * lookups asked in the order they were added. Every print call does nothing while there is no
 * destination or while an error is pending.
 */
#include "platform/print/print.h"

#include <array>

#include "platform/ground/errors.h"

namespace platform {

namespace {
std::array<TargetLookup, 4> lookups{};
const PrintTarget* destination = nullptr;
int32_t destination_number = 0;
}  // namespace

void add_target_lookup(TargetLookup lookup) {
    // A lookup already in the list is not added again. A fifth distinct lookup finds no free slot
    // and is not kept.
    for (auto& slot : lookups) {
        if (slot == lookup) return;
        if (!slot) {
            slot = lookup;
            return;
        }
    }
}

void set_destination(int32_t handle) {
    if (error_pending()) return;
    for (TargetLookup lookup : lookups) {
        if (!lookup) break;
        if (const PrintTarget* target = lookup(handle)) {
            destination = target;
            destination_number = handle;
            return;
        }
    }
    // No lookup knew the handle, so the current destination and its number stay as they were.
    raise_error(kInvalidHandle);
}

int32_t destination_handle() { return destination_number; }

void forget_destination() {
    destination = nullptr;
    destination_number = 0;
}

void print_make_fit(const ByteString& text) {
    if (destination && !error_pending()) destination->make_fit(text);
}

void print_string(const ByteString& text, bool line_end) {
    if (destination && !error_pending()) destination->print(text, line_end);
}

void locate_cursor(int64_t row, int64_t column) {
    if (destination && !error_pending()) destination->locate(row, column);
}

// Gives 0 while there is no destination; unlike the print calls, it answers even with an error
// pending.
int64_t cursor_row() { return destination ? destination->cursor_row() : 0; }

}  // namespace platform
