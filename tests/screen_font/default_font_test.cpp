// The font file the build places beside the executables for the alarm clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using DefaultFont = test_support::FreshScreen;

// The face file the build places; the first test loads it by this bare name from the build folder.
const char* const kFontName = "Px437_DOS-V_re_JPN30.ttf";

// Runs the placing script as the build does, by default with the build's own fonts.
int place_font(const fs::path& destination, const std::string& source = DEFAULT_FONT_SOURCE,
               const std::string& fallback = DEFAULT_FONT_FALLBACK) {
    // The -D definitions come before -P because cmake's script mode only sees definitions given
    // ahead of the script.
    std::string command = std::string(CMAKE_PROGRAM) + " -DSOURCE=" + source + " -DFALLBACK=" + fallback +
                          " -DDESTINATION=" + destination.string() + " -P " PLACE_FONT_SCRIPT;
    // std::system returns the command's status. The tests expect 0 both when a file is placed and
    // when an existing one is kept.
    return std::system(command.c_str());
}

TEST_F(DefaultFont, LiesInTheBuildFolderAndLoadsAsAMonospaceFont) {
    // The working folder changes so the bare name resolves, and it is put back before any
    // assertion can return early.
    fs::path previous = fs::current_path();
    fs::current_path(BUILD_FOLDER);
    int32_t handle = platform::load_font(kFontName, 240, "MONOSPACE");
    fs::current_path(previous);
    // The first font loaded into the fresh screen is expected to get handle 32, the lowest
    // loaded-font handle.
    ASSERT_EQ(handle, 32);
    EXPECT_GT(platform::find_font(handle)->cell_width(), 0);
    EXPECT_EQ(platform::find_font(handle)->cell_height(), 240);
}

TEST_F(DefaultFont, TheBuildFolderHoldsTheChosenFace) {
    EXPECT_EQ(test_support::file_bytes((fs::path(BUILD_FOLDER) / kFontName).string()),
              test_support::file_bytes(DEFAULT_FONT_SOURCE));
}

TEST_F(DefaultFont, IsPlacedWhereNoneIs) {
    test_support::WorkingFolder folder;
    ASSERT_EQ(place_font(folder.path() / kFontName), 0);
    EXPECT_EQ(test_support::file_bytes((folder.path() / kFontName).string()),
              test_support::file_bytes(DEFAULT_FONT_SOURCE));
}

TEST_F(DefaultFont, NeverReplacesAFontOfThatName) {
    test_support::WorkingFolder folder;
    // The existing file is plain text, not a font, and it must still be kept untouched by name.
    std::ofstream(folder.path() / kFontName) << "the user's own font";
    ASSERT_EQ(place_font(folder.path() / kFontName), 0);
    std::vector<uint8_t> kept = test_support::file_bytes((folder.path() / kFontName).string());
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the user's own font");
}

// A copy of the fallback, placed by a build before the pack was installed.
TEST_F(DefaultFont, AnEarlierFallbackCopyGivesWayToTheSource) {
    test_support::WorkingFolder folder;
    fs::path destination = folder.path() / kFontName;
    // The destination starts as a byte copy of the fallback, kMonoFont. The script is expected to
    // replace it with the source, kProportionalFont.
    fs::copy_file(test_support::kMonoFont, destination);
    ASSERT_EQ(place_font(destination, test_support::kProportionalFont, test_support::kMonoFont), 0);
    EXPECT_EQ(test_support::file_bytes(destination.string()),
              test_support::file_bytes(test_support::kProportionalFont));
}

}  // namespace
