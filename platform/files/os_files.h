#pragma once
// The operating system's side of the file service.
#include <cstdint>
#include <string>

namespace platform {

enum class Access { kReadWrite, kReadOnly, kWriteOnly };

// Opens or creates a regular file; a folder counts as refused. Returns the handle,
// or -errno of the refusal.
int os_file_open(const std::string& name, Access access);
// Whether the name stands for a named pipe.
bool os_file_is_pipe(const std::string& name);
// Opens an existing regular file for reading only; anything else counts as refused.
// Returns the handle, or -errno of the refusal.
int os_file_open_to_read(const std::string& name);
// Empties a regular file; other files (devices) have nothing to empty. 0 or -errno.
int os_file_empty(int handle);
// Size in bytes, or -1.
int64_t os_file_size(int handle);
// 0, or -errno.
int os_file_seek(int handle, int64_t offset);
// Bytes transferred (short only at the end of a read), or -errno.
int64_t os_file_read(int handle, void* bytes, int64_t count);
int64_t os_file_write(int handle, const void* bytes, int64_t count);
// The first bytes and then the second in one call; as os_file_write.
int64_t os_file_write_pair(int handle, const void* first, int64_t first_count, const void* second,
                           int64_t second_count);
// The same as far as it goes at once, for a process that ends: a file that would
// make it wait (a full pipe) takes what it can.
int64_t os_file_write_without_waiting(int handle, const void* bytes, int64_t count);
void os_file_close(int handle);
// Whether two handles stand for the same file (the same device and inode).
bool os_same_file(int first, int second);

// The platform error that a refused open stands for.
int32_t open_error_number(int error);
// The platform error that a refused read or write stands for.
int32_t transfer_error_number(int error);

}  // namespace platform
