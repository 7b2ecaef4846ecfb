/*
 * Carries the file service's operating-system calls on Linux through POSIX: opening with retries
 * on interrupted calls, size, seek, full reads and writes that loop over short transfers, a
 * two-part gather write, and mapping errno to the program's error numbers. Failures come back as
 * negative errno values, so a count of 0 at the end is never mistaken for an error.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/os_files.h"
#include "platform/ground/errors.h"

namespace platform {

int os_file_open(const std::string& name, Access access) {
    // open takes a C string, so a name with a NUL inside would be cut short and name another file.
    if (name.find('\0') != std::string::npos) return -EINVAL;  // no such name on Linux
    int flags = access == Access::kReadWrite ? O_RDWR : access == Access::kReadOnly ? O_RDONLY : O_WRONLY;
    int handle;
    // A pipe's open waits for its other end, which a signal may cut short.
    while ((handle = open(name.c_str(), flags | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
    }
    if (handle < 0) return -errno;
    struct stat info;
    // open can succeed on a directory with O_RDONLY, so directories are refused here; a failed
    // fstat lets the handle through.
    if (fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(handle);
        return -EISDIR;
    }
    return handle;
}

bool os_file_is_pipe(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

int os_file_open_to_read(const std::string& name) {
    if (name.find('\0') != std::string::npos) return -EINVAL;
    // Without waiting: a fifo or a device of that name could hold the open for good.
    int handle = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) return -errno;
    struct stat info;
    int refused = 0;
    if (fstat(handle, &info) != 0)
        refused = -errno;  // info holds nothing then
    else if (S_ISDIR(info.st_mode))
        refused = -EISDIR;
    else if (!S_ISREG(info.st_mode))
        refused = -EINVAL;
    if (refused) {
        close(handle);
        return refused;
    }
    // Blocking is restored so later reads wait as on any regular file.
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

int os_file_empty(int handle) {
    struct stat info;
    if (fstat(handle, &info) != 0) return -errno;
    // An empty file is left alone: ext4 takes a file truncated to nothing for one being
    // replaced, and writes it all out when it is closed.
    if (!S_ISREG(info.st_mode) || info.st_size == 0) return 0;
    return ftruncate(handle, 0) == 0 ? 0 : -errno;
}

int64_t os_file_size(int handle) {
    struct stat info;
    // Any fstat failure gives -1, whatever the errno.
    return fstat(handle, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

int os_file_seek(int handle, int64_t offset) {
    return lseek(handle, offset, SEEK_SET) < 0 ? -errno : 0;
}

int64_t os_file_read(int handle, void* bytes, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        ssize_t got = read(handle, static_cast<char*>(bytes) + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        // Bytes already read are returned over a later error; the error comes back only when
        // nothing was read.
        if (got < 0) return done ? done : -errno;
        // End of file returns fewer than count, 0 when nothing was left.
        if (got == 0) break;
        done += got;
    }
    return done;
}

int64_t os_file_write(int handle, const void* bytes, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        ssize_t put = write(handle, static_cast<const char*>(bytes) + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return done ? done : -errno;
        // A write returning 0 ends the loop so it cannot spin forever.
        if (put == 0) break;
        done += put;
    }
    return done;
}

int64_t os_file_write_pair(int handle, const void* first, int64_t first_count, const void* second,
                           int64_t second_count) {
    iovec parts[2] = {{const_cast<void*>(first), static_cast<size_t>(first_count)},
                      {const_cast<void*>(second), static_cast<size_t>(second_count)}};
    ssize_t put;
    // writev may stop anywhere in either part, so the rest is finished below with plain writes.
    while ((put = writev(handle, parts, 2)) < 0 && errno == EINTR) {
    }
    if (put < 0) return -errno;
    // What a short write left goes on as plain writes.
    if (put < first_count) {
        int64_t rest = os_file_write(handle, static_cast<const char*>(first) + put, first_count - put);
        // A stop inside the first part returns only what went, none of the second.
        if (rest < first_count - put) return put + std::max<int64_t>(rest, 0);
        put = first_count;
    }
    int64_t second_done = put - first_count;
    if (second_done == second_count) return put;
    int64_t rest = os_file_write(handle, static_cast<const char*>(second) + second_done, second_count - second_done);
    // The result counts both parts together; callers subtract first_count for the second's share.
    return put + std::max<int64_t>(rest, 0);
}

int64_t os_file_write_without_waiting(int handle, const void* bytes, int64_t count) {
    int flags = fcntl(handle, F_GETFL);
    // A full pipe then makes write fail with EAGAIN instead of blocking, and os_file_write returns
    // what went before it.
    if (flags >= 0) fcntl(handle, F_SETFL, flags | O_NONBLOCK);
    return os_file_write(handle, bytes, count);
}

void os_file_close(int handle) { close(handle); }

bool os_same_file(int first, int second) {
    struct stat one, other;
    // Two handles are the same file when device and inode match; a failed fstat counts as
    // different.
    if (fstat(first, &one) != 0 || fstat(second, &other) != 0) return false;
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int32_t open_error_number(int error) {
    // Any errno not listed falls to kFileNotFound.
    switch (error) {
        case ENOENT:
        case ENOTDIR: return kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case EISDIR: return kPermissionDenied;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: return kDeviceUnavailable;
        default: return kFileNotFound;
    }
}

int32_t transfer_error_number(int error) {
    // Every errno other than these two becomes kPathFileAccessError.
    return error == EACCES || error == EPERM ? kPermissionDenied : kPathFileAccessError;
}

}  // namespace platform
