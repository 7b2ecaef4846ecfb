#include "platform/files/files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "platform/files/file_table.h"
#include "platform/files/hand_over.h"
#include "platform/files/open_files.h"
#include "platform/files/os_files.h"
#include "platform/ground/errors.h"

namespace platform {

namespace {

// Runs that passes copy unchanged, at least this long, are written straight from the
// piece read ahead instead of being held back.
constexpr size_t kWriteThrough = 16 * 1024;

// The operating system's position to the program's, after the read-ahead is dropped.
bool forget_read_ahead(OpenFile& file) {
    if (file.ahead.empty() && file.position == file.os_offset) return true;
    file.ahead.forget();
    if (file.position == file.os_offset) return true;
    if (os_file_seek(file.handle, file.position) != 0) return false;
    file.os_offset = file.position;
    return true;
}

// Before bytes read ahead go, what stretches converted from them is handed over: a byte
// that fails is told with the step that those very bytes give.
void hand_over_stretches() {
    if (holding_file && holding_file->behind.has_stretches()) hand_over_held_back(*holding_file);
}

// Reads a piece at the offset into the read-ahead: the bytes got, 0 at the end, or -errno.
// At the end the piece holds zero bytes, so that reads past the end cost no system call each.
int64_t read_piece(OpenFile& file, int64_t offset) {
    char* piece = file.ahead.piece_at(offset);
    int64_t got = os_file_read(file.handle, piece, ReadAhead::kCapacity);
    if (got < 0) return got;
    if (got == 0) {
        file.ahead.took_end();
        return 0;
    }
    file.ahead.took(got);
    file.os_offset += got;
    return got;
}

void put_byte(ByteRange range, uint8_t byte) {
    if (range.length > 0) *static_cast<uint8_t*>(range.address) = byte;
}

void mark_unstamped(OpenFile& file) {
    holding_file = &file;
    step_wanted = true;
}

}  // namespace

void file_open(const ByteString& name, int32_t number, FileUse use) {
    if (error_pending()) return;
    if (number < 1) return raise_error(kBadFileNameOrNumber);
    if (find_file(number)) return raise_error(kFileAlreadyOpen);
    // The operating system's copy of the name takes both separators.
    std::string os_name = name;
    std::replace(os_name.begin(), os_name.end(), '\\', '/');
    // Its memory before the file is touched: a run short of memory ends here, before a
    // missing file is made or an earlier output emptied.
    auto file = std::make_unique<OpenFile>();
    file->ahead.reserve();
    file->behind.reserve();
    static constexpr Access kAnyFile[] = {Access::kReadWrite, Access::kReadOnly, Access::kWriteOnly};
    static constexpr Access kPipeOutput[] = {Access::kWriteOnly};
    const std::span<const Access> attempts =
        use == FileUse::kOutput && os_file_is_pipe(os_name) ? std::span<const Access>(kPipeOutput) : kAnyFile;
    int result = 0;
    for (Access access : attempts) {
        result = os_file_open(os_name, access);
        if (result >= 0 && already_open(result)) {
            // Opened again under another number (a link to it, say), emptying it would
            // destroy what is read from it: refused as a file in use.
            os_file_close(result);
            return raise_error(kPermissionDenied);
        }
        if (result >= 0) {
            file->handle = result;
            file->may_read = access != Access::kWriteOnly;
            file->may_write = access != Access::kReadOnly;
            bind(number, std::move(file));
            return;
        }
    }
    raise_error(open_error_number(-result));
}

void file_truncate_if_writable(int32_t number) {
    if (error_pending()) return;
    OpenFile* file = bound_file(number);
    if (!file || !file->may_write) return;
    hand_over_stretches();  // a failure below forgets the file
    if (error_pending()) return;
    hand_over_held_back(*file);
    if (error_pending()) return;
    file->ahead.forget();
    int result = os_file_empty(file->handle);
    if (result == 0) return;
    // Reported like a failed open: nothing stays bound.
    unbind(number);
    raise_error(open_error_number(-result));
}

int64_t file_length(int32_t number) {
    OpenFile* file = bound_file(number);
    if (!file) return 0;
    if (!file->behind.empty() && !error_pending()) hand_over_held_back(*file);
    int64_t size = os_file_size(file->handle);
    if (size < 0) {
        raise_error(kBadFileMode);
        return 0;
    }
    return size;
}

void file_get_through_os(int32_t number, int64_t position, ByteRange range, bool has_position) {
    if (error_pending()) return;
    OpenFile* file = bound_file(number);
    if (!file) return;
    if (!file->may_read) return raise_error(kPathFileAccessError);
    if (!file->behind.empty()) {
        hand_over_held_back(*file);
        if (error_pending()) return;
    }
    if (has_position) {
        int64_t offset = position - 1;
        if (offset < 0) return raise_error(kBadRecordNumber);
        // Moving inside what was read ahead needs no move of the operating system's.
        if (!file->ahead.holds(offset) && offset != file->os_offset) {
            file->ahead.forget();
            if (os_file_seek(file->handle, offset) != 0) return raise_error(kBadFileMode);
            file->os_offset = offset;
        }
        file->position = offset;
    }
    char* into = static_cast<char*>(range.address);
    int64_t length = std::max<int32_t>(range.length, 0);
    while (length > 0) {
        if (!file->ahead.holds(file->position)) {
            hand_over_stretches();
            if (error_pending()) return;
            if (file->position != file->os_offset && !forget_read_ahead(*file))
                return raise_error(kBadFileMode);
            int64_t got = read_piece(*file, file->position);
            if (got < 0) return raise_error(transfer_error_number(static_cast<int>(-got)));
        }
        int64_t count = std::min(length, file->ahead.end() - file->position);
        std::memcpy(into, file->ahead.at(file->position), count);
        file->position += count;
        into += count;
        length -= count;
    }
}

void file_put_held_back(int32_t number, int64_t position, ByteRange range, bool has_position) {
    if (error_pending()) return;
    OpenFile* file = bound_file(number);
    if (!file) return;
    if (!file->may_write) return raise_error(kPathFileAccessError);
    if (holding_file && holding_file != file) {
        hand_over_held_back(*holding_file);
        if (error_pending()) return;
    }
    if (has_position) {
        int64_t offset = position - 1;
        if (offset < 0) return raise_error(kBadRecordNumber);
        hand_over_held_back(*file);
        if (error_pending()) return;
        file->ahead.forget();
        if (offset != file->os_offset) {
            if (os_file_seek(file->handle, offset) != 0) return raise_error(kBadFileMode);
            file->os_offset = offset;
        }
        file->position = offset;
    } else if (!file->ahead.empty()) {
        if (!forget_read_ahead(*file)) return raise_error(kBadFileMode);
    }
    const char* from = static_cast<const char*>(range.address);
    size_t length = std::max<int32_t>(range.length, 0);
    while (length > 0) {
        if (file->behind.room() == 0) {
            hand_over_held_back(*file);
            if (error_pending()) return;
        }
        size_t count = std::min(length, file->behind.room());
        file->behind.append(from, count);
        file->position += count;
        from += count;
        length -= count;
        mark_unstamped(*file);
    }
}

void file_put_string(int32_t number, int64_t position, ByteRange range, bool has_position) {
    file_put(number, position, range, has_position);
}

int64_t file_convert_stretch(int32_t from, int32_t to, int64_t position, int64_t pass_end, int64_t input_end,
                             ByteRange last_byte, const StretchConverter& converter) {
    if (error_pending() || position < 1 || position >= pass_end || position > input_end) return 0;
    OpenFile* in = find_file(from);
    OpenFile* out = find_file(to);
    if (!in || !out || in == out || !in->may_read || !out->may_write) return 0;
    if (!in->behind.empty() || !out->ahead.empty() || (holding_file && holding_file != out)) return 0;
    if (out->behind.has_unstamped()) return 0;
    int64_t offset = position - 1;
    if (!in->ahead.holds(offset)) return 0;
    int64_t at_hand = std::min(in->ahead.end(), input_end) - offset;
    const uint8_t* input = reinterpret_cast<const uint8_t*>(in->ahead.at(offset));
    size_t unchanged = converter.unchanged_run(input, std::min<size_t>(at_hand, pass_end - position));
    if (unchanged >= kWriteThrough) {
        int64_t moved = write_through(*in, offset, *out, input, unchanged);
        if (moved > 0) put_byte(last_byte, input[moved - 1]);  // each byte of the run is a pass
        return moved;
    }
    uint8_t* space = out->behind.free_space();
    Stretch stretch{input, static_cast<size_t>(at_hand),
                    static_cast<size_t>(pass_end - position), offset + at_hand == input_end, space, out->behind.room()};
    StretchDone done = converter.convert(stretch);
    if (done.taken == 0) return 0;
    if (done.written > 0) {
        out->behind.took_stretch(done.written, {&converter, input, done.taken});
        out->position += done.written;
        holding_file = out;
    }
    in->position = offset + done.taken;
    put_byte(last_byte, input[converter.last_pass(input, done.taken)]);
    return done.taken;
}

void file_close(int32_t number) {
    if (error_pending()) return;
    OpenFile* file = find_file(number);
    if (!file) return;
    // Bytes held back for another file may have been converted from this one, which
    // tells their steps when they fail.
    if (holding_file && holding_file != file) hand_over_held_back(*holding_file);
    if (error_pending()) return;
    hand_over_held_back(*file);
    if (error_pending()) return;
    unbind(number);
}

}  // namespace platform
