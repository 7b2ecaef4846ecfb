// 16 bytes at a time with SSSE3; built for that instruction set alone.
#include <immintrin.h>

#include "converter/korvu_stretch_nibbles.h"

namespace converter {

namespace {

// Gives convert_by_nibbles its 16-byte loads, stores, tables and lead test.
struct Ssse3 {
    static constexpr size_t kWidth = 16;
    static __m128i load(const uint8_t* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
    static void store(uint8_t* bytes, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value); }
    // One 128-bit register holds the whole 16-entry table.
    static __m128i table(const uint8_t (&entries)[16]) { return load(entries); }
    static bool has_lead(__m128i bytes, __m128i high, __m128i low) {
        const __m128i nibble = _mm_set1_epi8(0x0F);
        // The 16-bit shift lets bits of the neighbouring byte in; masking with 0x0F keeps just
        // each byte's high nibble.
        __m128i both = _mm_and_si128(_mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble)),
                                     _mm_shuffle_epi8(low, _mm_and_si128(bytes, nibble)));
        // 0xFFFF means all 16 lanes are zero, so no byte is a lead byte.
        return _mm_movemask_epi8(_mm_cmpeq_epi8(both, _mm_setzero_si128())) != 0xFFFF;
    }
};

}  // namespace

StretchDone convert_stretch_ssse3(const Stretch& stretch) { return convert_by_nibbles<Ssse3>(stretch); }

}  // namespace converter
