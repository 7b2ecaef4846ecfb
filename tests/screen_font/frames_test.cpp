// Display frames: what a frame shows, when one is made, how the three frames are
// shared with the window thread, and the hand-over from the platform loop thread.
#include <gtest/gtest.h>

#include <set>

#include "platform/font/font.h"
#include "platform/font/font_table.h"
#include "platform/print/print.h"
#include "platform/screen/frames.h"
#include "platform/screen/render.h"
#include "platform/screen/screen.h"
#include "test_support.h"

namespace {

using platform::Frame;
using platform::render_display_frame;
using platform::take_newest_frame;
using FramesWithoutScreen = test_support::FreshScreen;
using HandOver = test_support::FreshScreen;

void print_at(int column, const char* text) {
    // Places the cursor at row 1 and the given column before printing; the screens here are one
    // row of 10 cells.
    platform::locate_cursor(1, column);
    platform::print_string(text, false);
}

bool pixel_is(const Frame& frame, int x, int y, uint8_t red, uint8_t green, uint8_t blue) {
    // Frames hold four bytes per pixel in rows of width pixels, so pixel (3, 1) of an 80-wide
    // frame starts at byte (80 + 3) × 4 = 332. Alpha must be 255.
    const uint8_t* pixel = &frame.pixels[(static_cast<size_t>(y) * frame.width + x) * 4];
    return pixel[0] == red && pixel[1] == green && pixel[2] == blue && pixel[3] == 255;
}

// The cell in column 1 shows the built-in font's glyph in colour 7 on black.
bool shows_first(const Frame& frame, uint8_t code) {
    // Only the 8 × 16 pixels of the first cell are compared, so the frame must use handle 16's
    // cell size.
    const platform::GlyphCell& cell = platform::find_font(16)->glyph_cell(code);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            if (!(cell.set(x, y) ? pixel_is(frame, x, y, 170, 170, 170) : pixel_is(frame, x, y, 0, 0, 0))) return false;
    return true;
}

// Polls for a frame the loop thread makes; generous, as the machines are shared.
template <typename Wanted>
bool wait_for_frame(Wanted wanted) {
    // Up to 5000 polls about 1 ms apart. Frames that do not match are still taken and so dropped.
    for (int i = 0; i < 5000; ++i) {
        if (const Frame* frame = take_newest_frame(); frame && wanted(*frame)) return true;
        platform::sleep_milliseconds(1);
    }
    return false;
}

bool wait_for_frame_showing(uint8_t code) {
    return wait_for_frame([code](const Frame& frame) { return shows_first(frame, code); });
}

class Frames : public test_support::FreshScreen {
protected:
    void SetUp() override {
        FreshScreen::SetUp();
        // With the built-in 8 × 16 font, this 10-by-1 screen gives the 80 × 16 frame checked
        // below.
        platform::set_screen(platform::new_image(10, 1, 0));
    }
};

TEST_F(FramesWithoutScreen, NoneIsMade) {
    // Without set_screen, rendering makes no frame and leaves nothing on screen.
    render_display_frame();
    EXPECT_EQ(take_newest_frame(), nullptr);
    EXPECT_EQ(platform::frame_on_screen(), nullptr);
}

TEST_F(Frames, TheBuiltInFontGives80By16) {
    render_display_frame();
    const Frame* frame = take_newest_frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 80);
    EXPECT_EQ(frame->height, 16);
    // Taking a frame makes it the frame on screen.
    EXPECT_EQ(platform::frame_on_screen(), frame);
}

TEST_F(Frames, AnUnchangedScreenMakesNoNewFrame) {
    print_at(1, " 16:00:01 ");
    render_display_frame();
    const Frame* first = take_newest_frame();
    ASSERT_NE(first, nullptr);
    // The first render after set_screen always makes a frame. Later ones make a frame only after a
    // change, and reprinting the same text in the same place is no change.
    render_display_frame();
    EXPECT_EQ(take_newest_frame(), nullptr);
    print_at(1, " 16:00:01 ");  // the same pass again
    render_display_frame();
    EXPECT_EQ(take_newest_frame(), nullptr);
    EXPECT_EQ(platform::frame_on_screen(), first);
}

