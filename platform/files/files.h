#pragma once
// Files in byte mode under file numbers. Every operation but file_length does nothing
// while an error raised earlier in the same step is pending.
//
// Reads are served from large pieces read ahead. Writes are held back and handed to
// the operating system in large pieces, each byte known by the step that put it: a
// byte that fails then is told in its own error box with that step's number, in the
// order the bytes were put, before anything else is shown.
#include <cstdint>

#include "platform/files/byte_stretch.h"
#include "platform/files/open_files.h"
#include "platform/ground/errors.h"
#include "platform/text/byte_string.h"

namespace platform {

struct ByteRange {
    void* address;
    int32_t length;  // a negative length counts as 0
};

inline ByteRange make_byte_range(void* address, int32_t length) { return {address, length}; }
inline ByteRange make_byte_range(ByteString& text) {
    return {text.data(), static_cast<int32_t>(text.size())};
}
inline ByteRange make_byte_range(OneByteString& text) { return {text.data(), 1}; }

enum class FileUse { kAny, kOutput };
// Opens or creates the file, read-write, then read-only, then write-only. An output
// that is a pipe is opened for writing only, so that its open waits for a reader as
// the shell's `>` does: with read access too, the process would be the pipe's only
// reader, and its bytes would end with it.
void file_open(const ByteString& name, int32_t number, FileUse use = FileUse::kAny);
// Empties a file opened with write access; a file without it is left alone.
void file_truncate_if_writable(int32_t number);
int64_t file_length(int32_t number);
// At a 1-based position, or at the current position when has_position is false.
// Past the end the range is filled with zero bytes, without an error.
inline void file_get(int32_t number, int64_t position, ByteRange range, bool has_position);
inline void file_put(int32_t number, int64_t position, ByteRange range, bool has_position);
void file_put_string(int32_t number, int64_t position, ByteRange range, bool has_position);
// Runs the converter's passes over the input (file `from`) from its 1-based position
// on, starting none at or after pass_end, and holds back what they write for the output
// (file `to`), after the bytes held back so far. The input ends after input_end bytes.
// It stops wherever a pass could not run without an error or a wait (the end of the
// bytes read ahead, the room held back), so that the passes it runs are exactly those
// that reading and writing each byte on its own would have run. Returns how many input
// bytes they took, and leaves in last_byte the byte that the last of them read at its own
// position. A byte that fails when it is handed over is told with the step that the
// converter finds for it.
int64_t file_convert_stretch(int32_t from, int32_t to, int64_t position, int64_t pass_end, int64_t input_end,
                             ByteRange last_byte, const StretchConverter& converter);
void file_close(int32_t number);

// What file_get and file_put do beyond their common cases below.
void file_get_through_os(int32_t number, int64_t position, ByteRange range, bool has_position);
void file_put_held_back(int32_t number, int64_t position, ByteRange range, bool has_position);

// The byte loop's common case, without a call: one byte that was read ahead.
inline void file_get(int32_t number, int64_t position, ByteRange range, bool has_position) {
    OpenFile* file = quick_file(number);
    if (file && range.length == 1 && !error_pending()) {
        int64_t offset = has_position ? position - 1 : file->position;
        if (const char* byte = file->ahead.find(offset)) {
            *static_cast<char*>(range.address) = *byte;
            file->position = offset + 1;
            return;
        }
    }
    file_get_through_os(number, position, range, has_position);
}

// The byte loop's common case, without a call: one byte more for the file holding bytes back.
inline void file_put(int32_t number, int64_t position, ByteRange range, bool has_position) {
    OpenFile* file = quick_file(number);
    if (file && file == holding_file && range.length == 1 && !has_position && file->behind.room() > 0 &&
        !error_pending()) {
        file->behind.append_one(*static_cast<const char*>(range.address));
        file->position += 1;
        step_wanted = true;
        return;
    }
    file_put_held_back(number, position, range, has_position);
}

}  // namespace platform
