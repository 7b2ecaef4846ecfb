#pragma once
// Shared by the core's units: a clean error state per test, and a fresh process for
// code that keeps state for the whole run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ground/errors.h"
#include "platform/runtime/step_hook.h"
#include "support/fresh_process.h"
#include "support/temp_folder.h"

namespace core_test {

class CleanErrors : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        platform::clear_error();
        platform::event_flag.store(false);
    }
};

// A fresh folder for each test, removed with everything in it afterwards; the files
// left open are closed first. The file service is registered as the runtime does it.
class FileFolder : public CleanErrors {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string& name) const { return temp->file(name); }
    void write_file(const std::string& name, const std::string& bytes) const;
    std::string read_file(const std::string& name) const;
    std::unique_ptr<test_support::TempFolder> temp;
    std::string folder;
};

// The error box as the tests see it: each box shown, answered with answer_yes.
struct ShownBox {
    std::string caption, text;
};
extern std::vector<ShownBox> shown_boxes;
extern bool answer_yes;
// Forgets the boxes shown so far and shows the next ones through the recorder.
void record_boxes(bool answer);
std::vector<std::string> shown_texts();

// Runs the body in a forked child, whose state starts as the parent's. The body reports
// a failure by returning a non-empty message; the parent fails with it.
inline void in_fresh_process(const std::function<std::string()>& body) {
    test_support::in_fresh_process([&body] {
        std::string failure = body();
        EXPECT_TRUE(failure.empty()) << "child: " << failure;
    });
}

struct ChildRun {
    bool exited = false;  // on its own, with the status below
    int status = -1;
    std::string output;   // its standard output
    double seconds = 0;   // from start to end
};

// Starts a whole program (run_program) in a forked child and waits for its end,
// killing it after the limit.
ChildRun run_program_in_child(void (*program_main)(), double limit_seconds);

}  // namespace core_test
