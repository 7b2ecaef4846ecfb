// load_font: where fonts are looked up, option words, size limits, handles, and
// font_load_memory's own copy of the bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "platform/ground/errors.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::error_pending;
using platform::find_font;
using platform::load_font;
using platform::pending_error;
using test_support::kMonoFont;
using test_support::kProportionalFont;
using FontLoadMemory = test_support::FreshScreen;
using LoadFont = test_support::FreshScreen;

// Pixel size for every load outside the size cases; it lies inside the 1 to 2048 range that
// SizeLimits accepts, and a MONOSPACE load at this size gets a cell height of 40.
constexpr int kSize = 40;

// Loads with MONOSPACE because only a font loaded with that bit has a positive cell width (see
// OptionWords). Each call takes the next free handle, so two calls use 32 and 33.
int32_t cell_width_of(const std::string& file) {
    return find_font(load_font(file, kSize, "MONOSPACE"))->cell_width();
}

// Which file a lookup should end up reading. kFoundNames is indexed by these values, so the two
// must stay in the same order.
enum class Found { kWorkingFolder, kSystemFolder, kNothing };
const char* const kFoundNames[] = {"WorkingFolder", "SystemFolder", "Nothing"};

struct LookupCase {
    const char* name;
    std::string working_folder_file;  // what lies there under the name: a font file, "folder" or "text"
    Found found;
};
void PrintTo(const LookupCase& lookup, std::ostream* out) {
    *out << lookup.name << " over \"" << lookup.working_folder_file << "\": " << kFoundNames[static_cast<int>(lookup.found)];
}

// The base resets images, fonts and the pending error before and after each case, so handles start
// at 32 every time.
class FontLookup : public test_support::FreshScreenWithParam<LookupCase> {};

// The working folder holds DejaVu Sans under the name of the system's DejaVu Sans Mono,
// so the cell width tells which file was read.
TEST_P(FontLookup, WorkingFolderFirstThenTheSystemsFontFolders) {
    const LookupCase& param = GetParam();
    // Both widths are measured before the working folder changes. They take handles 32 and 33, so
    // the lookup below gets 34 or later, hence ASSERT_GE rather than ASSERT_EQ.
    int32_t sans_width = cell_width_of(kProportionalFont);
    int32_t mono_width = cell_width_of(kMonoFont);
    // If the two fonts had equal widths, the cell width could not tell which file was read.
    ASSERT_NE(sans_width, mono_width);
    // Makes an empty temporary folder the current directory until the end of the scope.
    test_support::WorkingFolder folder;
    // "folder" puts a directory under the name, "text" a file that is no font, any other non-empty
    // value copies that font file, and "" leaves the name free.
    if (param.working_folder_file == "folder")
        fs::create_directory(param.name);
    else if (param.working_folder_file == "text")
        std::ofstream(param.name) << "not a font\n";
    else if (!param.working_folder_file.empty())
        fs::copy_file(param.working_folder_file, param.name);

    int32_t handle = load_font(param.name, kSize, "MONOSPACE");
    // Neither a missing file nor a file that is no font raises an error; both only give -1.
    EXPECT_FALSE(error_pending());
    switch (param.found) {
        case Found::kWorkingFolder: ASSERT_GE(handle, 32); EXPECT_EQ(find_font(handle)->cell_width(), sans_width); break;
        case Found::kSystemFolder: ASSERT_GE(handle, 32); EXPECT_EQ(find_font(handle)->cell_width(), mono_width); break;
        // With "text", the file found in the working folder stops the search: the system's real
        // font of that name is not tried. A directory under the name does not stop it.
        case Found::kNothing: EXPECT_EQ(handle, -1); break;
    }
}

