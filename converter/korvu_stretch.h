#pragma once
// A stretch of the byte loop converted at once: the passes up to a given position, over
// bytes already read ahead, into room for output already at hand.
//
// A lead byte is never the continuation byte of a sequence, so every lead byte starts a
// pass of its own. Whether a byte is written, left out or taken into a sequence, and
// what it becomes, then follows from that byte and its two neighbours on each side;
// only where the output goes runs from byte to byte. The wide paths take many bytes at
// a time on that account.
#include <cstddef>
#include <cstdint>

namespace converter {

struct Stretch {
    const uint8_t* input;  // from the byte of the stretch's first pass on
    size_t count;          // input bytes at hand
    size_t pass_limit;     // passes start only below this index
    // The input ends after count bytes: a lead byte whose continuation bytes would lie
    // beyond it is left out. Otherwise the stretch ends before such a lead byte.
    bool input_ends;
    uint8_t* output;
    size_t room;
};

struct StretchDone {
    size_t taken;    // input bytes taken by the passes: where the next pass starts
    size_t written;
};

// Runs the passes up to the pass limit, or fewer where the input at hand or the room
// runs out first.
StretchDone convert_stretch(const Stretch& stretch);

// The ways of converting, widest last; each gives the same bytes.
enum class StretchPath { kPlain, kSsse3, kAvx2, kAvx512 };
// Whether this processor can run the path.
bool stretch_path_runs(StretchPath path);
StretchDone convert_stretch_by(StretchPath path, const Stretch& stretch);

// The step that wrote output byte `index` of a stretch that took `taken` bytes from
// `input`: the write step of the rule that made it, or that of a plain copy; 0 when the
// stretch wrote no such byte.
uint32_t stretch_write_step(const uint8_t* input, size_t taken, size_t index);

}  // namespace converter
