/*
 * Keeps at most one pending error number in an atomic and gives each known error number a fixed
 * message text. raise_error stores a number only while none is pending, then flags an event for
 * the program thread. clear_error empties the slot so that the next error can be kept.
 */
#include "platform/ground/errors.h"

#include <atomic>

#include "platform/ground/requests.h"

namespace platform {

const char* error_message(int32_t number) {
    switch (number) {
        case kIllegalFunctionCall: return "Illegal function call";
        case kBadFileNameOrNumber: return "Bad file name or number";
        case kFileNotFound: return "File not found";
        case kBadFileMode: return "Bad file mode";
        case kFileAlreadyOpen: return "File already open";
        case kBadRecordNumber: return "Bad record number";
        case kBadFileName: return "Bad file name";
        case kDeviceUnavailable: return "Device unavailable";
        case kPermissionDenied: return "Permission denied";
        case kPathFileAccessError: return "Path/File access error";
        case kPathNotFound: return "Path not found";
        case kInvalidHandle: return "Invalid handle";
        default: return "Unprintable error";
    }
}

namespace {
// Raised and cleared on the program thread; read by the stop sequence.
std::atomic<int32_t> pending{0};
}  // namespace

void raise_error(int32_t number) {
    // The exchange succeeds only if the slot still holds the expected 0. A later error in the same
    // step is therefore dropped and flags no second event.
    int32_t none = 0;
    if (pending.compare_exchange_strong(none, number)) flag_event();
}

bool error_pending() { return pending.load(std::memory_order_relaxed) != 0; }
int32_t pending_error() { return pending.load(); }
void clear_error() { pending.store(0); }

}  // namespace platform
