// The alarm's tune and the beep, sample by sample, against their published numbers.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "platform/sound/music_string.h"
#include "platform/sound/raw_queue.h"
#include "platform/sound/tone.h"
#include "wave_measure.h"

namespace {

using namespace platform;
using sound_test::measured_frequency;

// One note of the alarm's tune: the pitch its tone must measure at, and how many frames the tone
// lasts before the silence that follows it.
struct Note {
    double frequency;
    int64_t tone_frames;
};
// The third entry's tone_frames is never read: the test takes the third note's length from the
// case's a_flat_frames, because that length changes with volume.
constexpr std::array<Note, 7> kNotes = {{{233.08, 9461},
                                         {233.08, 9461},
                                         {207.65, 9557},
                                         {261.63, 9609},
                                         {174.61, 9598},
                                         {185.00, 9536},
                                         {174.61, 9598}}};
constexpr int64_t kSilentFrames = 1378;

struct TuneCase {
    int volume;
    const char* text;
    size_t text_bytes;
    int64_t frames;
    std::array<int64_t, 7> first_frames;
    int64_t a_flat_frames;
    int32_t peak_limit;
};

// Each start frame is the previous start plus its tone plus kSilentFrames; for volume 1, 21678 +
// 9558 + 1378 = 32614, and the last note gives 65491 + 9598 + 1378 = 76467, the total. peak_limit
// is volume * 32767 / 100 truncated, e.g. 16383 at volume 50.
const TuneCase kTuneCases[] = {
    {1, "v1o1l8a#b-a-b# fg-f", 19, 76467, {0, 10839, 21678, 32614, 43601, 54577, 65491}, 9558, 327},
    {7, "v7o1l8a#b-a-b# fg-f", 19, 76466, {0, 10839, 21678, 32613, 43600, 54576, 65490}, 9557, 2293},
    {10, "v10o1l8a#b-a-b# fg-f", 20, 76466, {0, 10839, 21678, 32613, 43600, 54576, 65490}, 9557, 3276},
    {50, "v50o1l8a#b-a-b# fg-f", 20, 76466, {0, 10839, 21678, 32613, 43600, 54576, 65490}, 9557, 16383},
    {99, "v99o1l8a#b-a-b# fg-f", 20, 76466, {0, 10839, 21678, 32613, 43600, 54576, 65490}, 9557, 32439},
};

void PrintTo(const TuneCase& tune, std::ostream* out) { *out << "volume " << tune.volume; }

class TuneSynthesis : public ::testing::TestWithParam<TuneCase> {
protected:
    // Building a tune leaves its settings in player_settings(), so each case starts from the
    // defaults rather than from the previous case's tune.
    void SetUp() override { player_settings() = PlayerSettings{}; }
};

TEST_P(TuneSynthesis, SevenNotesWithTheirLengthsPitchesAndSilences) {
    const TuneCase& tune = GetParam();
    // One-digit volumes make 19-byte texts and two-digit ones 20, which checks the text before
    // anything rests on its parse.
    ASSERT_EQ(std::string(tune.text).size(), tune.text_bytes);
    MusicSamples music = build_music_samples(tune.text);
    ASSERT_TRUE(music.valid);
    ASSERT_TRUE(music.gathered);
    const SampleBuffer& samples = music.samples;
    ASSERT_EQ(sample_frames(samples), tune.frames);

    for (size_t k = 0; k < kNotes.size(); ++k) {
        SCOPED_TRACE("note " + std::to_string(k + 1));
        const int64_t first = tune.first_frames[k];
        const int64_t tone = k == 2 ? tune.a_flat_frames : kNotes[k].tone_frames;
        const int64_t end = first + tone + kSilentFrames;
        // The note boundaries must chain with no gap or overlap, and the last must end exactly at
        // the buffer's total frame count.
        ASSERT_EQ(end, k + 1 < kNotes.size() ? tune.first_frames[k + 1] : tune.frames);
        // Starts at zero going up, ends at zero or just below, then 1,378 silent frames.
        EXPECT_EQ(samples[2 * first], 0);
        EXPECT_GT(samples[2 * (first + 1)], 0);
        // The left channel is read through even indices, since frames are interleaved left and
        // right.
        EXPECT_LE(samples[2 * (first + tone - 1)], 0);
        EXPECT_TRUE(sound_test::all_silent(samples, first + tone, end));
        EXPECT_NEAR(measured_frequency(samples, first, first + tone), kNotes[k].frequency, 0.05);
    }
    // The peak must reach at least 97% of the limit, so a tune that is quieter than its volume
    // fails as well as one that is louder.
    EXPECT_LE(sound_test::peak(samples), tune.peak_limit);
    EXPECT_GE(sound_test::peak(samples), tune.peak_limit * 0.97);
    // Every frame must carry the same value on both channels.
    for (size_t i = 0; i < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]) << "frame " << i / 2;
}

