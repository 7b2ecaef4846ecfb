#pragma once
// The Korvu rules laid out for converting many bytes at once. Made from the rule blocks
// when the program is built: the build fails where the rules lose a property that this
// layout relies on.
#include <cstdint>
#include <span>

#include "converter/korvu_rules.h"

namespace converter {

// Every continuation byte of the rules lies in 80-BF, so its low six bits tell it apart.
constexpr int kContinuationSlots = 64;
constexpr int kPairTables = 6;

struct KorvuFlatTables {
    // By byte value: 0 for a byte that is written as it is, else how many continuation
    // bytes the sequences of that lead byte take.
    uint8_t continuation_count[256];
    // By a byte's low six bits: the lead byte with those bits, or else a value whose low
    // six bits differ (which no byte with those bits equals).
    uint8_t lead_of_slot[64];
    // By a two-byte lead's low six bits: the index of its pair tables below.
    uint8_t pair_table_of_slot[64];
    // By the continuation byte's low six bits: 1 where a rule takes it, and its Korvu byte.
    uint8_t pair_taken[kPairTables][kContinuationSlots];
    uint8_t pair_output[kPairTables][kContinuationSlots];
    // The one lead byte of three-byte sequences. Their third bytes differ in their low six
    // bits, which give the second byte that goes with the third (0 where none does) and
    // the Korvu byte.
    uint8_t triple_lead;
    uint8_t triple_second[kContinuationSlots];
    uint8_t triple_output[kContinuationSlots];
};

constexpr bool is_continuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

// Throws, which stops a constant evaluation, where the rules do not fit the layout.
constexpr KorvuFlatTables make_flat_tables(std::span<const KorvuBlock> blocks) {
    KorvuFlatTables tables{};
    for (int slot = 0; slot < 64; ++slot) {
        tables.lead_of_slot[slot] = static_cast<uint8_t>(slot ^ 1);
        tables.pair_table_of_slot[slot] = 0;
    }
    int pair_tables = 0;
    int triple_blocks = 0;
    for (const KorvuBlock& block : blocks) {
        int slot = block.lead & 0x3F;
        if (tables.continuation_count[block.lead] != 0 || tables.lead_of_slot[slot] != (slot ^ 1))
            throw "two lead bytes share their low six bits";
        tables.continuation_count[block.lead] = static_cast<uint8_t>(block.continuation_bytes);
        tables.lead_of_slot[slot] = block.lead;
        if (is_continuation(block.lead)) throw "a lead byte is a continuation byte";
        if (block.continuation_bytes == 2) {
            if (++triple_blocks > 1) throw "more than one block of three-byte sequences";
            tables.triple_lead = block.lead;
        } else if (pair_tables == kPairTables) {
            throw "more blocks of two-byte sequences than pair tables";
        } else {
            tables.pair_table_of_slot[slot] = static_cast<uint8_t>(pair_tables++);
        }
        for (const KorvuRule& rule : block.rules) {
            for (int second = rule.second_low; second <= rule.second_high; ++second) {
                if (!is_continuation(second)) throw "a continuation byte outside 80-BF";
                int output = rule.output_follows_second ? second + rule.output : rule.output;
                if (block.continuation_bytes == 1) {
                    int table = tables.pair_table_of_slot[slot];
                    if (tables.pair_taken[table][second & 0x3F]) throw "two rules take one sequence";
                    tables.pair_taken[table][second & 0x3F] = 1;
                    tables.pair_output[table][second & 0x3F] = static_cast<uint8_t>(output);
                    continue;
                }
                for (int third = rule.third_low; third <= rule.third_high; ++third) {
                    if (!is_continuation(third)) throw "a continuation byte outside 80-BF";
                    if (tables.triple_second[third & 0x3F]) throw "two third bytes share their low six bits";
                    tables.triple_second[third & 0x3F] = static_cast<uint8_t>(second);
                    tables.triple_output[third & 0x3F] = static_cast<uint8_t>(output);
                }
            }
        }
    }
    if (pair_tables != kPairTables) throw "fewer blocks of two-byte sequences than pair tables";
    return tables;
}

// Made from korvu_rules.
extern const KorvuFlatTables korvu_flat_tables;

}  // namespace converter
