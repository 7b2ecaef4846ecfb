// The raw stream without an audio device: blocks, the ring, the flush of a partial
// block, the silence before a short sound, the holds and the turn that rests a device.
// The stream is the process's one, so each test that makes it runs in a fresh process
// and starts without one.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/clock/clock.h"
#include "platform/ground/errors.h"
#include "platform/ground/hooks.h"
#include "platform/sound/music_string.h"
#include "platform/sound/raw_queue.h"
#include "platform/sound/raw_stream.h"
#include "platform/sound/sound.h"
#include "support/fresh_process.h"

namespace {

using namespace platform;
using test_support::in_fresh_process;

constexpr double kBlockSeconds = 4096.0 / 44100;
const char* const kTune = "v5o1l8a#b-a-b# fg-f";

SampleBuffer sound_of(int64_t frames, int16_t value = 1000) { return SampleBuffer(static_cast<size_t>(frames) * 2, value); }

// Streaming cycles as the platform loop runs them, until nothing waits in the ring.
void stream_until_ring_empty() {
    for (int turn = 0; turn < 1000 && raw_blocks_waiting() > 0; ++turn) {
        update_sound_streams();
        sleep_milliseconds(16);
    }
}

TEST(RawStream, AHandleThatNamesNoStreamIsIllegal) {
    in_fresh_process([&] {
        clear_error();
        EXPECT_EQ(raw_queue_seconds(1), 0);
        EXPECT_EQ(pending_error(), 5);
        clear_error();
        push_raw_sample(0, 0, 1);
        EXPECT_EQ(pending_error(), 5);
        const int32_t stream = open_raw_stream();
        EXPECT_GT(stream, 0);
        for (int32_t wrong : {0, -1, stream + 1}) {
            clear_error();
            push_raw_sample(0, 0, wrong);
            EXPECT_EQ(pending_error(), 5) << wrong;
            clear_error();
            raw_queue_seconds(wrong);
            EXPECT_EQ(pending_error(), 5) << wrong;
        }
        clear_error();
        EXPECT_EQ(raw_queue_seconds(stream), 0);  // no block yet
        EXPECT_FALSE(error_pending());
    });
}

TEST(RawStream, TheTuneMakesEighteenFullBlocksAndFourGoToTheDevice) {
    in_fresh_process([&] {
        MusicSamples tune = build_music_samples(kTune);
        queue_raw_samples(std::move(tune.samples), false);
        EXPECT_EQ(raw_blocks_waiting(), 18);  // 76,466 frames: 18 x 4,096 and 2,738 open
        EXPECT_DOUBLE_EQ(raw_queue_seconds(raw_stream_handle()), 18 * kBlockSeconds);
        update_sound_streams();
        EXPECT_EQ(raw_blocks_waiting(), 14);
        EXPECT_DOUBLE_EQ(raw_queue_seconds(raw_stream_handle()), 18 * kBlockSeconds);
    });
}

TEST(RawStream, FourBlocksOnTheDeviceAloneCountAsNothingWaiting) {
    in_fresh_process([&] {
        queue_raw_samples(sound_of(4 * 4096), false);
        update_sound_streams();
        EXPECT_EQ(raw_blocks_waiting(), 0);
        EXPECT_EQ(raw_queue_seconds(raw_stream_handle()), 0);  // 0.3715 s is below 0.375 s
        queue_raw_samples(sound_of(4096), false);
        EXPECT_DOUBLE_EQ(raw_queue_seconds(raw_stream_handle()), 5 * kBlockSeconds);
    });
}

struct ShortSoundCase {
    const char* name;
    int64_t first_frames;
    int64_t second_frames;
    int32_t blocks_after_first;
    int32_t blocks_after_second;
};
void PrintTo(const ShortSoundCase& sound, std::ostream* out) { *out << sound.name; }

class ShortSound : public ::testing::TestWithParam<ShortSoundCase> {};

// A short sound after a pause is padded in front to end on a block boundary; the
// sound after it continues the open block.
TEST_P(ShortSound, IsPaddedOnlyWhenTheStreamIsIdle) {
    in_fresh_process([&] {
        const ShortSoundCase& sound = GetParam();
        queue_raw_samples(sound_of(sound.first_frames), false);
        EXPECT_EQ(raw_blocks_waiting(), sound.blocks_after_first);
        queue_raw_samples(sound_of(sound.second_frames), false);
        EXPECT_EQ(raw_blocks_waiting(), sound.blocks_after_second);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortSound,
                         ::testing::Values(ShortSoundCase{"short_first", 1000, 1000, 1, 1},
                                           ShortSoundCase{"one_frame_first", 1, 4095, 1, 1},
                                           ShortSoundCase{"full_block_first", 4096, 1000, 1, 1},
                                           ShortSoundCase{"long_first", 5000, 3192, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlushCase {
    const char* name;
    bool quiet;  // the next cycle comes when the stream asks for it, not at once
    int32_t blocks_after_short_sound;
};
void PrintTo(const FlushCase& flush, std::ostream* out) { *out << flush.name; }

class Flush : public ::testing::TestWithParam<FlushCase> {};

// 5,000 frames leave 904 in the open block. After 20 ms without a push the cycle
// completes it with silence and marks the stream idle, so the next short sound is
// padded into a block of its own; sooner, the short sound continues the open block.
TEST_P(Flush, CompletesThePartialBlockOnlyAfterTwentyQuietMilliseconds) {
    in_fresh_process([&] {
        const double before = milliseconds();
        queue_raw_samples(sound_of(5000), false);
        const double next_cycle = update_sound_streams();
        if (GetParam().quiet) {
            // The stream asks for its next cycle when the flush is due.
            ASSERT_LE(next_cycle, 46);
            sleep_milliseconds(next_cycle);
            update_sound_streams();
        } else if (milliseconds() - before >= 20) {
            GTEST_SKIP() << "a loaded machine took 20 ms or more for one push and one cycle";
        }
        EXPECT_EQ(raw_blocks_waiting(), 0);
        queue_raw_samples(sound_of(1000), false);
        EXPECT_EQ(raw_blocks_waiting(), GetParam().blocks_after_short_sound);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, Flush,
                         ::testing::Values(FlushCase{"after_quiet", true, 1}, FlushCase{"too_soon", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoldCase {
    int64_t frames;
    double waiting_seconds;
    int64_t hold_ms;
};
void PrintTo(const HoldCase& hold, std::ostream* out) { *out << hold.frames << " frames, " << hold.waiting_seconds << " s waiting"; }

class Hold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(Hold, IsNinetyFivePercentLessAQuarterSecondPlusWhatWaits) {
    EXPECT_EQ(raw_hold_milliseconds(GetParam().frames, GetParam().waiting_seconds), GetParam().hold_ms);
}

INSTANTIATE_TEST_SUITE_P(Cases, Hold,
                         ::testing::Values(HoldCase{76466, 0, 1396}, HoldCase{76467, 0, 1396},
                                           HoldCase{11686, 0, 0},        // just under 265 ms never waits
                                           HoldCase{11686, 5.0, 0},      // however much is queued
                                           HoldCase{11687, 0, 1},
                                           HoldCase{8776, 0, 0},         // the beep
                                           HoldCase{76466, 18 * kBlockSeconds, 2733},
                                           HoldCase{76466, 0.2, 1396},   // waiting under 250 ms adds nothing
                                           HoldCase{2'200'000, 0, 47141}));  // longer than 48 s

TEST(RawStream, AWaitingSoundAddsToTheHoldOfTheNextTune) {
    in_fresh_process([&] {
        play_music_string(kTune);
        EXPECT_EQ(last_hold_milliseconds(), 1396);
        // Nothing streamed: the first tune's 18 blocks still wait.
        play_music_string(kTune);
        EXPECT_EQ(last_hold_milliseconds(), 2733);
    });
}

TEST(RawStream, WithoutADeviceBlocksAreDiscardedAtThePaceOfPlaying) {
    in_fresh_process([&] {
        play_music_string(kTune);
        const double started = milliseconds();
        stream_until_ring_empty();
        // 14 blocks behind four on the device play for about 1.3 s.
        EXPECT_GT(milliseconds() - started, 1000);
        EXPECT_EQ(raw_blocks_waiting(), 0);
        sleep_milliseconds(400);
        update_sound_streams();
        play_music_string(kTune);
        EXPECT_EQ(last_hold_milliseconds(), 1396);
    });
}

TEST(RawStream, AShortSoundNeverWaits) {
    in_fresh_process([&] {
        queue_raw_samples(sound_of(11686), true);
        EXPECT_EQ(last_hold_milliseconds(), 0);
    });
}

// Before any sound there is nothing to stream: without a device the loop wants no turn,
// while an open device brings it back when its ten silent seconds from the opening are up.
TEST(RawStream, BeforeAnySoundOnlyAnOpenDeviceWantsATurnToRest) {
    in_fresh_process([&] {
        EXPECT_EQ(update_sound_streams(), kNoTurnWanted);
        const double opened = milliseconds();
        start_rest_count();
        const double next = update_sound_streams();
        EXPECT_LE(next, 10000);
        EXPECT_GE(next, opened + 10000 - milliseconds());
    });
}

TEST(Beep, QueuesTwoFullBlocksWithoutHoldingAndThenWaitsAQuarterSecond) {
    in_fresh_process([&] {
        const double started = milliseconds();
        beep();
        EXPECT_GE(milliseconds() - started, 250);
        EXPECT_EQ(raw_blocks_waiting(), 2);  // 8,776 frames: 584 left open
        EXPECT_EQ(last_hold_milliseconds(), 0);
        EXPECT_FALSE(error_pending());
    });
}

}  // namespace
