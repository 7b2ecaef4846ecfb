// The cycle of views that Alt+Enter steps through under each full-screen permission.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/window/window.h"
#include "platform/window/window_view.h"

namespace platform {
namespace {

struct ViewView {
    View view;
    bool smoothing;
    bool operator==(const ViewView&) const = default;
};
const char* const kViewNames[] = {"window", "stretched", "stretched_smoothed", "square", "square_smoothed"};
void PrintTo(const ViewView& seen, std::ostream* out) {
    *out << kViewNames[static_cast<int>(seen.view)] << (seen.smoothing ? " smoothed" : "");
}

// Presses Alt+Enter and lets the display callback carry the request out each time.
std::vector<ViewView> cycle(int presses) {
    std::vector<ViewView> seen;
    for (int i = 0; i < presses; ++i) {
        EXPECT_TRUE(switch_full_screen_view());
        pending_view_carried_out();
        seen.push_back({current_view(), smoothing_on()});
    }
    return seen;
}

struct PermissionCase {
    int variant;
    int smoothing;
    std::vector<ViewView> views;
};
void PrintTo(const PermissionCase& permission, std::ostream* out) {
    *out << "variant " << permission.variant << ", smoothing " << permission.smoothing;
}

// The window thread's views are the process's: each test starts in the window under
// the default permission, and leaves them so.
class InTheWindow : public testing::Test {
protected:
    void SetUp() override { return_to_the_window(); }
    void TearDown() override { return_to_the_window(); }
    static void return_to_the_window() {
        allow_fullscreen(0, 0);
        pending_view_carried_out();
        // The default permission admits every view, the window among them.
        while (current_view() != View::window) {
            switch_full_screen_view();
            pending_view_carried_out();
        }
        take_view_change();
    }
};

using ViewCycle = InTheWindow;
class ViewCycles : public InTheWindow, public testing::WithParamInterface<PermissionCase> {};

TEST_P(ViewCycles, StepsThroughTheAdmittedViewsOnly) {
    allow_fullscreen(GetParam().variant, GetParam().smoothing);
    EXPECT_EQ(cycle(static_cast<int>(GetParam().views.size())), GetParam().views);
}

constexpr ViewView kWindow{View::window, false};

INSTANTIATE_TEST_SUITE_P(
    Permissions, ViewCycles,
    testing::Values(
        // The default admits every view, the unsmoothed stretched one first.
        PermissionCase{0, 0, {{View::stretched, false}, {View::stretched_smoothed, true}, {View::square, false},
                              {View::square_smoothed, true}, kWindow, {View::stretched, false}}},
        // The alarm clock's: stretched and smoothed only, so each press toggles.
        PermissionCase{1, 1, {{View::stretched_smoothed, true}, kWindow, {View::stretched_smoothed, true}, kWindow}},
        PermissionCase{2, 2, {{View::square, false}, kWindow, {View::square, false}}},
        PermissionCase{4, 4, {{View::stretched, false}, {View::square, false}, kWindow}},
        PermissionCase{2, 1, {{View::square_smoothed, true}, kWindow}}));

TEST_F(ViewCycle, AnotherPressBeforeTheViewChangedStepsOnFromThePendingRequest) {
    allow_fullscreen(0, 0);
    ASSERT_TRUE(switch_full_screen_view());
    ASSERT_TRUE(switch_full_screen_view());
    ASSERT_EQ(pending_view(), View::stretched_smoothed);
    EXPECT_EQ(current_view(), View::window);
    pending_view_carried_out();
    EXPECT_EQ(current_view(), View::stretched_smoothed);
}

TEST_F(ViewCycle, NoFullScreenAdmittedLeavesTheKeyAlone) {
    for (int variant : {3, 5}) {
        allow_fullscreen(variant, 0);
        EXPECT_FALSE(switch_full_screen_view());
        EXPECT_EQ(current_view(), View::window);
        EXPECT_FALSE(pending_view());
    }
}

}  // namespace
}  // namespace platform
