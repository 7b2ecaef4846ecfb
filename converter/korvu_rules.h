#pragma once
// The Korvu codepage: UTF-8 sequences under seven lead bytes, each written as one byte.
#include <cstdint>
#include <span>

namespace converter {

struct KorvuRule {
    // Accepted continuation bytes, inclusive ranges; a single value has low == high.
    uint8_t second_low, second_high;
    uint8_t third_low, third_high;  // three-byte sequences only
    // The Korvu byte, or for a range of letters what is added to the second byte.
    int16_t output;
    bool output_follows_second;
    uint32_t write_step;  // the step that writes the Korvu byte
};

struct KorvuBlock {
    uint8_t lead;
    uint32_t first_step;
    int continuation_bytes;  // 1 or 2; also how far a match moves the position
    uint32_t read_steps[2];
    std::span<const KorvuRule> rules;  // tested in this order
};

// The blocks in the order the dispatch compares their lead bytes.
extern const std::span<const KorvuBlock> korvu_rules;

// What the block's rules do with continuation bytes: at most one rule takes them.
struct KorvuMatch {
    int16_t output = -1;  // the Korvu byte, or -1 when no rule takes them
    uint16_t write_step = 0;
};

// How far a match moves the position: 2 in block E2, 1 in the others. Told by a test
// rather than read from the block, so that the next pass need not wait for the read.
inline int32_t match_advance(const KorvuBlock& block) { return block.continuation_bytes == 2 ? 2 : 1; }

// The block of a lead byte, or nullptr for any other byte.
const KorvuBlock* block_of_lead(int32_t byte_code);
KorvuMatch match_sequence(const KorvuBlock& block, int32_t second, int32_t third);

}  // namespace converter
