#include "platform/keyboard/key_table.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

constexpr uint8_t kEscape = 27;

// Scan codes of the US layout, for each character a key gives with or without Shift.
constexpr std::array<uint8_t, 128> make_scan_codes() {
    std::array<uint8_t, 128> scan{};
    struct Row {
        std::string_view plain, shifted;
        uint8_t first;
    };
    constexpr Row rows[] = {
        {"1234567890-=", "!@#$%^&*()_+", 2},
        {"qwertyuiop[]", "QWERTYUIOP{}", 16},
        {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
        {"zxcvbnm,./", "ZXCVBNM<>?", 44},
    };
    for (const Row& row : rows) {
        for (size_t i = 0; i < row.plain.size(); ++i) {
            scan[static_cast<uint8_t>(row.plain[i])] = static_cast<uint8_t>(row.first + i);
            scan[static_cast<uint8_t>(row.shifted[i])] = static_cast<uint8_t>(row.first + i);
        }
    }
    scan['\\'] = scan['|'] = 43;
    scan[' '] = 57;
    scan[kEscape] = 1;
    scan['\b'] = 14;
    scan['\t'] = 15;
    scan['\r'] = scan['\n'] = 28;
    for (uint8_t letter = 1; letter <= 26; ++letter) {  // Ctrl+A .. Ctrl+Z
        if (letter != '\b' && letter != '\t' && letter != '\n' && letter != '\r')
            scan[letter] = scan['a' + letter - 1];
    }
    return scan;
}

constexpr std::array<uint8_t, 128> scan_codes = make_scan_codes();

// Values as in the key table: 0 buffers nothing, above 255 an extended entry of
// value / 256.
struct ExtendedRow {
    uint8_t key;
    uint16_t plain, shift, ctrl, alt;
};

constexpr uint16_t ext(unsigned code) { return static_cast<uint16_t>(code * 256); }

constexpr ExtendedRow extended_rows[] = {
    {59, ext(59), ext(84), ext(94), ext(104)},       // F1
    {60, ext(60), ext(85), ext(95), ext(105)},       // F2
    {61, ext(61), ext(86), ext(96), ext(106)},       // F3
    {62, ext(62), ext(87), ext(97), ext(107)},       // F4
    {63, ext(63), ext(88), ext(98), ext(108)},       // F5
    {64, ext(64), ext(89), ext(99), ext(109)},       // F6
    {65, ext(65), ext(90), ext(100), ext(110)},      // F7
    {66, ext(66), ext(91), ext(101), ext(111)},      // F8
    {67, ext(67), ext(92), ext(102), ext(112)},      // F9
    {68, ext(68), ext(93), ext(103), ext(113)},      // F10
    {133, ext(133), ext(135), ext(137), ext(139)},   // F11
    {134, ext(134), ext(136), ext(138), ext(140)},   // F12
    {71, ext(71), ext(71), ext(119), ext(151)},      // Home
    {72, ext(72), ext(72), ext(141), ext(152)},      // Up
    {73, ext(73), ext(73), ext(132), ext(153)},      // PgUp
    {75, ext(75), ext(75), ext(115), ext(155)},      // Left
    {76, ext(76), ext(76), ext(143), 0},             // keypad centre
    {77, ext(77), ext(77), ext(116), ext(157)},      // Right
    {79, ext(79), ext(79), ext(117), ext(159)},      // End
    {80, ext(80), ext(80), ext(145), ext(160)},      // Down
    {81, ext(81), ext(81), ext(118), ext(161)},      // PgDn
    {82, ext(82), ext(82), ext(146), ext(162)},      // Ins
    {83, ext(83), ext(83), ext(147), ext(163)},      // Del
};

KeyEntry entry_from_value(uint16_t value, uint8_t scan) {
    if (value == 0) return {};
    if (value > 255) return {true, 0, static_cast<uint8_t>(value / 256)};
    return {true, static_cast<uint8_t>(value), scan};
}

// The modifier that picks the table's column: Alt before Ctrl before Shift.
uint16_t column(const KeyStroke& key, uint16_t plain, uint16_t shift, uint16_t ctrl, uint16_t alt) {
    if (key.alt) return alt;
    if (key.ctrl) return ctrl;
    if (key.shift) return shift;
    return plain;
}

KeyEntry look_up_character(const KeyStroke& key) {
    uint8_t scan = key.code < scan_codes.size() ? scan_codes[key.code] : 0;
    if (key.code == kEscape) return entry_from_value(column(key, kEscape, kEscape, kEscape, 0), scan);
    // Alt with a character key gives the key's scan code as an extended code.
    if (key.alt) return entry_from_value(ext(scan), scan);
    return {true, key.code, scan};
}

KeyEntry look_up_extended(const KeyStroke& key) {
    for (const ExtendedRow& row : extended_rows)
        if (row.key == key.code) return entry_from_value(column(key, row.plain, row.shift, row.ctrl, row.alt), 0);
    return {true, 0, key.code};
}

}  // namespace

KeyEntry look_up_key(const KeyStroke& key) {
    switch (key.kind) {
        case KeyKind::character: return look_up_character(key);
        case KeyKind::extended: return look_up_extended(key);
        default: return {};
    }
}

}  // namespace platform