TEST_F(Frames, CharactersColoursCursorAndFontEachMakeANewFrame) {
    render_display_frame();
    uint64_t last = take_newest_frame()->number;
    // Unary + turns each captureless lambda into a plain function pointer, so the initializer list
    // has one element type. Each change must give a frame numbered above the last.
    auto changes = {+[] { print_at(2, "X"); },          +[] { platform::locate_cursor(1, 5); },
                    +[] { platform::set_color(4); print_at(2, "X"); }, +[] { platform::set_font(8); },
                    +[] { platform::mark_screen_changed(); }};
    for (auto change : changes) {
        change();
        render_display_frame();
        const Frame* frame = take_newest_frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_GT(frame->number, last);
        last = frame->number;
    }
    // set_font(8) came before mark_screen_changed, so the last frame has the 8 × 8 font's height.
    EXPECT_EQ(platform::frame_on_screen()->height, 8) << "the 8 x 8 font";
}

TEST_F(Frames, AtMostThreeFramesAndTheNewestIsTaken) {
    std::set<const Frame*> frames;
    for (char c = 'A'; c <= 'E'; ++c) {
        print_at(1, std::string(1, c).c_str());
        render_display_frame();
    }
    const Frame* shown = take_newest_frame();
    ASSERT_NE(shown, nullptr);
    // Five changed renders give frames numbered 1 to 5, and only the newest, 5, is returned.
    EXPECT_EQ(shown->number, 5u);
    frames.insert(shown);
    std::vector<uint8_t> shown_pixels = shown->pixels;
    // While frame 5 is on screen, renders 6 to 11 must draw only into the other slots and never
    // touch its pixels.
    for (char c = 'F'; c <= 'K'; ++c) {
        print_at(1, std::string(1, c).c_str());
        render_display_frame();
        EXPECT_EQ(platform::frame_on_screen(), shown);
        EXPECT_EQ(shown->number, 5u) << "the frame on screen is never drawn over";
        EXPECT_EQ(shown->pixels, shown_pixels);
    }
    const Frame* newest = take_newest_frame();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->number, 11u);
    frames.insert(newest);
    // Taking frame 11 frees the older finished frames, so a second take finds nothing.
    EXPECT_EQ(take_newest_frame(), nullptr) << "the older finished frames were freed";
    for (int i = 0; i < 6; ++i) {
        print_at(1, std::to_string(i).c_str());
        render_display_frame();
        // Odd passes take a frame. Across all takes, no more than three distinct frame addresses
        // may appear.
        if (i % 2) frames.insert(take_newest_frame());
    }
    EXPECT_LE(frames.size(), 3u);
}

class FramePixels : public test_support::FreshScreenWithParam<int32_t> {};

// Every pixel of " 16:00:01 " in colour 9 on black is its glyph cell's: light blue
// where the glyph is set, black elsewhere. Colour 25 blinks and shows as 9.
TEST_P(FramePixels, AreTheGlyphCellsInTheCellsColours) {
    // Ten cells of a 48-pixel monospace font, so the frame must be 10 × cell_width wide and 48
    // high.
    platform::set_screen(platform::new_image(10, 1, 0));
    int32_t font = platform::load_font(test_support::kMonoFont, 48, "MONOSPACE");
    platform::set_font(font);
    platform::set_color(GetParam());
    print_at(1, " 16:00:01 ");
    render_display_frame();
    const Frame* frame = take_newest_frame();
    ASSERT_NE(frame, nullptr);
    const platform::Font& loaded = *platform::find_font(font);
    int32_t width = loaded.cell_width();
    ASSERT_EQ(frame->width, 10 * width);
    ASSERT_EQ(frame->height, 48);
    std::string line = " 16:00:01 ";
    int lit = 0;
    for (int column = 0; column < 10; ++column) {
        const platform::GlyphCell& cell = loaded.glyph_cell(static_cast<uint8_t>(line[column]));
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < width; ++x) {
                bool set = cell.set(x, y);
                lit += set;
                // Every pixel of every cell is checked, set or not, so a stray pixel anywhere
                // fails.
                ASSERT_TRUE(set ? pixel_is(*frame, column * width + x, y, 85, 85, 255)
                                : pixel_is(*frame, column * width + x, y, 0, 0, 0))
                    << "column " << column << " pixel " << x << "," << y;
            }
    }
    // Over 200 lit pixels makes sure the glyphs were not all blank, which the loop alone would
    // accept.
    EXPECT_GT(lit, 200);
}