TEST_P(TuneSynthesis, LeavesThePlayerAtTheTunesSettings) {
    const TuneCase& tune = GetParam();
    ASSERT_TRUE(build_music_samples(tune.text).valid);
    const PlayerSettings& after = player_settings();
    EXPECT_EQ(after.volume, tune.volume);
    EXPECT_EQ(after.octave, 1);
    EXPECT_EQ(after.note_length, 8);
    EXPECT_EQ(after.tempo, 120);
    EXPECT_EQ(after.articulation, 0.125);
    EXPECT_FALSE(after.background);
}

// With nothing waiting, each volume's tune asks for the same 1396 ms hold.
TEST_P(TuneSynthesis, HoldsFor1396Milliseconds) {
    MusicSamples music = build_music_samples(GetParam().text);
    EXPECT_EQ(raw_hold_milliseconds(sample_frames(music.samples), 0), 1396);
}

INSTANTIATE_TEST_SUITE_P(Volumes, TuneSynthesis, ::testing::ValuesIn(kTuneCases),
                         [](const auto& info) { return "volume_" + std::to_string(info.param.volume); });

// Volume 1 alone ends one frame longer (76467 rather than 76466); the hold is the same for both
// lengths.
TEST(TuneSynthesis, EveryVolumeFrom1To99HoldsAlike) {
    for (int volume = 1; volume <= 99; ++volume) {
        SCOPED_TRACE(volume);
        MusicSamples music = build_music_samples("v" + std::to_string(volume) + "o1l8a#b-a-b# fg-f");
        const int64_t frames = sample_frames(music.samples);
        EXPECT_EQ(frames, volume == 1 ? 76467 : 76466);
        EXPECT_LE(sound_test::peak(music.samples), volume * 32767 / 100);
        EXPECT_EQ(raw_hold_milliseconds(frames, 0), 1396);
    }
}

TEST(BeepTone, Is8776FramesOf783HzAtFullScale) {
    SampleBuffer samples = make_tone_samples(783.99, 0.2, 1.0);
    ASSERT_EQ(sample_frames(samples), 8776);
    EXPECT_EQ(samples[0], 0);
    EXPECT_NEAR(samples[2], 2330, 1);
    EXPECT_LE(samples[2 * 8775], 0);
    EXPECT_NEAR(measured_frequency(samples, 0, 8776), 783.99, 0.01);
    EXPECT_GE(sound_test::peak(samples), 32000);
    EXPECT_LE(sound_test::peak(samples), 32767);
}

// Seconds in, bytes out: four bytes per stereo 16-bit frame.
struct ByteCountCase {
    double seconds;
    int64_t bytes;
};
void PrintTo(const ByteCountCase& count, std::ostream* out) { *out << count.seconds << " s"; }

class SampleBytes : public ::testing::TestWithParam<ByteCountCase> {};
TEST_P(SampleBytes, AreFourForEveryWholeFrameAndNeverZero) {
    EXPECT_EQ(seconds_to_sample_bytes(GetParam().seconds), GetParam().bytes);
}
// 0.2 s is 8820 whole frames, giving 35280 bytes; 0.21875 s is 9646.875 frames, cut to 9646 for
// 38584 bytes; zero, negative or tiny durations still give one frame's 4 bytes.
INSTANTIATE_TEST_SUITE_P(Seconds, SampleBytes,
                         ::testing::Values(ByteCountCase{0.2, 35280}, ByteCountCase{0.21875, 38584},
                                           ByteCountCase{0.25, 44100}, ByteCountCase{0, 4},
                                           ByteCountCase{-1, 4}, ByteCountCase{1e-6, 4}));

}  // namespace
