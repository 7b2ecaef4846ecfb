/*
 * Checks the error box shown at the end of a program step. raise_error records an error and sets
 * event_flag, and end_step(step) then shows one box whose caption carries the error number and
 * whose text carries the step, the message and a question. The ErrorBox fixture records boxes into
 * shown_boxes with the answer true, so no box is really shown. That answer is the Yes the
 * parameterised test expects to clear the error and the flag. Whole-program cases run in a child
 * process to see how each answer ends the run.
 */
#include "platform/runtime/step_hook.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/ground/errors.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace platform;
using core_test::CleanErrors;
using core_test::shown_boxes;

class ErrorBox : public CleanErrors {
protected:
    void SetUp() override {
        CleanErrors::SetUp();
        core_test::record_boxes(true);
    }
};

struct BoxCase {
    int32_t number;
    uint32_t step;
    std::string caption, text;
};
void PrintTo(const BoxCase& c, std::ostream* out) { *out << "error " << c.number << " in step " << c.step; }

class ErrorBoxTexts : public ErrorBox, public ::testing::WithParamInterface<BoxCase> {};

// The flag must already be set by raise_error before end_step runs. After the Yes answer, both the
// flag and the pending error must be gone.
TEST_P(ErrorBoxTexts, ShowsNumberStepAndMessageThenYesClearsTheError) {
    const BoxCase& c = GetParam();
    raise_error(c.number);
    ASSERT_TRUE(event_flag.load());
    end_step(c.step);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].caption, c.caption);
    EXPECT_EQ(shown_boxes[0].text, c.text);
    EXPECT_FALSE(error_pending());
    EXPECT_FALSE(event_flag.load());
}

// Builds the expected caption and text. For example, box_case(53, 46, "File not found") expects
// caption "Unhandled Error #53" and text "Line: 46 (in main module)\nFile not found\nContinue?".
BoxCase box_case(int32_t number, uint32_t step, const char* message) {
    return {number, step, "Unhandled Error #" + std::to_string(number),
            "Line: " + std::to_string(step) + " (in main module)\n" + message + "\nContinue?"};
}

// Numbers without a message of their own, here 999 and 1, are expected to show "Unprintable
// error", and step 0 is printed as it is.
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
    // This second error in the same step is dropped, not queued behind the first.
    raise_error(kBadFileNameOrNumber);
    end_step(46);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].caption, "Unhandled Error #76");
    end_step(47);  // the second error was never recorded
    EXPECT_EQ(shown_boxes.size(), 1u);
}

TEST_F(ErrorBox, NothingIsShownWithoutAnError) {
    end_step(46);
    // The flag alone, with no error pending, must be cleared by the next end_step without showing
    // a box.
    flag_event();  // a flagged event without an error
    end_step(47);
    EXPECT_TRUE(shown_boxes.empty());
    EXPECT_FALSE(event_flag.load());
}

// Whole programs: the box answered Yes goes on with the next step, No ends the run
// with status 0. The answer is set before the child starts.
void failing_step() {
    core_test::record_boxes(core_test::answer_yes);
    raise_error(kPermissionDenied);
    end_step(46);
    // This line runs only if the box's answer lets end_step return. With No, the child ends with
    // status 0 and prints nothing.
    std::printf("next step ran; boxes %zu\n", shown_boxes.size());
}

struct AnswerCase {
    const char* name;
    bool yes;
    const char* output;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class ErrorBoxAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ErrorBoxAnswer, YesGoesOnWithTheNextStepNoEndsTheProgramWithStatusZero) {
    core_test::answer_yes = GetParam().yes;
    // run_program_in_child runs failing_step in a child process and reports whether it exited, its
    // status and its captured output.
    auto run = core_test::run_program_in_child(failing_step, 20);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, GetParam().output);
}

// The name lambda gives each case its name field, so the two tests end in yes and no.
INSTANTIATE_TEST_SUITE_P(Answers, ErrorBoxAnswer,
                         ::testing::Values(AnswerCase{"yes", true, "next step ran; boxes 1\n"},
                                           AnswerCase{"no", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
