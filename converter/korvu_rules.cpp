#include "converter/korvu_rules.h"

#include <array>
#include <iterator>

#include "converter/korvu_flat_tables.h"

namespace converter {

namespace {

// A three-byte sequence E2 second third.
constexpr KorvuRule e2(uint8_t second, uint8_t third, int16_t output, uint32_t step) {
    return {second, second, third, third, output, false, step};
}
// A two-byte sequence lead second.
constexpr KorvuRule pair(uint8_t second, int16_t output, uint32_t step) {
    return {second, second, 0, 0, output, false, step};
}
// A run of letters in alphabetical order: the Korvu byte is the second byte plus shift.
constexpr KorvuRule letters(uint8_t first, uint8_t last, int16_t shift, uint32_t step) {
    return {first, last, 0, 0, shift, true, step};
}

constexpr KorvuRule block_e2[] = {
    e2(0x80, 0x9E, 246, 68),   // U+201E „
    e2(0x80, 0x9F, 247, 73),   // U+201F ‟
    e2(0x80, 0x9C, 244, 78),   // U+201C “
    e2(0x80, 0x9D, 245, 83),   // U+201D ”
    e2(0x80, 0x98, 240, 88),   // U+2018 ‘
    e2(0x80, 0x99, 241, 93),   // U+2019 ’
    e2(0x80, 0x9A, 242, 98),   // U+201A ‚
    e2(0x80, 0x9B, 243, 103),  // U+201B ‛
    {0x80, 0x80, 0x93, 0x94, 196, false, 108},  // U+2013 – and U+2014 —
    e2(0x80, 0xA6, 255, 113),  // U+2026 …
    e2(0x80, 0x97, 208, 118),  // U+2017 ‗
    e2(0x96, 0xAA, 209, 123),  // U+25AA ▪
    e2(0x96, 0xAB, 210, 128),  // U+25AB ▫
    e2(0x96, 0x80, 28, 133),   // U+2580 ▀
    e2(0x96, 0x81, 29, 138),   // U+2581 ▁
    e2(0x96, 0x84, 30, 143),   // U+2584 ▄
    e2(0x8C, 0xA0, 209, 148),  // U+2320 ⌠
    e2(0x8C, 0xA1, 210, 153),  // U+2321 ⌡
    e2(0x89, 0x88, 127, 158),  // U+2248 ≈
    e2(0x82, 0x8A, 11, 163),   // U+208A ₊
    e2(0x82, 0x8B, 12, 168),   // U+208B ₋
};

constexpr KorvuRule block_c2[] = {
    pair(0xA0, 32, 179),   // U+00A0 no-break space
    pair(0xAB, 252, 184),  // U+00AB «
    pair(0xBB, 253, 189),  // U+00BB »
    pair(0xB5, 249, 194),  // U+00B5 µ
    pair(0xA1, 211, 199),  // U+00A1 ¡
    pair(0xBF, 212, 204),  // U+00BF ¿
};

constexpr KorvuRule block_c3[] = {
    pair(0x84, 0, 216),    // Ä
    pair(0xA4, 1, 221),    // ä
    pair(0x96, 2, 226),    // Ö
    pair(0xB6, 3, 231),    // ö
    pair(0x9C, 4, 236),    // Ü
    pair(0xBC, 5, 241),    // ü
    pair(0x9F, 6, 246),    // ß
    pair(0x87, 14, 251),   // Ç
    pair(0xA7, 15, 256),   // ç
    pair(0x82, 198, 261),  // Â
    pair(0xA2, 199, 266),  // â
    pair(0x8A, 200, 271),  // Ê
    pair(0xAA, 201, 276),  // ê
    pair(0x8E, 202, 281),  // Î
    pair(0xAE, 203, 286),  // î
    pair(0x94, 204, 291),  // Ô
    pair(0xB4, 205, 296),  // ô
    pair(0x9B, 206, 301),  // Û
    pair(0xBB, 207, 306),  // û
    pair(0x89, 16, 311),   // É
    pair(0xA9, 17, 316),   // é
    pair(0x80, 18, 321),   // À
    pair(0xA0, 19, 326),   // à
    pair(0x88, 20, 331),   // È
    pair(0xA8, 21, 336),   // è
    pair(0x8C, 22, 341),   // Ì
    pair(0xAC, 23, 346),   // ì
    pair(0x92, 24, 351),   // Ò
    pair(0xB2, 25, 356),   // ò
    pair(0x99, 26, 361),   // Ù
    pair(0xB9, 27, 366),   // ù
    pair(0xB7, 31, 371),   // ÷
    pair(0x8F, 189, 376),  // Ï
    pair(0xAF, 190, 381),  // ï
    pair(0x91, 213, 386),  // Ñ
    pair(0xB1, 214, 391),  // ñ
    pair(0x9D, 215, 396),  // Ý
    pair(0xBD, 216, 401),  // ý
    pair(0x86, 220, 406),  // Æ
    pair(0xA6, 221, 411),  // æ
    pair(0x81, 7, 416),    // Á
    pair(0xA1, 8, 421),    // á
    pair(0x93, 11, 426),   // Ó
    pair(0xB3, 12, 431),   // ó
    pair(0x8D, 28, 436),   // Í
    pair(0xAD, 29, 441),   // í
    pair(0x9A, 30, 446),   // Ú
    pair(0xBA, 31, 451),   // ú
};

constexpr KorvuRule block_c4[] = {
    pair(0x82, 181, 463),  // Ă
    pair(0x83, 182, 468),  // ă
    pair(0x94, 183, 473),  // Ĕ
    pair(0x95, 184, 478),  // ĕ
};

constexpr KorvuRule block_c5[] = {
    pair(0x92, 222, 490),  // Œ
    pair(0x93, 223, 495),  // œ
    pair(0x8E, 185, 500),  // Ŏ
    pair(0x8F, 186, 505),  // ŏ
};

constexpr KorvuRule block_d0[] = {
    pair(0x81, 250, 517),              // Ё
    pair(0x8E, 187, 522),              // Ў
    letters(0x90, 0xBF, -16, 527),     // А to п: 128 to 175
};

constexpr KorvuRule block_d1[] = {
    pair(0x91, 251, 538),              // ё
    pair(0x9E, 188, 543),              // ў
    letters(0x80, 0x8F, 96, 548),      // р to я: 224 to 239
};

constexpr KorvuBlock blocks[] = {
    {0xE2, 58, 2, {62, 63}, block_e2},
    {0xC2, 171, 1, {174, 0}, block_c2},
    {0xC3, 208, 1, {211, 0}, block_c3},
    {0xC4, 455, 1, {458, 0}, block_c4},
    {0xC5, 482, 1, {485, 0}, block_c5},
    {0xD0, 509, 1, {512, 0}, block_d0},
    {0xD1, 530, 1, {533, 0}, block_d1},
};

}  // namespace

const std::span<const KorvuBlock> korvu_rules = blocks;
constinit const KorvuFlatTables korvu_flat_tables = make_flat_tables(blocks);

namespace {

// What the rule writes for continuation bytes that it takes.
constexpr int32_t rule_output(const KorvuRule& rule, int32_t second) {
    return rule.output_follows_second ? second + rule.output : rule.output;
}

// One lookup for all rules, made from the rules above when the program is built: a
// block's continuation bytes give what the rule that takes them writes. Keys: the
// block's place and the second byte for two-byte sequences; for block E2 the second
// byte, which lies in 80-BF, and the third.
struct MatchIndex {
    std::array<KorvuMatch, std::size(blocks) * 256> pairs{};
    std::array<KorvuMatch, 64 * 256> triples{};
    std::array<const KorvuBlock*, 256> block_of_byte{};
};

constexpr MatchIndex make_match_index() {
    MatchIndex index;
    for (const KorvuBlock& block : blocks) {
        index.block_of_byte[block.lead] = &block;
        for (const KorvuRule& rule : block.rules) {
            for (int second = rule.second_low; second <= rule.second_high; ++second) {
                KorvuMatch match{static_cast<int16_t>(rule_output(rule, second)), static_cast<uint16_t>(rule.write_step)};
                if (block.continuation_bytes == 1) {
                    index.pairs[(&block - blocks) * 256 + second] = match;
                    continue;
                }
                if (second < 0x80 || second > 0xBF) throw "a second byte outside 80-BF";
                for (int third = rule.third_low; third <= rule.third_high; ++third)
                    index.triples[(second - 0x80) * 256 + third] = match;
            }
        }
    }
    return index;
}

constinit const MatchIndex match_index = make_match_index();

}  // namespace

const KorvuBlock* block_of_lead(int32_t byte_code) {
    return byte_code >= 0 && byte_code < 256 ? match_index.block_of_byte[byte_code] : nullptr;
}

KorvuMatch match_sequence(const KorvuBlock& block, int32_t second, int32_t third) {
    if (block.continuation_bytes == 1) return match_index.pairs[(&block - blocks) * 256 + second];
    if (second < 0x80 || second > 0xBF) return {};
    return match_index.triples[(second - 0x80) * 256 + third];
}

}  // namespace converter
