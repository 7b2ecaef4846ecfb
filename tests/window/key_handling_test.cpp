// The key handling order, the key table and the buffer, fed as the window thread feeds
// them and read back as the program reads keys.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_event.h"
#include "platform/keyboard/keyboard.h"
#include "platform/ground/requests.h"
#include "platform/window/window.h"
#include "platform/window/window_view.h"
#include "support/fresh_process.h"

namespace platform {
namespace {

// Fields go kind, code, shift, ctrl, alt, then the flag that of_kind fills from lock_turns_on, so
// that flag stays off for character keys; the cast keeps codes such as 27 as the same byte value.
KeyStroke character(char code, bool shift = false, bool ctrl = false, bool alt = false) {
    return {KeyKind::character, static_cast<uint8_t>(code), shift, ctrl, alt, false};
}
KeyStroke extended(uint8_t code, bool shift = false, bool ctrl = false, bool alt = false) {
    return {KeyKind::extended, code, shift, ctrl, alt, false};
}
// Only ctrl and the lock flag can be set here: the code is 0 and shift and alt stay off, so these
// strokes test the kind alone.
KeyStroke of_kind(KeyKind kind, bool ctrl = false, bool lock_turns_on = false) {
    return {kind, 0, false, ctrl, false, lock_turns_on};
}

// Reads until read_key_string gives an empty string, so an empty buffer ends the loop; each test
// leaves the buffer empty for the next test this way.
std::vector<std::string> drain() {
    std::vector<std::string> keys;
    for (std::string key = read_key_string(); !key.empty(); key = read_key_string()) keys.push_back(key);
    return keys;
}

// name is both the printed value and the test name suffix, so each name must be unique and usable
// in a test name.
struct TableCase {
    const char* name;
    KeyStroke key;
    std::vector<std::string> buffered;
};
// gtest prints this name on a failure instead of the struct's raw bytes.
void PrintTo(const TableCase& key, std::ostream* out) { *out << key.name; }

class KeyTable : public testing::TestWithParam<TableCase> {};

// One stroke in, then every buffered key out, in order.
TEST_P(KeyTable, BuffersWhatTheTableGives) {
    handle_key_event(GetParam().key);
    EXPECT_EQ(drain(), GetParam().buffered);
}

using namespace std::string_literals;

// Two-byte results use the s literal so the leading zero byte stays in the string; "\0;"s is a 0
// byte then ';'. A code with no row, such as 200, still comes out as 0 then 200. Alt with Escape
// and Alt with the centre key buffer nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    testing::Values(
        TableCase{"letter", character('a'), {"a"}},
        TableCase{"shifted_letter", character('A', true), {"A"}},
        TableCase{"enter_alone", character('\r'), {"\r"}},
        TableCase{"escape", character(27), {"\x1b"}},
        TableCase{"shift_escape", character(27, true), {"\x1b"}},
        TableCase{"ctrl_escape", character(27, false, true), {"\x1b"}},
        TableCase{"alt_escape", character(27, false, false, true), {}},
        TableCase{"alt_letter_is_extended", character('a', false, false, true), {"\0\x1e"s}},
        TableCase{"f1", extended(kExtendedF1), {"\0;"s}},
        TableCase{"shift_f1", extended(kExtendedF1, true), {"\0T"s}},
        TableCase{"f12", extended(kExtendedF12), {"\0\x86"s}},
        TableCase{"up", extended(kExtendedUp), {"\0H"s}},
        TableCase{"ctrl_home", extended(kExtendedHome, false, true), {"\0w"s}},
        TableCase{"alt_before_ctrl", extended(kExtendedDelete, false, true, true), {"\0\xa3"s}},
        TableCase{"alt_centre_gives_nothing", extended(kExtendedCentre, false, false, true), {}},
        TableCase{"extended_without_row", extended(200), {"\0\xc8"s}},
        TableCase{"modifier_alone", of_kind(KeyKind::modifier), {}},
        TableCase{"num_lock_alone", of_kind(KeyKind::num_lock, false, true), {}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// Sixteen presses, 'a' to 'p': the first fifteen, 'a' to 'o', are kept and 'p' is lost.
TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheSixteenth) {
    for (char key = 'a'; key < 'a' + 16; ++key) handle_key_event(character(key));
    std::vector<std::string> keys = drain();
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys.front(), "a");
    EXPECT_EQ(keys.back(), "o");
    handle_key_event(character('z'));  // room again once keys are taken
    EXPECT_EQ(drain(), std::vector<std::string>{"z"});
}

// A zero key is a one-character string, not the empty string that ends drain, so it is read back.
TEST(KeyBuffer, BothBytesZeroReadAsOneZeroCharacter) {
    buffer_key(0, 0);
    EXPECT_EQ(drain(), std::vector<std::string>{"\0"s});
}

struct ResumeCase {
    const char* name;
    KeyStroke key;
};

class ResumingKeys : public testing::TestWithParam<ResumeCase> {};

// Any key but Pause ends a pause, a modifier or a lock key alone among them, and is used up.
TEST_P(ResumingKeys, EndAPauseAndAreUsedUp) {
    // Two Pause strokes in a row leave the pause on, so the key under test is what ends it.
    handle_key_event(of_kind(KeyKind::pause));
    handle_key_event(of_kind(KeyKind::pause));  // Pause again holds on
    EXPECT_TRUE(pause_requested());
    handle_key_event(GetParam().key);
    EXPECT_FALSE(pause_requested());
    // The resuming key is used up and none reaches the buffer, nor does it ask to stop.
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(stop_requested());
}

INSTANTIATE_TEST_SUITE_P(Keys, ResumingKeys,
                         testing::Values(ResumeCase{"escape", character(27)}, ResumeCase{"up", extended(kExtendedUp)},
                                         ResumeCase{"modifier", of_kind(KeyKind::modifier)},
                                         ResumeCase{"num_lock", of_kind(KeyKind::num_lock, false, true)},
                                         ResumeCase{"ctrl_num_lock_off", of_kind(KeyKind::num_lock, true, false)}),
                         [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

// Ctrl with Num Lock while the lock goes off neither pauses nor resumes; the same stroke switching
// it on pauses.
TEST(KeyHandling, CtrlNumLockPausesOnlyWhenItSwitchesTheLockOn) {
    handle_key_event(of_kind(KeyKind::num_lock, true, false));
    EXPECT_FALSE(pause_requested());
    handle_key_event(of_kind(KeyKind::num_lock, true, true));
    EXPECT_TRUE(pause_requested());
    // Any later key resumes and is itself used up.
    handle_key_event(character('x'));
    EXPECT_FALSE(pause_requested());
    EXPECT_TRUE(drain().empty());
}

struct StopCase {
    const char* name;
    KeyStroke key;
};
void PrintTo(const StopCase& key, std::ostream* out) { *out << key.name; }

class StopKeys : public testing::TestWithParam<StopCase> {};

// Each case runs in a fresh process: the stop request is never taken back.
TEST_P(StopKeys, SetTheStopRequestEvenWhilePausedAndBufferNothing) {
    // The lambda runs in a fresh process, so the stop request it sets stays out of the other
    // tests.
    test_support::in_fresh_process([] {
        handle_key_event(of_kind(KeyKind::pause));
        handle_key_event(GetParam().key);
        EXPECT_TRUE(stop_requested());
        // The pause is still on: the stop key was not used up as a resume.
        EXPECT_TRUE(pause_requested());  // the stop comes first; nothing was used up to resume
        EXPECT_TRUE(drain().empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, StopKeys,
                         testing::Values(StopCase{"ctrl_break", of_kind(KeyKind::pause, true)},
                                         StopCase{"alt_f4", extended(kExtendedF4, false, false, true)}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// In a fresh process: the window thread's hook and the view it switches stay set.
TEST(KeyHandling, AltEnterIsAnOrdinaryKeyWhenNoFullScreenIsAllowed) {
    // The hook and the permission stay set for the process, which is why these steps run in a
    // fresh one.
    test_support::in_fresh_process([] {
        on_alt_enter(switch_full_screen_view);  // as the window thread does at its start
        // With variant 3 and no smoothing, Alt+Enter is buffered as 0 then 0x1c; once permission
        // (1, 1) is set, the same stroke switches the view and nothing is buffered.
        allow_fullscreen(3, 0);
        handle_key_event(character('\r', false, false, true));
        EXPECT_EQ(drain(), std::vector<std::string>{"\0\x1c"s});
        allow_fullscreen(1, 1);
        handle_key_event(character('\r', false, false, true));
        EXPECT_TRUE(drain().empty());
    });
}

}  // namespace
}  // namespace platform