// The fourth case shows that a relative path with folders in it is also looked up under the system
// font folders.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontLookup,
    testing::Values(LookupCase{"DejaVuSansMono.ttf", kProportionalFont, Found::kWorkingFolder},
                    LookupCase{"DejaVuSansMono.ttf", "", Found::kSystemFolder},
                    LookupCase{"DejaVuSansMono.ttf", "folder", Found::kSystemFolder},
                    LookupCase{"truetype/dejavu/DejaVuSansMono.ttf", "", Found::kSystemFolder},
                    LookupCase{"DejaVuSansMono.ttf", "text", Found::kNothing},
                    LookupCase{"NoSuchFontAnywhere.ttf", "", Found::kNothing},
                    LookupCase{"NoSuchFontAnywhere.ttf", "folder", Found::kNothing}),
    [](const testing::TestParamInfo<LookupCase>& info) {
        // Built from the index and the outcome, because the font names contain dots and slashes
        // that are not allowed in test names.
        return "case" + std::to_string(info.index) + "_" + kFoundNames[static_cast<int>(info.param.found)];
    });

// The bits seen in the accepted cases are BOLD 1, MONOSPACE 16 and UNICODE 32. Together, ITALIC,
// UNDERLINE and DONTBLEND add the remaining 14 of 63. For example, "bold, MONOSPACE" gives 1 + 16
// = 17.
struct OptionCase {
    const char* words;
    int32_t bits;  // -1: refused with error 5
};
void PrintTo(const OptionCase& option, std::ostream* out) { *out << '"' << option.words << "\" gives " << option.bits; }

class OptionWords : public test_support::FreshScreenWithParam<OptionCase> {};

TEST_P(OptionWords, AreCheckedAfterTheFileIsFound) {
    const OptionCase& param = GetParam();
    int32_t handle = load_font(kMonoFont, kSize, param.words);
    if (param.bits < 0) {
        // A refused word list gives 0, not the -1 that a missing file gives.
        EXPECT_EQ(handle, 0);
        EXPECT_EQ(pending_error(), platform::kIllegalFunctionCall);
        platform::clear_error();
        // Clearing the error and loading again still gives 32, so the refused call left the handle
        // counter where it was.
        EXPECT_EQ(load_font(kMonoFont, kSize, ""), 32) << "the refused load took no handle";
        return;
    }
    ASSERT_EQ(handle, 32);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(find_font(handle)->option_bits(), param.bits);
    // Only a font loaded with the MONOSPACE bit gets a cell width greater than zero.
    EXPECT_EQ(find_font(handle)->cell_width() > 0, (param.bits & platform::kMonospace) != 0);
}

// Words are compared without regard to case and may have spaces around them. A repeated word is
// refused even in another case, as are an unknown word, an empty word around a comma, a separator
// other than a comma, a tab, and a lone space. Yet "" is accepted as no options.
INSTANTIATE_TEST_SUITE_P(
    Words, OptionWords,
    testing::Values(OptionCase{"", 0}, OptionCase{"MONOSPACE", 16}, OptionCase{"monospace", 16},
                    OptionCase{"  MonoSpace  ", 16}, OptionCase{"bold, MONOSPACE", 17},
                    OptionCase{"BOLD,ITALIC,UNDERLINE,DONTBLEND,MONOSPACE,UNICODE", 63}, OptionCase{"unicode", 32},
                    OptionCase{"MONOSPACE,MONOSPACE", -1}, OptionCase{"bold, Bold", -1}, OptionCase{"MONO", -1},
                    OptionCase{"MONOSPACE,", -1}, OptionCase{",", -1}, OptionCase{"MONOSPACE;BOLD", -1},
                    OptionCase{"MONOSPACE BOLD", -1}, OptionCase{"\tMONOSPACE", -1}, OptionCase{" ", -1}),
    [](const testing::TestParamInfo<OptionCase>& info) {
        return "case" + std::to_string(info.index) + (info.param.bits < 0 ? "_refused" : "_accepted");
    });

// The words are checked only after the file is found, so a missing file still gives a plain -1
// with no error.
TEST_F(OptionWords, BadWordsForAMissingFileGiveMinusOneWithoutError) {
    EXPECT_EQ(load_font("NoSuchFontAnywhere.ttf", kSize, "MONOSPACE,MONOSPACE"), -1);
    EXPECT_FALSE(error_pending());
}

struct SizeCase {
    std::string name;
    int32_t size;
    int32_t result;  // 32: loaded
    bool error;
};
void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << '"' << size.name << "\" at " << size.size << " gives " << size.result << (size.error ? " and error 5" : "");
}

