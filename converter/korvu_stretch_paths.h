#pragma once
// The paths behind convert_korvu_stretch. Each wide path is built for its own instruction set
// and leaves to convert_passes what it cannot take in whole blocks.
#include <cstddef>

#include "converter/korvu_stretch.h"

namespace converter {

// Passes one at a time from where `done` stands, starting none at or after `stop`.
StretchDone convert_passes(const Stretch& stretch, StretchDone done, size_t stop);

StretchDone convert_stretch_ssse3(const Stretch& stretch);
StretchDone convert_stretch_avx2(const Stretch& stretch);
StretchDone convert_stretch_avx512(const Stretch& stretch);

// How many bytes lead the input in whole blocks of bytes below 0x80.
size_t ascii_blocks_avx2(const uint8_t* input, size_t count);

}  // namespace converter
