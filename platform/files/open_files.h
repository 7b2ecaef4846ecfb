#pragma once
// The records of open files: the file operations' own, and read by the inline common
// cases of file_get and file_put in files.h.
#include <cstdint>

#include "platform/files/read_ahead.h"
#include "platform/files/write_behind.h"

namespace platform {

// Each record on a page of its own, so that its fields keep their place within a page
// whatever was allocated before it (the file's name among them): some places made the
// byte loop a tenth slower.
struct alignas(4096) OpenFile {
    int handle;
    bool may_read;
    bool may_write;
    int64_t position = 0;   // the program's current position, 0-based
    int64_t os_offset = 0;  // where the operating system's position stands
    // Only a file that may be read and holds nothing back has bytes read ahead, so
    // they are the file's own.
    ReadAhead ahead;
    WriteBehind behind;
};

// The low file numbers' records, found without a search.
constexpr int32_t kQuickFileNumbers = 16;
extern OpenFile* quick_files[kQuickFileNumbers];
// Only one file holds bytes back at a time, so failures are told in the order of the puts.
extern OpenFile* holding_file;
// Set by the program thread when it has put bytes to a file: the step hook then tells
// the file service which step put them.
extern bool step_wanted;

inline OpenFile* quick_file(int32_t number) {
    return number > 0 && number < kQuickFileNumbers ? quick_files[number] : nullptr;
}

}  // namespace platform
