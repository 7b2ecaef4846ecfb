#pragma once
// Platform errors: a number with a fixed message. Only the first error of a step is kept;
// the step hook shows it at the end of that step.
#include <cstdint>

namespace platform {

enum ErrorNumber : int32_t {
    kIllegalFunctionCall = 5,
    kBadFileNameOrNumber = 52,
    kFileNotFound = 53,
    kBadFileMode = 54,
    kFileAlreadyOpen = 55,
    kBadRecordNumber = 63,
    kBadFileName = 64,
    kDeviceUnavailable = 68,
    kPermissionDenied = 70,
    kPathFileAccessError = 75,
    kPathNotFound = 76,
    kInvalidHandle = 258,
};

// The message text of an error number ("Unprintable error" for unknown numbers).
const char* error_message(int32_t number);

// Records the error as pending unless one already is, and flags an event.
void raise_error(int32_t number);
bool error_pending();
int32_t pending_error();
void clear_error();

}  // namespace platform
