// Reading the music-string notation: what each element does, and every broken text.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/ground/errors.h"
#include "platform/sound/music_string.h"
#include "wave_measure.h"

namespace {

using namespace platform;

// Player settings carry over between texts (see SettingsCarryOverToTheNextText), so each test
// starts from the defaults and with no error.
class Notation : public ::testing::Test {
protected:
    void SetUp() override {
        player_settings() = PlayerSettings{};
        clear_error();
    }
};

struct BrokenCase {
    const char* name;
    const char* text;
};

void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << '"' << broken.text << '"'; }

class BrokenText : public Notation, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenText, RaisesIllegalFunctionCallAndGivesNothing) {
    MusicSamples music = build_music_samples(GetParam().text);
    EXPECT_FALSE(music.valid);
    EXPECT_TRUE(music.samples.empty());
    ASSERT_TRUE(error_pending());
    EXPECT_EQ(pending_error(), 5);
}

// These cases set the limits: volume up to 100, octave up to 6, lengths and pauses from 1 to 64,
// and note numbers up to 84. A note takes at most one sign, and only before its length digits.
// Digits must follow a command that takes a number: "<" takes none, so "o2c<5" fails.
const BrokenCase kBrokenCases[] = {
    {"byte_outside_the_notation", "o1a!b"},
    {"letter_outside_the_notation", "o1h"},
    {"v_without_number", "va"},
    {"v_without_number_at_end", "c v"},
    {"o_without_number", "oc"},
    {"l_without_number", "l c"},
    {"volume_above_100", "v101"},
    {"octave_above_6", "o7c"},
    {"length_0", "l0c"},
    {"length_above_64", "l65c"},
    {"second_sign", "a#-"},
    {"second_sign_same_kind", "a++"},
    {"sign_after_length_digits", "a8#"},
    {"digits_left_at_end", "o2c<5"},
    {"digits_without_command", "12c"},
    {"sign_without_note", "#c"},
    {"note_length_above_64", "c65"},
    {"tempo_without_number", "tc"},
    {"note_number_above_84", "n85"},
    {"note_number_without_number", "n"},
    {"pause_0", "p0"},
    {"pause_above_64", "p65"},
    {"mode_letter_unknown", "mx"},
    {"mode_at_end", "c m"},
    {"comma", "c,e"},
    {"equals", "o=x;"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenText, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text fails at "x", but v20 and o3, read before it, stay in the settings.
TEST_F(Notation, ABrokenTextKeepsTheCommandsCompletedBeforeTheFault) {
    EXPECT_FALSE(build_music_samples("v20 o3 c x").valid);
    EXPECT_EQ(player_settings().volume, 20);
    EXPECT_EQ(player_settings().octave, 3);
}

struct ElementCase {
    const char* name;
    const char* text;
    // articulation is the fraction of the nominal length that is silent at the end.
    double frequency;        // of the first sound; 0 for silence only
    double seconds;          // the whole sound, nominal
    double articulation;
};

void PrintTo(const ElementCase& element, std::ostream* out) { *out << '"' << element.text << '"'; }

class Element : public Notation, public ::testing::WithParamInterface<ElementCase> {};

// The tone is cut back by less than one period; the silence is exact.
TEST_P(Element, SoundsItsPitchForItsLength) {
    const ElementCase& element = GetParam();
    MusicSamples music = build_music_samples(element.text);
    ASSERT_TRUE(music.valid) << element.text;
    ASSERT_TRUE(music.gathered);
    const int64_t frames = sample_frames(music.samples);
    // For example, 0.5 s at 0.125 gives trunc(2756.25) = 2756 silent frames, and the tone gets
    // trunc(19293.75) = 19293 frames.
    const int64_t silence = static_cast<int64_t>(std::trunc(44100 * element.seconds * element.articulation));
    if (element.frequency == 0) {
        // A rest or a pause has no articulation: its whole length is silence.
        EXPECT_EQ(frames, static_cast<int64_t>(std::trunc(44100 * element.seconds)));
        EXPECT_TRUE(sound_test::all_silent(music.samples, 0, frames));
        return;
    }
    const int64_t tone = static_cast<int64_t>(std::trunc(44100 * element.seconds * (1 - element.articulation)));
    const double period = 44100 / element.frequency;
    EXPECT_LE(frames, tone + silence);
    // The tone may be shortened by up to one period, about 100 frames at 440 Hz.
    EXPECT_GT(frames, tone + silence - period - 1);
    EXPECT_TRUE(sound_test::all_silent(music.samples, frames - silence, frames));
    EXPECT_NEAR(sound_test::measured_frequency(music.samples, 0, frames - silence), element.frequency,
                element.frequency * 0.001);
}

// A quarter at the default tempo lasts 0.5 s. One dot adds half (0.75 s) and two dots add three
// quarters (0.875 s). t240 halves the length, and the out-of-range t20 gives the default. n34 is
// the same pitch as o2a, and octaves stop at 0 and 6 rather than fail.
const ElementCase kElementCases[] = {
    {"a_in_octave_2_is_440", "o2a", 440, 0.5, 0.125},
    {"capitals_read_alike", "O2A", 440, 0.5, 0.125},
    {"plus_raises_a_semitone", "o2 a+", 466.16, 0.5, 0.125},
    {"minus_lowers_a_semitone", "o2 b-", 466.16, 0.5, 0.125},
    {"sharp_on_b_is_the_next_c", "o1 b#", 261.63, 0.5, 0.125},
    {"octave_up", "o2>a", 880, 0.5, 0.125},
    {"octave_down", "o2<a", 220, 0.5, 0.125},
    {"octave_kept_at_0", "o0<a", 110, 0.5, 0.125},
    {"octave_kept_at_6", "o6>a", 7040, 0.5, 0.125},
    {"length_digits_after_note", "o2a8", 440, 0.25, 0.125},
    {"length_0_is_the_default", "l2o2a0", 440, 1.0, 0.125},
    {"one_dot_adds_half", "o2a.", 440, 0.75, 0.125},
    {"two_dots", "o2a4..", 440, 0.875, 0.125},
    {"tempo", "t240o2a", 440, 0.25, 0.125},
    {"tempo_out_of_range_is_120", "t20o2a", 440, 0.5, 0.125},
    {"legato", "mlo2a", 440, 0.5, 0},
    {"staccato", "mso2a", 440, 0.5, 0.25},
    {"normal", "msmno2a", 440, 0.5, 0.125},
    {"note_number", "n34", 440, 0.5, 0.125},
    {"note_number_0_is_a_rest", "n0", 0, 0.5, 0},
    {"pause", "p2", 0, 1.0, 0},
    {"dotted_pause", "p4.", 0, 0.75, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Element, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Notation, SettingsCarryOverToTheNextText) {
    ASSERT_TRUE(build_music_samples("o2 l8 v30 t60 ms mb").valid);
    MusicSamples music = build_music_samples("a");
    const PlayerSettings& kept = player_settings();
    EXPECT_EQ(kept.octave, 2);
    EXPECT_EQ(kept.note_length, 8);
    EXPECT_EQ(kept.volume, 30);
    EXPECT_EQ(kept.tempo, 60);
    EXPECT_EQ(kept.articulation, 0.25);
    EXPECT_TRUE(kept.background);
    // An eighth at 60 quarters a minute: 0.5 s, a quarter of it silent.
    const int64_t frames = sample_frames(music.samples);
    // An eighth at t60 is 22050 frames: trunc(16537.5) = 16537 of tone and trunc(5512.5) = 5512 of
    // silence at articulation 0.25.
    EXPECT_LE(frames, 16537 + 5512);
    EXPECT_TRUE(sound_test::all_silent(music.samples, frames - 5512, frames));
    // Volume 30 limits the peak to 30% of full scale, 9830.
    EXPECT_LE(sound_test::peak(music.samples), 30 * 32767 / 100);
    ASSERT_TRUE(build_music_samples("mf").valid);
    // mf switches back off the background flag that mb set.
    EXPECT_FALSE(player_settings().background);
}

TEST_F(Notation, BlanksNeitherEndNorStartACommand) {
    // Spaces inside a number are skipped, so "v 4 2" sets volume 42.
    ASSERT_TRUE(build_music_samples("v 4 2 o 2").valid);
    EXPECT_EQ(player_settings().volume, 42);
    EXPECT_EQ(player_settings().octave, 2);
}

TEST_F(Notation, ATextOfSettingsAloneGathersNothing) {
    MusicSamples music = build_music_samples("v10 o3 l16");
    EXPECT_TRUE(music.valid);
    // A valid text with no notes or pauses gathers no samples and raises nothing.
    EXPECT_FALSE(music.gathered);
    EXPECT_FALSE(error_pending());
}

TEST_F(Notation, AHugeNumberIsOutOfRangeNotAnOverflow) {
    EXPECT_FALSE(build_music_samples("v99999999999999999999999999").valid);
    EXPECT_EQ(pending_error(), 5);
    // An out-of-range volume is not stored, so the volume stays at the default 50.
    EXPECT_EQ(player_settings().volume, 50);
}

}  // namespace
