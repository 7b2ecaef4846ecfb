#pragma once
// Inside the file service: handing held-back bytes to the operating system, and telling
// in its box each byte that fails, with the step that put it.
#include <cstddef>
#include <cstdint>

#include "platform/files/open_files.h"

namespace platform {

// Hands over the file's held-back bytes. A byte put by an earlier step that fails is
// told now, in its box; one put by the step still running is that step's error.
void settle(OpenFile& file);
// Writes a run of input bytes that passes would copy unchanged, in one call after what
// is held back. A held byte that fails is told by the hand-over that follows, with its
// step; a byte of the run that fails is left to a pass of its own, which tells it.
int64_t write_through(OpenFile& in, int64_t offset, OpenFile& out, const uint8_t* bytes, size_t count);

}  // namespace platform
