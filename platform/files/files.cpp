#include "platform/files/files.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/files/os_files.h"
#include "platform/runtime/errors.h"

namespace platform {

namespace {

struct OpenFile {
    int handle;
    bool may_read;
    bool may_write;
};

std::map<int32_t, OpenFile> open_files;

// The bound record, or nullptr after raising 52.
OpenFile* bound_file(int32_t number) {
    auto found = open_files.find(number);
    if (found != open_files.end()) return &found->second;
    raise_error(kBadFileNameOrNumber);
    return nullptr;
}

// Moves to a 1-based position when one is given; false after raising the error.
bool move_to(const OpenFile& file, int64_t position, bool has_position) {
    if (!has_position) return true;
    int64_t offset = position - 1;
    if (offset < 0) {
        raise_error(kBadRecordNumber);
        return false;
    }
    if (os_file_seek(file.handle, offset) != 0) {
        raise_error(kBadFileMode);
        return false;
    }
    return true;
}

}  // namespace

void file_open(const ByteString& name, int32_t number) {
    if (error_pending()) return;
    if (number < 1) return raise_error(kBadFileNameOrNumber);
    if (open_files.count(number)) return raise_error(kFileAlreadyOpen);
    // The operating system's copy of the name takes both separators.
    std::string os_name = name;
    std::replace(os_name.begin(), os_name.end(), '\\', '/');
    const Access attempts[] = {Access::kReadWrite, Access::kReadOnly, Access::kWriteOnly};
    int result = 0;
    for (Access access : attempts) {
        result = os_file_open(os_name, access);
        if (result >= 0) {
            open_files[number] = {result, access != Access::kWriteOnly, access != Access::kReadOnly};
            return;
        }
    }
    raise_error(open_error_number(-result));
}

void file_truncate_if_writable(int32_t number) {
    if (error_pending()) return;
    OpenFile* file = bound_file(number);
    if (!file || !file->may_write) return;
    int result = os_file_empty(file->handle);
    if (result == 0) return;
    // Reported like a failed open: nothing stays bound.
    os_file_close(file->handle);
    open_files.erase(number);
    raise_error(open_error_number(-result));
}

int64_t file_length(int32_t number) {
    OpenFile* file = bound_file(number);
    if (!file) return 0;
    int64_t size = os_file_size(file->handle);
    if (size < 0) {
        raise_error(kBadFileMode);
        return 0;
    }
    return size;
}

void file_get(int32_t number, int64_t position, ByteRange range, bool has_position) {
    if (error_pending()) return;
    OpenFile* file = bound_file(number);
    if (!file) return;
    if (!file->may_read) return raise_error(kPathFileAccessError);
    if (!move_to(*file, position, has_position)) return;
    int64_t length = std::max<int32_t>(range.length, 0);
    int64_t got = os_file_read(file->handle, range.address, length);
    if (got < 0) return raise_error(transfer_error_number(static_cast<int>(-got)));
    // Past the end: zero bytes, without an error.
    std::memset(static_cast<char*>(range.address) + got, 0, length - got);
}

void file_put(int32_t number, int64_t position, ByteRange range, bool has_position) {
    if (error_pending()) return;
    OpenFile* file = bound_file(number);
    if (!file) return;
    if (!file->may_write) return raise_error(kPathFileAccessError);
    if (!move_to(*file, position, has_position)) return;
    int64_t length = std::max<int32_t>(range.length, 0);
    int64_t put = os_file_write(file->handle, range.address, length);
    if (put < 0) return raise_error(transfer_error_number(static_cast<int>(-put)));
    if (put < length) raise_error(kPathFileAccessError);
}

void file_put_string(int32_t number, int64_t position, ByteRange range, bool has_position) {
    file_put(number, position, range, has_position);
}

void file_close(int32_t number) {
    if (error_pending()) return;
    auto found = open_files.find(number);
    if (found == open_files.end()) return;
    os_file_close(found->second.handle);
    open_files.erase(found);
}

void file_close_all() {
    for (auto& [number, file] : open_files) os_file_close(file.handle);
    open_files.clear();
}

}  // namespace platform
