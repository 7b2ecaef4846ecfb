/*
 * Moves held-back bytes from a file's WriteBehind to the operating system under the hand-over
 * gate, and when a write fails finds the step that put the oldest byte so its error box can name
 * it. Bytes that a converted stretch wrote carry no step of their own; their steps are found by
 * running the converter again, once per failing stretch. write_through sends a long unchanged
 * input run behind the held bytes in one call, and the exit paths write without boxes or steps.
 */
#include "platform/files/hand_over.h"

#include <algorithm>
#include <vector>

#include "platform/dialog/error_box.h"
#include "platform/files/file_table.h"
#include "platform/files/files.h"
#include "platform/files/os_files.h"
#include "platform/ground/errors.h"
#include "platform/ground/requests.h"

namespace platform {

namespace {

// Set while hand_over_held_back runs, so a box it shows does not make file_hand_over_before_show
// start a second hand-over.
bool handing_over = false;

// The steps that wrote the bytes of the stretch that failed last, found once for all of
// them in a hand-over: a full disk fails every byte of it in turn.
struct StretchSteps {
    StretchOrigin origin{};
    std::vector<uint32_t> steps;
};
StretchSteps stretch_steps;

uint32_t step_in_stretch(const StretchOrigin& origin, size_t index) {
    // Recomputed only when another stretch fails; the later bytes of the same stretch read the
    // cached vector.
    if (!(stretch_steps.origin == origin)) {
        stretch_steps.steps.resize(origin.taken);
        // Room for taken steps is given first, then the vector shrinks to the count write_steps
        // returns.
        stretch_steps.steps.resize(origin.converter->write_steps(origin.input, origin.taken, stretch_steps.steps.data()));
        stretch_steps.origin = origin;
    }
    // An index past the found steps gives 0.
    return index < stretch_steps.steps.size() ? stretch_steps.steps[index] : 0;
}

// Once handed over, the bytes that a stretch converted may be read over by the next piece.
void forget_stretch_steps() { stretch_steps.origin = {}; }

}  // namespace

void hand_over_held_back(OpenFile& file) {
    handing_over = true;
    while (!file.behind.empty()) {
        // The gate is taken per write, so a thread ending the process can take it between writes.
        begin_handover();
        int64_t put = os_file_write(file.handle, file.behind.pending(), file.behind.pending_count());
        if (put > 0) {
            // A partial write consumes what went and loops for the rest.
            file.behind.consume(put);
            file.os_offset += put;
            end_handover();
            continue;
        }
        // A write that takes no bytes at all counts as an access error.
        int32_t number = put < 0 ? transfer_error_number(static_cast<int>(-put)) : kPathFileAccessError;
        WriteBehind::Origin origin = file.behind.oldest_origin();
        uint32_t step = origin.stretch ? step_in_stretch(*origin.stretch, origin.index) : origin.step;
        // An unstamped byte belongs to the step still running: that step raises the error itself,
        // and the position falls back to what the operating system has.
        if (step == WriteBehind::kUnstamped) {
            // Later puts of a failing step do nothing.
            file.behind.discard();
            file.position = file.os_offset;
            end_handover();
            raise_error(number);
            break;
        }
        // The file ends up one byte shorter than the program counted, so the position moves back
        // with it.
        file.behind.consume(1);  // missing from the file; the next byte goes in its place
        file.position -= 1;
        file.behind.hold_for_box();
        // The gate is released before the box, which may wait on the user for a long time.
        end_handover();
        // Yes goes on with the next held byte; no drops all that is held and stops the program.
        if (error_box_says_yes(number, step)) {
            file.behind.release_hold();
            continue;
        }
        begin_handover();
        file.behind.discard();
        file.position = file.os_offset;
        end_handover();
        handing_over = false;
        stop_after_no(number);
    }
    // After the loop nothing is held, so the file stops being the holding one, and the cached
    // steps go since the read-ahead they point into may be replaced.
    if (holding_file == &file) holding_file = nullptr;
    forget_stretch_steps();
    handing_over = false;
}

int64_t write_through(OpenFile& in, int64_t offset, OpenFile& out, const uint8_t* bytes, size_t count) {
    begin_handover();
    const int64_t held = static_cast<int64_t>(out.behind.pending_count());
    int64_t put = std::max<int64_t>(
        os_file_write_pair(out.handle, out.behind.pending(), held, bytes, static_cast<int64_t>(count)), 0);
    // Only the held part is consumed; bytes of the run were never held.
    out.behind.consume(std::min(put, held));
    out.os_offset += put;
    end_handover();
    // The run counts only if every held byte went: with 100 held and 60 put, the other 40 go
    // through the hand-over, which tells a failure with its step, and 0 is returned.
    if (put < held) {
        hand_over_held_back(out);
        return 0;
    }
    if (holding_file == &out) holding_file = nullptr;
    // With 10 held and a run of 20000, put 20010 gives moved 20000, and put 10005 gives moved
    // 9995.
    const int64_t moved = put - held;
    out.position += moved;
    in.position = offset + moved;
    return moved;
}

void file_close_all() {
    begin_handover();
    for_each_open_file([](OpenFile& file) {
        // Writes what pending_at_exit allows and closes, without boxes and without checking the
        // result.
        os_file_write(file.handle, file.behind.pending(), file.behind.pending_at_exit());
        os_file_close(file.handle);
    });
    forget_all_files();
    end_handover();
}

void file_hand_over_before_show(bool box_waits) {
    if (holding_file && !handing_over) hand_over_held_back(*holding_file);
    if (box_waits) for_each_open_file([](OpenFile& file) { file.ahead.forget(); });
}

bool file_flush_for_exit() {
    // Fails while the program thread holds the gate; once it succeeds, that thread never hands
    // bytes over again.
    if (!take_handover_for_exit()) return false;
    for_each_open_file([](OpenFile& file) {
        if (size_t count = file.behind.pending_at_exit())
            os_file_write_without_waiting(file.handle, file.behind.pending(), count);
    });
    return true;
}

}  // namespace platform
