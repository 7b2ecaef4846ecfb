// load_font: finds the file, checks the option words and hands the bytes over to the
// font that FreeType makes of them.
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/os_files.h"
#include "platform/font/font.h"
#include "platform/font/font_folders.h"
#include "platform/font/font_table.h"
#include "platform/ground/errors.h"

namespace platform {

namespace {

constexpr int32_t kLargestPixelSize = 2048;

struct OptionWord {
    std::string_view word;
    int32_t bit;
};
constexpr std::array<OptionWord, 6> kOptionWords{{
    {"BOLD", kBold},
    {"ITALIC", kItalic},
    {"UNDERLINE", kUnderline},
    {"DONTBLEND", kDontBlend},
    {"MONOSPACE", kMonospace},
    {"UNICODE", kUnicode},
}};

std::string_view trim_blanks(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    return part;
}

// The sum of the words' bits; nothing for an unknown or repeated word.
std::optional<int32_t> parse_option_words(const ByteString& options) {
    if (options.empty()) return 0;
    ByteString upper = options;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    int32_t bits = 0;
    std::string_view rest = upper;
    for (;;) {
        size_t comma = rest.find(',');
        std::string_view part = trim_blanks(rest.substr(0, comma));
        int32_t bit = 0;
        for (const OptionWord& option : kOptionWords)
            if (part == option.word) bit = option.bit;
        if (bit == 0 || (bits & bit)) return std::nullopt;
        bits |= bit;
        if (comma == std::string_view::npos) return bits;
        rest.remove_prefix(comma + 1);
    }
}

// Larger than any font file: such a file is refused before it is read.
constexpr int64_t kLargestFontFile = 256 << 20;

// The whole file; false when it cannot be read whole or no font is that large.
bool read_whole_file(int handle, std::vector<uint8_t>& bytes) {
    int64_t size = os_file_size(handle);
    if (size < 0 || size > kLargestFontFile) return false;
    bytes.resize(static_cast<size_t>(size));
    return os_file_read(handle, bytes.data(), size) == size;
}

// One attempt under one name; nothing when the file does not open.
std::optional<int32_t> load_font_file(const std::string& name, int32_t pixel_size, const ByteString& options) {
    int handle = os_file_open_to_read(name);
    if (handle < 0) return std::nullopt;
    std::optional<int32_t> option_bits = parse_option_words(options);
    if (!option_bits) {
        os_file_close(handle);
        raise_error(kIllegalFunctionCall);
        return 0;
    }
    std::vector<uint8_t> bytes;
    bool read = read_whole_file(handle, bytes);
    os_file_close(handle);
    if (!read) return -1;
    return font_load_bytes(std::move(bytes), pixel_size, *option_bits);
}

}  // namespace

int32_t load_font(const ByteString& file_name, int32_t pixel_size, const ByteString& options) {
    if (error_pending()) return -1;
    if (pixel_size <= 0) {
        raise_error(kIllegalFunctionCall);
        return 0;
    }
    if (pixel_size > kLargestPixelSize || file_name.empty()) return -1;
    if (auto result = load_font_file(file_name, pixel_size, options)) return *result;
    for (const std::string& folder : system_font_folders())
        if (auto result = load_font_file(folder + "/" + file_name, pixel_size, options)) return *result;
    return -1;
}

}  // namespace platform
