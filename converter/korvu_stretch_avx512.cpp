// 64 bytes at a time with AVX-512: table lookups by byte permutes (VBMI), the bytes that
// are written packed together (VBMI2). Built for that instruction set alone; it runs
// only where the processor has it.
#include <immintrin.h>

#include "converter/korvu_flat_tables.h"
#include "converter/korvu_stretch_paths.h"

namespace converter {

namespace {

constexpr size_t kBlock = 64;

__m512i load(const uint8_t* bytes) { return _mm512_loadu_si512(bytes); }

// Each lane's entry of a 64-byte table, by the low six bits of the lane's byte. (The
// zero-masked form: the plain one trips a false warning of the compiler's own header.)
__m512i lookup(const __m512i& table, __m512i bytes) { return _mm512_maskz_permutexvar_epi8(~0ull, bytes, table); }

// The six pair tables as three two-register tables: the low bit of a table's index
// picks its half.
struct PairTables {
    __m512i halves[kPairTables];
};

struct Tables {
    __m512i lead_of_slot, pair_table_of_slot, triple_second, triple_output, triple_lead;
    PairTables outputs, taken;
};

Tables load_tables() {
    const KorvuFlatTables& flat = korvu_flat_tables;
    Tables tables;
    tables.lead_of_slot = load(flat.lead_of_slot);
    tables.pair_table_of_slot = load(flat.pair_table_of_slot);
    tables.triple_second = load(flat.triple_second);
    tables.triple_output = load(flat.triple_output);
    tables.triple_lead = _mm512_set1_epi8(static_cast<char>(flat.triple_lead));
    for (int table = 0; table < kPairTables; ++table) {
        tables.outputs.halves[table] = load(flat.pair_output[table]);
        tables.taken.halves[table] = load(flat.pair_taken[table]);
    }
    return tables;
}

// Each lane's entry in the pair table of its lane's table number: tables 0 and 1 but where
// the lane's number is 2 or 3 (middle_tables) or 4 or 5 (last_tables).
__m512i pair_lookup(const PairTables& pairs, __m512i index, __mmask64 middle_tables, __mmask64 last_tables) {
    __m512i first = _mm512_permutex2var_epi8(pairs.halves[0], index, pairs.halves[1]);
    __m512i second = _mm512_permutex2var_epi8(pairs.halves[2], index, pairs.halves[3]);
    __m512i third = _mm512_permutex2var_epi8(pairs.halves[4], index, pairs.halves[5]);
    return _mm512_mask_mov_epi8(_mm512_mask_mov_epi8(first, middle_tables, second), last_tables, third);
}

__mmask64 continuation_lanes(__m512i bytes) {
    return _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, _mm512_set1_epi8(static_cast<char>(0xC0))),
                                  _mm512_set1_epi8(static_cast<char>(0x80)));
}

}  // namespace

StretchDone convert_stretch_avx512(const Stretch& stretch) {
    static const Tables tables = load_tables();
    const __m512i low_six = _mm512_set1_epi8(0x3F);
    size_t at = 0;
    size_t made = 0;
    // A block starts at a pass; its lanes read up to two bytes past it.
    while (at + kBlock + 2 <= stretch.count && at + kBlock <= stretch.pass_limit && made + kBlock <= stretch.room) {
        __m512i bytes = load(stretch.input + at);
        __mmask64 leads = _mm512_cmpeq_epi8_mask(lookup(tables.lead_of_slot, bytes), bytes);
        if (leads == 0) {
            _mm512_storeu_si512(stretch.output + made, bytes);
            at += kBlock;
            made += kBlock;
            continue;
        }
        __m512i seconds = load(stretch.input + at + 1);
        __m512i thirds = load(stretch.input + at + 2);
        __mmask64 second_continues = continuation_lanes(seconds);
        __mmask64 triple_leads = _mm512_mask_cmpeq_epi8_mask(leads, bytes, tables.triple_lead);

        // Two-byte sequences: the lead's table number, its low bit as bit 6 of the index.
        __m512i table = lookup(tables.pair_table_of_slot, bytes);
        __m512i half = _mm512_and_si512(_mm512_slli_epi16(table, 6), _mm512_set1_epi8(0x40));
        __m512i index = _mm512_ternarylogic_epi64(seconds, low_six, half, 0xEA);  // (a & b) | c
        __m512i pair_of_table = _mm512_and_si512(table, _mm512_set1_epi8(0x06));
        __mmask64 middle_tables = _mm512_cmpeq_epi8_mask(pair_of_table, _mm512_set1_epi8(0x02));
        __mmask64 last_tables = _mm512_cmpeq_epi8_mask(pair_of_table, _mm512_set1_epi8(0x04));
        __m512i pair_taken = pair_lookup(tables.taken, index, middle_tables, last_tables);
        __mmask64 pairs = _mm512_mask_test_epi8_mask(leads & ~triple_leads & second_continues, pair_taken, pair_taken);
        __m512i pair_outputs = pair_lookup(tables.outputs, index, middle_tables, last_tables);

        // Three-byte sequences: the third byte names the second byte that goes with it.
        __mmask64 triples = _mm512_mask_cmpeq_epi8_mask(triple_leads & second_continues & continuation_lanes(thirds),
                                                        lookup(tables.triple_second, thirds), seconds);
        __m512i triple_outputs = lookup(tables.triple_output, thirds);

        __mmask64 taken_along = (pairs << 1) | (triples << 1) | (triples << 2);
        __mmask64 written = ~taken_along & (~leads | pairs | triples);
        __m512i values = _mm512_mask_mov_epi8(_mm512_mask_mov_epi8(bytes, pairs, pair_outputs), triples, triple_outputs);
        _mm512_storeu_si512(stretch.output + made, _mm512_maskz_compress_epi8(written, values));
        made += static_cast<size_t>(__builtin_popcountll(written));
        // A sequence that starts in the last lanes takes bytes of the next block.
        size_t beyond = (triples >> 63) ? 2 : ((pairs >> 63) | ((triples >> 62) & 1));
        at += kBlock + beyond;
    }
    return convert_passes(stretch, {at, made}, stretch.pass_limit);
}

}  // namespace converter
