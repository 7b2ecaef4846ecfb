#include "platform/files/files.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/dialog/error_box.h"
#include "platform/files/open_files.h"
#include "platform/files/os_files.h"
#include "platform/ground/errors.h"
#include "platform/ground/requests.h"

namespace platform {

OpenFile* quick_files[kQuickFileNumbers] = {};
OpenFile* holding_file = nullptr;
bool step_wanted = false;

namespace {

std::map<int32_t, std::unique_ptr<OpenFile>> open_files;
bool settling = false;
// Runs that passes copy unchanged, at least this long, are written straight from the
// piece read ahead instead of being held back.
constexpr size_t kWriteThrough = 16 * 1024;

// Held-back bytes go to the operating system one hand-over at a time: by the program
// thread (or the stop sequence), or for good by a thread that ends the process.
enum Handover : int { kIdle, kHanding, kEnding };
std::atomic<int> handover{kIdle};

void begin_handover() {
    int idle = kIdle;
    // Once the process is ending the program thread waits for its end.
    while (!handover.compare_exchange_strong(idle, kHanding)) {
        idle = kIdle;
        sleep_milliseconds(10);
    }
}
void end_handover() { handover.store(kIdle); }

// The bound record, or nullptr after raising 52.
OpenFile* find_file(int32_t number) {
    if (number >= 0 && number < kQuickFileNumbers) return quick_files[number];
    auto found = open_files.find(number);
    return found == open_files.end() ? nullptr : found->second.get();
}

OpenFile* bound_file(int32_t number) {
    OpenFile* file = find_file(number);
    if (!file) raise_error(kBadFileNameOrNumber);
    return file;
}

void bind(int32_t number, std::unique_ptr<OpenFile> file) {
    begin_handover();
    if (number < kQuickFileNumbers) quick_files[number] = file.get();
    open_files[number] = std::move(file);
    end_handover();
}

void unbind(int32_t number) {
    begin_handover();
    auto found = open_files.find(number);
    if (holding_file == found->second.get()) holding_file = nullptr;
    os_file_close(found->second->handle);
    if (number < kQuickFileNumbers) quick_files[number] = nullptr;
    open_files.erase(found);
    end_handover();
}

// The steps that wrote the bytes of the stretch that failed last, found once for all of
// them: a full disk fails every byte of it in turn.
struct StretchSteps {
    StretchOrigin origin{};
    std::vector<uint32_t> steps;
};
StretchSteps stretch_steps;

uint32_t step_in_stretch(const StretchOrigin& origin, size_t index) {
    if (!(stretch_steps.origin == origin)) {
        // Bytes that are gone count as zero bytes, as reads past the end do.
        std::vector<uint8_t> input(origin.taken);
        os_file_read_at(origin.input_handle, input.data(), origin.taken, origin.input_offset);
        stretch_steps.steps.resize(origin.taken);
        stretch_steps.steps.resize(origin.converter->write_steps(input.data(), origin.taken, stretch_steps.steps.data()));
        stretch_steps.origin = origin;
    }
    return index < stretch_steps.steps.size() ? stretch_steps.steps[index] : 0;
}

// Hands over the file's held-back bytes. A byte put by an earlier step that fails is
// told now, in its box; one put by the step still running is that step's error.
void settle(OpenFile& file) {
    settling = true;
    while (!file.behind.empty()) {
        begin_handover();
        int64_t put = os_file_write(file.handle, file.behind.pending(), file.behind.pending_count());
        if (put > 0) {
            file.behind.consume(put);
            file.os_offset += put;
            end_handover();
            continue;
        }
        int32_t number = put < 0 ? transfer_error_number(static_cast<int>(-put)) : kPathFileAccessError;
        WriteBehind::Origin origin = file.behind.oldest_origin();
        uint32_t step = origin.stretch ? step_in_stretch(*origin.stretch, origin.index) : origin.step;
        if (step == WriteBehind::kUnstamped) {
            // Later puts of a failing step do nothing.
            file.behind.discard();
            file.position = file.os_offset;
            end_handover();
            raise_error(number);
            break;
        }
        file.behind.consume(1);  // missing from the file; the next byte goes in its place
        file.position -= 1;
        file.behind.hold_for_box();
        end_handover();
        if (error_box_says_yes(number, step)) {
            file.behind.release_hold();
            continue;
        }
        begin_handover();
        file.behind.discard();
        file.position = file.os_offset;
        end_handover();
        settling = false;
        stop_after_no(number);
    }
    if (holding_file == &file) holding_file = nullptr;
    settling = false;
}

// The operating system's position to the program's, after the read-ahead is dropped.
bool forget_read_ahead(OpenFile& file) {
    if (file.ahead.empty() && file.position == file.os_offset) return true;
    file.ahead.forget();
    if (file.position == file.os_offset) return true;
    if (os_file_seek(file.handle, file.position) != 0) return false;
    file.os_offset = file.position;
    return true;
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

bool already_open(int handle) {
    for (auto& [number, file] : open_files)
        if (os_same_file(file->handle, handle)) return true;
    return false;
}

void mark_unstamped(OpenFile& file) {
    holding_file = &file;
    step_wanted = true;
}

// Writes a run of input bytes that passes would copy unchanged, in one call after what
// is held back. A held byte that fails is told by the hand-over that follows, with its
// step; a byte of the run that fails is left to a pass of its own, which tells it.
int64_t write_through(OpenFile& in, int64_t offset, OpenFile& out, const uint8_t* bytes, size_t count) {
    begin_handover();
    const int64_t held = static_cast<int64_t>(out.behind.pending_count());
    int64_t put = std::max<int64_t>(
        os_file_write_pair(out.handle, out.behind.pending(), held, bytes, static_cast<int64_t>(count)), 0);
    out.behind.consume(std::min(put, held));
    out.os_offset += put;
    end_handover();
    if (put < held) {
        settle(out);
        return 0;
    }
    if (holding_file == &out) holding_file = nullptr;
    const int64_t moved = put - held;
    out.position += moved;
    in.position = offset + moved;
    return moved;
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
        if (result >= 0 && already_open(result)) {
            // Opened again under another number (a link to it, say), emptying it would
            // destroy what is read from it: refused as a file in use.
            os_file_close(result);
            return raise_error(kPermissionDenied);
        }
        if (result >= 0) {
            auto file = std::make_unique<OpenFile>();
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
    settle(*file);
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
    if (!file->behind.empty() && !error_pending()) settle(*file);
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
        settle(*file);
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
        settle(*holding_file);
        if (error_pending()) return;
    }
    if (has_position) {
        int64_t offset = position - 1;
        if (offset < 0) return raise_error(kBadRecordNumber);
        settle(*file);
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
            settle(*file);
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
                             const StretchConverter& converter) {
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
    if (unchanged >= kWriteThrough) return write_through(*in, offset, *out, input, unchanged);
    uint8_t* space = out->behind.free_space();
    Stretch stretch{input, static_cast<size_t>(at_hand),
                    static_cast<size_t>(pass_end - position), offset + at_hand == input_end, space, out->behind.room()};
    StretchDone done = converter.convert(stretch);
    if (done.taken == 0) return 0;
    if (done.written > 0) {
        out->behind.took_stretch(done.written, {&converter, in->handle, offset, done.taken});
        out->position += done.written;
        holding_file = out;
    }
    in->position = offset + done.taken;
    return done.taken;
}

void file_close(int32_t number) {
    if (error_pending()) return;
    OpenFile* file = find_file(number);
    if (!file) return;
    // Bytes held back for another file may have been converted from this one, which
    // tells their steps when they fail.
    if (holding_file && holding_file != file) settle(*holding_file);
    if (error_pending()) return;
    settle(*file);
    if (error_pending()) return;
    unbind(number);
}

void file_close_all() {
    begin_handover();
    for (auto& [number, file] : open_files) {
        WriteBehind& behind = file->behind;
        os_file_write(file->handle, behind.pending(), behind.pending_at_exit());
        os_file_close(file->handle);
    }
    open_files.clear();
    std::fill(std::begin(quick_files), std::end(quick_files), nullptr);
    holding_file = nullptr;
    end_handover();
}

void file_settle_before_show(bool box_waits) {
    if (holding_file && !settling) settle(*holding_file);
    if (box_waits)
        for (auto& [number, file] : open_files) file->ahead.forget();
}

bool file_flush_for_exit() {
    int idle = kIdle;
    if (!handover.compare_exchange_strong(idle, kEnding)) return false;
    for (auto& [number, file] : open_files) {
        WriteBehind& behind = file->behind;
        if (size_t count = behind.pending_at_exit())
            os_file_write_without_waiting(file->handle, behind.pending(), count);
    }
    return true;
}

}  // namespace platform