class SizeLimits : public test_support::FreshScreenWithParam<SizeCase> {};

TEST_P(SizeLimits, GiveTheirResults) {
    const SizeCase& param = GetParam();
    EXPECT_EQ(load_font(param.name, param.size, "MONOSPACE"), param.result);
    EXPECT_EQ(error_pending(), param.error);
    if (param.error) {
        EXPECT_EQ(pending_error(), platform::kIllegalFunctionCall);
    }
    if (param.result == 32) {
        // A loaded font's cell height equals the requested size.
        EXPECT_EQ(find_font(32)->cell_height(), param.size);
    }
}

// 1 and 2048 load, while 2049 gives -1 without an error. Sizes 0 and -240 give 0 with error 5. An
// empty name gives -1 at a valid size but 0 with error 5 at size 0, so the size is checked before
// any lookup.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeLimits,
    testing::Values(SizeCase{kMonoFont, 1, 32, false}, SizeCase{kMonoFont, 2048, 32, false},
                    SizeCase{kMonoFont, 2049, -1, false}, SizeCase{kMonoFont, 0, 0, true},
                    SizeCase{kMonoFont, -240, 0, true}, SizeCase{"", 240, -1, false}, SizeCase{"", 0, 0, true}),
    [](const testing::TestParamInfo<SizeCase>& info) { return "case" + std::to_string(info.index); });

// While an error is pending, the call gives -1 and leaves that error unchanged.
TEST_F(LoadFont, DoesNothingWhileAnErrorIsPending) {
    platform::raise_error(platform::kFileNotFound);
    EXPECT_EQ(load_font(kMonoFont, kSize, "MONOSPACE"), -1);
    EXPECT_EQ(pending_error(), platform::kFileNotFound);
    platform::clear_error();
    EXPECT_EQ(load_font(kMonoFont, kSize, "MONOSPACE"), 32);
}

// The failed first load takes no handle. The 29 loads then get 32 through 60, past the 48 where
// SetFontRefused finds nothing loaded, and 61 stays empty.
TEST_F(LoadFont, HandlesCountUpFrom32AndTheTableGrowsPast48) {
    EXPECT_EQ(load_font("NoSuchFontAnywhere.ttf", kSize, ""), -1);
    for (int32_t expected = 32; expected <= 60; ++expected) {
        ASSERT_EQ(load_font(kMonoFont, 8, ""), expected);
        ASSERT_NE(find_font(expected), nullptr);
    }
    EXPECT_EQ(find_font(61), nullptr);
}

TEST_F(FontLoadMemory, KeepsItsOwnCopyOfTheBytes) {
    std::vector<uint8_t> bytes = test_support::file_bytes(kMonoFont);
    // Takes the option bits as a number, not as words.
    int32_t handle = platform::font_load_memory(bytes.data(), static_cast<int64_t>(bytes.size()), kSize, platform::kMonospace);
    ASSERT_EQ(handle, 32);
    // Zeroing and then freeing the caller's buffer before rendering shows that the font keeps
    // bytes of its own.
    std::fill(bytes.begin(), bytes.end(), 0);
    bytes = {};
    const platform::GlyphCell& cell = find_font(handle)->glyph_cell('A');
    // More than 20 lit pixels in 'A' means the glyph really came from the font.
    EXPECT_GT(std::count(cell.pixels.begin(), cell.pixels.end(), 1), 20);
}

TEST_F(FontLoadMemory, BytesThatAreNoFontGiveMinusOneAndTakeNoHandle) {
    std::vector<uint8_t> garbage(4096, 0x5A);
    // Neither unreadable bytes nor a zero length raise an error, and neither takes a handle: the
    // next load still gets 32.
    EXPECT_EQ(platform::font_load_memory(garbage.data(), 4096, kSize, 0), -1);
    EXPECT_EQ(platform::font_load_memory(garbage.data(), 0, kSize, 0), -1);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(load_font(kMonoFont, kSize, ""), 32);
}

}  // namespace
