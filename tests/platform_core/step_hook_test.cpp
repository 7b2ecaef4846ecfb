#include "platform/runtime/step_hook.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/dialog/error_box.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace platform;
using core_test::CleanErrors;

struct Shown {
    std::string caption, text;
};
std::vector<Shown> boxes;
bool answer_yes = true;

bool record_box(const std::string& caption, const std::string& text) {
    boxes.push_back({caption, text});
    return answer_yes;
}
void record_tell(const std::string& caption, const std::string& text) { boxes.push_back({caption, text}); }
const BoxChannel recording_channel{record_box, record_tell};

class ErrorBox : public CleanErrors {
protected:
    void SetUp() override {
        CleanErrors::SetUp();
        boxes.clear();
        answer_yes = true;
        use_box_channel(recording_channel);
    }
};

struct BoxCase {
    int32_t number;
    uint32_t step;
    std::string caption, text;
};

class ErrorBoxTexts : public ErrorBox, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ErrorBoxTexts, ShowsNumberStepAndMessageThenYesClearsTheError) {
    const BoxCase& c = GetParam();
    raise_error(c.number);
    ASSERT_TRUE(event_flag.load());
    end_step(c.step);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_FALSE(error_pending());
    EXPECT_FALSE(event_flag.load());
}

BoxCase box_case(int32_t number, uint32_t step, const char* message) {
    return {number, step, "Unhandled Error #" + std::to_string(number),
            "Line: " + std::to_string(step) + " (in main module)\n" + message + "\nContinue?"};
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTexts, ::testing::Values(
    box_case(5, 24, "Illegal function call"),
    box_case(52, 48, "Bad file name or number"),
    box_case(53, 46, "File not found"),
    box_case(54, 48, "Bad file mode"),
    box_case(55, 47, "File already open"),
    box_case(63, 56, "Bad record number"),
    box_case(64, 46, "Bad file name"),
    box_case(68, 46, "Device unavailable"),
    box_case(70, 46, "Permission denied"),
    box_case(75, 552, "Path/File access error"),
    box_case(76, 46, "Path not found"),
    box_case(258, 7, "Invalid handle"),
    box_case(999, 1, "Unprintable error"),
    box_case(1, 0, "Unprintable error")));

TEST_F(ErrorBox, OnlyTheFirstErrorOfAStepIsShown) {
    raise_error(kPathNotFound);
    raise_error(kBadFileNameOrNumber);
    end_step(46);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Unhandled Error #76");
    end_step(47);  // the second error was never recorded
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ErrorBox, NothingIsShownWithoutAnError) {
    end_step(46);
    flag_event();  // a flagged event without an error
    end_step(47);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(event_flag.load());
}

// Whole programs: the box answered Yes goes on with the next step, No ends the run.
void failing_step_answered_yes() {
    use_box_channel(recording_channel);
    answer_yes = true;
    raise_error(kPermissionDenied);
    end_step(46);
    std::printf("next step ran; boxes %zu\n", boxes.size());
}

void failing_step_answered_no() {
    use_box_channel(recording_channel);
    answer_yes = false;
    raise_error(kPermissionDenied);
    end_step(46);
    std::printf("next step ran\n");
}

TEST(ErrorBoxAnswer, YesGoesOnWithTheNextStep) {
    auto run = core_test::run_program_in_child(failing_step_answered_yes, 20);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "next step ran; boxes 1\n");
}

TEST(ErrorBoxAnswer, NoEndsTheProgramWithStatusZero) {
    auto run = core_test::run_program_in_child(failing_step_answered_no, 20);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

}  // namespace
