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

#include "platform/files/byte_stretch.h"

namespace converter {

using platform::Stretch;
using platform::StretchDone;

// Runs the passes up to the pass limit, or fewer where the input at hand or the room
// runs out first.
StretchDone convert_korvu_stretch(const Stretch& stretch);

// The ways of converting, widest last; each gives the same bytes.
enum class StretchPath { kPlain, kSsse3, kAvx2, kAvx512 };
// Whether this processor can run the path.
bool stretch_path_runs(StretchPath path);
StretchDone convert_stretch_by(StretchPath path, const Stretch& stretch);

// The steps that wrote the bytes of a stretch that took `taken` bytes from `input`, one
// for each byte written: the write step of the rule that made it, or that of a plain
// copy. Returns how many bytes it wrote.
size_t stretch_write_steps(const uint8_t* input, size_t taken, uint32_t* steps);

// How many bytes lead the input before the first byte of 0x80 or above: passes copy
// them unchanged.
size_t unchanged_run(const uint8_t* input, size_t count);

// Where the last pass over the `taken` bytes began: a lead byte always begins a pass,
// so it lies at most two bytes back.
size_t last_pass_start(const uint8_t* input, size_t taken);

// All four, for the file service.
extern const platform::StretchConverter korvu_stretch_converter;

}  // namespace converter
