#pragma once
// Files in byte mode under file numbers. Every operation but file_length does nothing
// while an error raised earlier in the same step is pending.
#include <cstdint>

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

// Opens or creates the file, read-write, then read-only, then write-only.
void file_open(const ByteString& name, int32_t number);
// Empties a file opened with write access; a file without it is left alone.
void file_truncate_if_writable(int32_t number);
int64_t file_length(int32_t number);
// At a 1-based position, or at the current position when has_position is false.
// Past the end the range is filled with zero bytes, without an error.
void file_get(int32_t number, int64_t position, ByteRange range, bool has_position);
void file_put(int32_t number, int64_t position, ByteRange range, bool has_position);
void file_put_string(int32_t number, int64_t position, ByteRange range, bool has_position);
void file_close(int32_t number);
// Every open file: the stop sequence's close.
void file_close_all();

}  // namespace platform
