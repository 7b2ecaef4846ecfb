/*
 * Converts UTF-8 input into Korvu bytes through whichever path this processor runs best, and gives
 * the file service the helpers that go with a converted stretch. convert_passes is the
 * byte-at-a-time loop that every path falls back on; it works from the flat tables.
 * stretch_write_steps replays the taken bytes through the block rules to name the step behind each
 * byte written, and last_pass_start finds where the final pass began.
 */
#include "converter/korvu_stretch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>

#include "converter/korvu_flat_tables.h"
#include "converter/korvu_rules.h"
#include "converter/korvu_stretch_paths.h"

namespace converter {

namespace {

// The step that copies a byte which is not a lead byte.
constexpr uint32_t kCopyStep = 552;

// The Korvu byte of the sequence that the lead byte starts, or -1 where no rule takes
// the bytes after it.
int sequence_output(const KorvuFlatTables& tables, uint8_t lead, const uint8_t* after) {
    // Continuation bytes run from 0x80 to 0xBF, so their low six bits index the 64-entry tables:
    // 0xA5 uses entry 0x25.
    uint8_t second = after[0];
    if (!is_continuation(second)) return -1;
    if (lead == tables.triple_lead) {
        uint8_t third = after[1];
        // Each third byte admits only the second byte that triple_second holds for it; any other
        // pairing starts no sequence.
        if (!is_continuation(third) || tables.triple_second[third & 0x3F] != second) return -1;
        return tables.triple_output[third & 0x3F];
    }
    // A two-byte lead picks its pair table by its own low six bits, and pair_taken says whether
    // that table accepts the second byte.
    int table = tables.pair_table_of_slot[lead & 0x3F];
    return tables.pair_taken[table][second & 0x3F] ? tables.pair_output[table][second & 0x3F] : -1;
}

using PathFunction = StretchDone (*)(const Stretch&);

StretchDone convert_stretch_plain(const Stretch& stretch) { return convert_passes(stretch, {0, 0}, stretch.pass_limit); }

// kPlain, and any value outside the enum, fall through to the plain loop.
PathFunction path_function(StretchPath path) {
    switch (path) {
        case StretchPath::kAvx512: return convert_stretch_avx512;
        case StretchPath::kAvx2: return convert_stretch_avx2;
        case StretchPath::kSsse3: return convert_stretch_ssse3;
        case StretchPath::kPlain: break;
    }
    return convert_stretch_plain;
}

// Tried widest first, so the first path that runs is the widest this processor has.
PathFunction widest_path_function() {
    for (StretchPath path : {StretchPath::kAvx512, StretchPath::kAvx2, StretchPath::kSsse3})
        if (stretch_path_runs(path)) return path_function(path);
    return convert_stretch_plain;
}

}  // namespace

StretchDone convert_passes(const Stretch& stretch, StretchDone done, size_t stop) {
    const KorvuFlatTables& tables = korvu_flat_tables;
    const size_t end = std::min({stop, stretch.pass_limit, stretch.count});
    size_t at = done.taken;
    size_t made = done.written;
    // A pass writes at most one byte, so checking for room before each pass is enough.
    while (at < end && made < stretch.room) {
        uint8_t byte = stretch.input[at];
        size_t after = tables.continuation_count[byte];
        if (after == 0) {
            stretch.output[made++] = byte;
            at += 1;
            continue;
        }
        // The sequence's last byte would lie at or past count: with count 10, a lead at 8 that
        // needs two more bytes would need index 10.
        if (at + after >= stretch.count) {
            if (!stretch.input_ends) break;  // the bytes it needs are still to come
            at += 1;
            continue;
        }
        int output = sequence_output(tables, byte, stretch.input + at + 1);
        if (output < 0) {
            at += 1;  // a lead byte that starts no sequence is left out
            continue;
        }
        stretch.output[made++] = static_cast<uint8_t>(output);
        at += after + 1;
    }
    return {at, made};
}

bool stretch_path_runs(StretchPath path) {
    __builtin_cpu_init();
    switch (path) {
        case StretchPath::kAvx512:
            return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
                   __builtin_cpu_supports("avx512vbmi2");
        case StretchPath::kAvx2: return __builtin_cpu_supports("avx2");
        case StretchPath::kSsse3: return __builtin_cpu_supports("ssse3");
        case StretchPath::kPlain: break;
    }
    // The plain path needs no instruction set, so it always runs.
    return true;
}

StretchDone convert_stretch_by(StretchPath path, const Stretch& stretch) { return path_function(path)(stretch); }

StretchDone convert_korvu_stretch(const Stretch& stretch) {
    // Chosen on the first call and then kept; a static local is initialized once, even when
    // several threads call.
    static const PathFunction widest = widest_path_function();
    return widest(stretch);
}

// A lead whose sequence would run past taken, or that no rule accepts, yields no step, just as it
// yields no byte.
size_t stretch_write_steps(const uint8_t* input, size_t taken, uint32_t* steps) {
    size_t made = 0;
    size_t at = 0;
    while (at < taken) {
        const KorvuBlock* block = block_of_lead(input[at]);
        if (!block) {
            steps[made++] = kCopyStep;
            at += 1;
            continue;
        }
        size_t after = block->continuation_bytes;
        KorvuMatch match;
        // Reads the continuation bytes only when the whole sequence lies within taken; otherwise
        // match keeps -1 and the lead is skipped.
        if (at + after < taken) match = match_sequence(*block, input[at + 1], after == 2 ? input[at + 2] : 0x20);
        if (match.output < 0) {
            at += 1;
            continue;
        }
        steps[made++] = match.write_step;
        at += after + 1;
    }
    return made;
}

size_t unchanged_run(const uint8_t* input, size_t count) {
    // Bytes below 0x80 are never lead bytes; many are tested at a time.
    static const bool avx2 = stretch_path_runs(StretchPath::kAvx2);
    size_t at = avx2 ? ascii_blocks_avx2(input, count) : 0;
#if defined(__SSE2__)
    // ORing four 16-byte loads gathers their high bits; movemask turns nonzero once any of the 64
    // bytes is 0x80 or above, and the bytewise loop below then finds which one.
    for (; at + 64 <= count; at += 64) {
        const __m128i* four = reinterpret_cast<const __m128i*>(input + at);
        __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(four), _mm_loadu_si128(four + 1)),
                                   _mm_or_si128(_mm_loadu_si128(four + 2), _mm_loadu_si128(four + 3)));
        if (_mm_movemask_epi8(any)) break;
    }
#endif
    while (at < count && input[at] < 0x80) ++at;
    return at;
}

size_t last_pass_start(const uint8_t* input, size_t taken) {
    const KorvuFlatTables& tables = korvu_flat_tables;
    // A sequence ending with the last byte taken began its pass; otherwise that byte did.
    for (size_t back = 2; back >= 1; --back) {
        if (taken <= back) continue;
        uint8_t lead = input[taken - 1 - back];
        // With taken 5, back 2 tests input[2] as a lead of two continuation bytes at 3 and 4, and
        // back 1 then tests input[3].
        if (tables.continuation_count[lead] == back && sequence_output(tables, lead, input + taken - back) >= 0)
            return taken - 1 - back;
    }
    return taken - 1;
}

const platform::StretchConverter korvu_stretch_converter{convert_korvu_stretch, stretch_write_steps, unchanged_run,
                                                         last_pass_start};

}  // namespace converter