INSTANTIATE_TEST_SUITE_P(Colours, FramePixels, testing::Values(9, 25));

// A frame drawn into a slot that still holds an older picture redraws only the cells
// that differ: it must equal the frame drawn whole, whatever the slot held.
TEST_F(Frames, AFrameDrawnOverAnOlderOneEqualsOneDrawnWhole) {
    int32_t font = platform::load_font(test_support::kMonoFont, 48, "MONOSPACE");
    platform::set_font(font);
    // The passes repeat a line, change one digit, change several, change only the colour, and
    // return to earlier lines, so slots are reused while holding differing older pictures.
    const struct {
        int32_t color;
        const char* line;
    } passes[] = {{9, " 16:00:01 "}, {9, " 16:00:02 "}, {9, " 16:00:02 "}, {9, " 16:00:13 "}, {4, " 16:00:13 "},
                  {9, " 16:01:59 "}, {9, " 17:00:00 "}, {9, "  7:00:00 "}, {9, " 17:00:00 "}, {9, " 16:00:01 "}};
    for (const auto& pass : passes) {
        platform::set_color(pass.color);
        print_at(1, pass.line);
        // This frame may be drawn over an older slot. mark_screen_changed then forces a second,
        // whole frame to compare it with.
        render_display_frame();
        const Frame* drawn = take_newest_frame();
        platform::mark_screen_changed();
        render_display_frame();
        const Frame* whole = take_newest_frame();
        ASSERT_NE(whole, nullptr);
        // drawn is nullptr when the pass changed nothing, as in the third pass repeating the
        // second.
        if (drawn) {
            EXPECT_EQ(drawn->pixels, whole->pixels) << pass.line << " in colour " << pass.color;
        }
    }
}

// Until the first display_frame, the loop thread makes frames on its own; afterwards, frames come
// only from display_frame calls.
TEST_F(HandOver, TheLoopThreadMakesFramesUntilTheFirstDisplayFrame) {
    platform::set_screen(platform::new_image(10, 1, 0));
    test_support::LoopThread loop;
    for (uint8_t code : {'A', 'B'}) {
        print_at(1, std::string(1, static_cast<char>(code)).c_str());
        EXPECT_TRUE(wait_for_frame_showing(code)) << "automatic frames";
    }
    print_at(1, "C");
    platform::display_frame();
    // When display_frame returns, its frame is already there to take.
    const Frame* handed_over = take_newest_frame();
    ASSERT_NE(handed_over, nullptr);
    EXPECT_TRUE(shows_first(*handed_over, 'C')) << "the hand-over frame shows the screen as it stood";
    print_at(1, "D");
    // 100 ms leaves the loop thread time to draw "D" if it still drew; no frame may appear.
    platform::sleep_milliseconds(100);
    EXPECT_EQ(take_newest_frame(), nullptr) << "no more frames from the loop thread";
    platform::display_frame();
    const Frame* manual = take_newest_frame();
    ASSERT_NE(manual, nullptr) << "a later display_frame makes its frame at once";
    EXPECT_TRUE(shows_first(*manual, 'D'));
}

TEST_F(HandOver, ChangingTheFontWhileTheLoopThreadDrawsWaitsForItsPause) {
    platform::set_screen(platform::new_image(10, 1, 0));
    test_support::LoopThread loop;
    // Waits for the loop thread's first frame, with a blank first cell, before changing fonts
    // while it keeps drawing.
    ASSERT_TRUE(wait_for_frame_showing(' '));
    for (int32_t font : {8, 17, 14, 16, 9}) {
        platform::set_font(font);
        print_at(1, std::to_string(font).c_str());
        const platform::Font& selected = *platform::find_font(font);
        EXPECT_TRUE(wait_for_frame([&selected](const Frame& frame) {
            // A frame counts only when its size fits the selected font: 10 cells wide and one cell
            // high.
            return frame.width == 10 * selected.cell_width() && frame.height == selected.cell_height();
        })) << "font " << font;
    }
}

TEST_F(HandOver, TheFirstDisplayFrameReturnsEvenWithoutAScreen) {
    test_support::LoopThread loop;
    // With no screen set, no frame can be made, and both calls must still return.
    platform::display_frame();
    platform::display_frame();
    EXPECT_EQ(take_newest_frame(), nullptr);
}

}  // namespace
