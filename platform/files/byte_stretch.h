#pragma once
// A program's conversion of many bytes at once, which the file service runs over the
// bytes it has read ahead, straight into the bytes it holds back. The program gives
// the conversion; the file service knows nothing of what it does.
#include <cstddef>
#include <cstdint>

namespace platform {

struct Stretch {
    const uint8_t* input;  // from the byte of the stretch's first pass on
    size_t count;          // input bytes at hand
    size_t pass_limit;     // passes start only below this index
    // The input ends after count bytes: what lies beyond is not the input's. Otherwise
    // more of it is still to come, and a pass that needs it is left to the next stretch.
    bool input_ends;
    uint8_t* output;
    size_t room;
};

struct StretchDone {
    size_t taken;    // input bytes taken by the passes: where the next pass starts
    size_t written;
};

struct StretchConverter {
    StretchDone (*convert)(const Stretch& stretch);
    // Converts the `taken` bytes that a stretch took once more, giving the step that
    // wrote each byte it wrote; returns how many there are.
    size_t (*write_steps)(const uint8_t* input, size_t taken, uint32_t* steps);
    // How many of the bytes lead the input that passes copy unchanged, one by one (it
    // may stop before the first byte that a pass would change or leave out).
    size_t (*unchanged_run)(const uint8_t* input, size_t count);
    // Where the last of the passes over the `taken` bytes that a stretch took began.
    size_t (*last_pass)(const uint8_t* input, size_t taken);
};

}  // namespace platform
