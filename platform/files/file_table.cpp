/*
 * Keeps the open files by number in a map that owns each record, with an array mirroring numbers
 * below kQuickFileNumbers for lookup without a search, and the file holding bytes back. An atomic
 * three-state gate orders table changes and hand-overs to the operating system between the program
 * thread and a thread ending the process: bind and unbind take it, and once a thread takes it for
 * exit no call here gives it back.
 */
#include "platform/files/file_table.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/clock/clock.h"
#include "platform/files/os_files.h"
#include "platform/ground/errors.h"

namespace platform {

// Null where a number is unbound; these pointers refer to records that open_files owns.
OpenFile* quick_files[kQuickFileNumbers] = {};
OpenFile* holding_file = nullptr;
bool step_wanted = false;

namespace {
std::map<int32_t, std::unique_ptr<OpenFile>> open_files;

enum Handover : int { kIdle, kHanding, kEnding };
// kIdle: free; kHanding: a hand-over or table change under way; kEnding: taken for good by
// take_handover_for_exit.
std::atomic<int> handover{kIdle};

}  // namespace

void begin_handover() {
    int idle = kIdle;
    // Once the process is ending the program thread waits for its end.
    while (!handover.compare_exchange_strong(idle, kHanding)) {
        // A failed compare_exchange_strong writes the state it found into idle, so the expected
        // value is reset before each try.
        idle = kIdle;
        sleep_milliseconds(10);
    }
}
void end_handover() { handover.store(kIdle); }

bool take_handover_for_exit() {
    int idle = kIdle;
    // Succeeds only from kIdle; afterwards begin_handover keeps waiting.
    return handover.compare_exchange_strong(idle, kEnding);
}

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
    // The array points into the record the map owns, so both change under the same gate.
    if (number < kQuickFileNumbers) quick_files[number] = file.get();
    open_files[number] = std::move(file);
    end_handover();
}

void unbind(int32_t number) {
    begin_handover();
    auto found = open_files.find(number);
    // Cleared before the erase so holding_file never points at a freed record.
    if (holding_file == found->second.get()) holding_file = nullptr;
    os_file_close(found->second->handle);
    if (number < kQuickFileNumbers) quick_files[number] = nullptr;
    open_files.erase(found);
    end_handover();
}

bool already_open(int handle) {
    for (auto& [number, file] : open_files)
        if (os_same_file(file->handle, handle)) return true;
    return false;
}

void for_each_open_file(const std::function<void(OpenFile&)>& visit) {
    for (auto& [number, file] : open_files) visit(*file);
}

void forget_all_files() {
    // Destroys the records without closing handles, which the caller has closed already.
    open_files.clear();
    std::fill(std::begin(quick_files), std::end(quick_files), nullptr);
    holding_file = nullptr;
}

}  // namespace platform
