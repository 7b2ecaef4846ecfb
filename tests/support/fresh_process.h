#pragma once
// A fresh process for code whose state lasts the whole run: the body runs in a forked
// child that starts as a copy of the test and leaves the test's own process untouched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace test_support {

// The body checks with the usual assertions; the child prints its failures as they
// happen, and the test fails when the child failed or did not end on its own, and is
// skipped when the child skipped.
inline void in_fresh_process(const std::function<void()>& body) {
    constexpr int kSkipped = 77;
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : ::testing::Test::IsSkipped() ? kSkipped : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "skipped in the fresh process";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the fresh process failed (its failures are above) or ended by signal "
        << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace test_support
