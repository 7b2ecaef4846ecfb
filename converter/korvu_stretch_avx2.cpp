// 32 bytes at a time with AVX2; built for that instruction set alone.
#include <immintrin.h>

#include "converter/korvu_stretch_nibbles.h"

namespace converter {

namespace {

// Gives convert_by_nibbles its 32-byte loads, stores, tables and lead test.
struct Avx2 {
    static constexpr size_t kWidth = 32;
    static __m256i load(const uint8_t* bytes) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)); }
    static void store(uint8_t* bytes, __m256i value) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value); }
    static __m256i table(const uint8_t (&entries)[16]) {
        // The byte shuffle looks up within each 128-bit half, so the 16-entry table must be copied
        // into both halves.
        return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
    }
    static bool has_lead(__m256i bytes, __m256i high, __m256i low) {
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        // The 16-bit shift carries bits across from the neighbouring byte; masking with 0x0F
        // leaves only each byte's own high nibble.
        __m256i both = _mm256_and_si256(_mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble)),
                                        _mm256_shuffle_epi8(low, _mm256_and_si256(bytes, nibble)));
        // All 32 lanes zero sets every mask bit, which as an int is -1.
        return _mm256_movemask_epi8(_mm256_cmpeq_epi8(both, _mm256_setzero_si256())) != -1;
    }
};

}  // namespace

StretchDone convert_stretch_avx2(const Stretch& stretch) { return convert_by_nibbles<Avx2>(stretch); }

size_t ascii_blocks_avx2(const uint8_t* input, size_t count) {
    size_t at = 0;
    // Returns the start of the first 128-byte block that holds a byte of 0x80 or above, or the end
    // of the last whole block.
    for (; at + 128 <= count; at += 128) {
        const __m256i* four = reinterpret_cast<const __m256i*>(input + at);
        __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(four), _mm256_loadu_si256(four + 1)),
                                      _mm256_or_si256(_mm256_loadu_si256(four + 2), _mm256_loadu_si256(four + 3)));
        if (_mm256_movemask_epi8(any)) break;
    }
    return at;
}

}  // namespace converter
