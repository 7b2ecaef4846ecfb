#pragma once
// The narrower wide paths: lead bytes found 16 or 32 at a time by two nibble lookups
// (byte shuffles). A block without one is copied whole; a block holding one goes pass
// by pass. Included by one file per instruction set, each built for its own.
#include <cstddef>
#include <cstdint>

#include "converter/korvu_flat_tables.h"
#include "converter/korvu_stretch_paths.h"

namespace converter {

namespace {

// A byte is a lead byte when the entry of its high nibble and that of its low nibble
// share a bit: each high nibble of a lead byte has a bit of its own.
struct LeadNibbles {
    uint8_t high[16] = {};
    uint8_t low[16] = {};
};

LeadNibbles lead_nibbles() {
    LeadNibbles nibbles;
    int bits_used = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (korvu_flat_tables.continuation_count[byte] == 0) continue;
        uint8_t& high = nibbles.high[byte >> 4];
        if (high == 0) high = static_cast<uint8_t>(1 << bits_used++);
        nibbles.low[byte & 0x0F] |= high;
    }
    return nibbles;
}

// Vector is a small set of operations on one vector width: kWidth, load, store,
// table (a 16-byte table for each lane) and has_lead.
template <class Vector>
StretchDone convert_by_nibbles(const Stretch& stretch) {
    static const LeadNibbles nibbles = lead_nibbles();
    const auto high = Vector::table(nibbles.high);
    const auto low = Vector::table(nibbles.low);
    constexpr size_t width = Vector::kWidth;
    StretchDone done{0, 0};
    while (done.taken + width <= stretch.count && done.taken + width <= stretch.pass_limit &&
           done.written + width <= stretch.room) {
        auto bytes = Vector::load(stretch.input + done.taken);
        if (!Vector::has_lead(bytes, high, low)) {
            Vector::store(stretch.output + done.written, bytes);
            done = {done.taken + width, done.written + width};
            continue;
        }
        size_t block_end = done.taken + width;
        done = convert_passes(stretch, done, block_end);
        if (done.taken < block_end) break;  // out of input or room before the block's end
    }
    return convert_passes(stretch, done, stretch.pass_limit);
}

}  // namespace

}  // namespace converter
