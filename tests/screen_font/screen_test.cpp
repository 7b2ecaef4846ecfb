// Text images and the screen: creation, selection, fonts and colours, with their errors.
#include <gtest/gtest.h>

#include <ostream>
#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "platform/print/print.h"
#include "platform/ground/errors.h"
#include "platform/screen/screen.h"
#include "platform/screen/screen_state.h"
#include "test_support.h"

namespace {

using platform::error_pending;
using platform::pending_error;
using NewImage = test_support::FreshScreen;
using SetColor = test_support::FreshScreen;
using SetFont = test_support::FreshScreen;
using SetScreen = test_support::FreshScreen;

// Reports a failed copy, such as when no screen is selected, at the caller's line.
platform::ScreenState screen_now() {
    platform::ScreenState state;
    EXPECT_TRUE(platform::copy_screen(state));
    return state;
}

struct ImageSize {
    int32_t width, height, mode;
};
void PrintTo(const ImageSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height << " in mode " << size.mode;
}

class NewImageRefused : public test_support::FreshScreenWithParam<ImageSize> {};

TEST_P(NewImageRefused, Raises5AndGivesZero) {
    EXPECT_EQ(platform::new_image(GetParam().width, GetParam().height, GetParam().mode), 0);
    EXPECT_EQ(pending_error(), platform::kIllegalFunctionCall);
}

// A width or height of zero or below, or mode 1, is refused.
INSTANTIATE_TEST_SUITE_P(Sizes, NewImageRefused,
                         testing::Values(ImageSize{0, 1, 0}, ImageSize{10, 0, 0}, ImageSize{-3, 2, 0},
                                         ImageSize{10, 1, 1}),
                         [](const testing::TestParamInfo<ImageSize>& info) { return "case" + std::to_string(info.index); });

TEST_F(NewImage, StartsBlankInColour7On0WithTheBuiltInFont) {
    int32_t image = platform::new_image(10, 2, 0);
    // Image handles come out below -1, and each new image gets a different one.
    EXPECT_LT(image, -1);
    EXPECT_NE(platform::new_image(10, 1, 0), image);
    // Selecting an image as the screen also makes it the destination, as the last check shows.
    platform::set_screen(image);
    ASSERT_FALSE(error_pending());
    platform::ScreenState state = screen_now();
    EXPECT_EQ(state.columns, 10);
    EXPECT_EQ(state.rows, 2);
    for (const platform::Cell& cell : state.cells) EXPECT_EQ(cell, (platform::Cell{' ', 7, 0}));
    EXPECT_EQ(state.cursor, (platform::Cursor{1, 1, false, false}));
    // Handle 16 is the built-in font that every new image starts with.
    EXPECT_EQ(state.font, platform::find_font(16));
    EXPECT_EQ(platform::destination_handle(), image);
}

TEST_F(NewImage, DoesNothingWhileAnErrorIsPending) {
    platform::raise_error(platform::kFileNotFound);
    EXPECT_EQ(platform::new_image(10, 1, 0), 0);
    platform::clear_error();
    int32_t image = platform::new_image(10, 1, 0);
    platform::set_screen(image);
    EXPECT_FALSE(error_pending());
}

TEST_F(SetScreen, UnknownHandlesRaise258) {
    // Creating an image does not select it, so after the refused handles no screen exists and
    // copy_screen fails.
    platform::new_image(10, 1, 0);
    for (int32_t handle : {0, 1, -1, 5, -999}) {
        platform::set_screen(handle);
        EXPECT_EQ(pending_error(), platform::kInvalidHandle) << handle;
        platform::clear_error();
    }
    platform::ScreenState state;
    EXPECT_FALSE(platform::copy_screen(state));
}

TEST_F(SetScreen, AnotherImageBecomesTheScreenAndTheDestination) {
    int32_t first = platform::new_image(10, 1, 0);
    int32_t second = platform::new_image(4, 3, 0);
    platform::set_screen(first);
    platform::set_screen(second);
    EXPECT_EQ(screen_now().columns, 4);
    platform::print_string("AB", false);
    // cells[1] is row 1, column 2 of the 4-column image, so the text went to the newly selected
    // screen.
    EXPECT_EQ(screen_now().cells[1].character, 'B');
}

struct FontError {
    int32_t handle;
    int32_t error;
};
void PrintTo(const FontError& font, std::ostream* out) { *out << "handle " << font.handle << ": error " << font.error; }

class SetFontRefused : public test_support::FreshScreenWithParam<FontError> {};

// 32 is loaded without MONOSPACE; 33 upward are free.
TEST_P(SetFontRefused, RaisesItsErrorAndKeepsTheFont) {
    // The proportional font is loaded as 32 without MONOSPACE, so set_font(32) gives error 5
    // rather than the 258 given for handles with no font.
    ASSERT_EQ(platform::load_font(test_support::kProportionalFont, 40, "BOLD"), 32);
    platform::set_screen(platform::new_image(10, 1, 0));
    platform::set_font(GetParam().handle);
    EXPECT_EQ(pending_error(), GetParam().error);
    platform::clear_error();
    EXPECT_EQ(screen_now().font, platform::find_font(16));
}

// Of the handles tried, only 8, 9, 14, 15, 16 and 17 are accepted as built-in fonts (see
// SelectsBuiltInAndLoadedMonospaceFonts), so 7, 10 and 18 give 258 like the other unloaded
// handles.
INSTANTIATE_TEST_SUITE_P(Handles, SetFontRefused,
                         testing::Values(FontError{0, 258}, FontError{7, 258}, FontError{10, 258},
                                         FontError{18, 258}, FontError{31, 258}, FontError{33, 258},
                                         FontError{47, 258}, FontError{48, 258}, FontError{1000, 258},
                                         FontError{-1, 258}, FontError{-2, 258}, FontError{32, 5}),
                         [](const testing::TestParamInfo<FontError>& info) {
                             return "handle" + std::to_string(info.index) + "_error" + std::to_string(info.param.error);
                         });

TEST_F(SetFont, SelectsBuiltInAndLoadedMonospaceFonts) {
    platform::set_screen(platform::new_image(10, 1, 0));
    // Ends on 16 so that the screen is back on the default font before the loaded font is chosen.
    for (int32_t handle : {8, 9, 14, 15, 17, 16}) {
        platform::set_font(handle);
        ASSERT_FALSE(error_pending()) << handle;
        EXPECT_EQ(screen_now().font, platform::find_font(handle));
    }
    int32_t loaded = platform::load_font(test_support::kMonoFont, 240, "MONOSPACE");
    platform::print_string("AB", false);
    // Changing the font keeps the printed cells and the cursor column.
    platform::set_font(loaded);
    platform::ScreenState state = screen_now();
    EXPECT_EQ(state.font, platform::find_font(loaded));
    EXPECT_EQ(state.cells[1].character, 'B') << "cells stay";
    EXPECT_EQ(state.cursor.column, 3) << "cursor stays";
}

TEST_F(SetFont, ActsOnTheDestinationImage) {
    int32_t screen = platform::new_image(10, 1, 0);
    int32_t other = platform::new_image(10, 1, 0);
    platform::set_screen(screen);
    platform::set_destination(other);
    // set_font changes the destination image, so the screen keeps font 16.
    platform::set_font(8);
    EXPECT_FALSE(error_pending());
    EXPECT_EQ(screen_now().font, platform::find_font(16));
}

TEST_F(SetFont, DoesNothingWhileAnErrorIsPending) {
    platform::set_screen(platform::new_image(10, 1, 0));
    platform::raise_error(platform::kFileNotFound);
    platform::set_font(8);
    // Even handle 1000, which would raise 258, is ignored while an error is pending, and the first
    // error stays.
    platform::set_font(1000);
    EXPECT_EQ(pending_error(), platform::kFileNotFound);
    EXPECT_EQ(screen_now().font, platform::find_font(16));
}

TEST_F(SetColor, Accepts0To31AndRefusesTheRest) {
    platform::set_screen(platform::new_image(10, 1, 0));
    uint8_t expected = 7;
    // A refused colour keeps the last accepted one: -1 after 9 still prints in 9, and 32 and 100
    // after 16 still print in 16.
    for (int32_t color : {0, 9, -1, 15, 16, 32, 25, 31, 100}) {
        platform::set_color(color);
        bool accepted = color >= 0 && color <= 31;
        EXPECT_EQ(error_pending(), !accepted) << color;
        platform::clear_error();
        if (accepted) expected = static_cast<uint8_t>(color);
        platform::locate_cursor(1, 1);
        platform::print_string("A", false);
        // The cell holds the character, the current colour, and 0.
        EXPECT_EQ(screen_now().cells[0], (platform::Cell{'A', expected, 0})) << color;
    }
}

}  // namespace
