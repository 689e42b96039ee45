// Runs a step in a child process that the system ends after a time limit,
// so a step that blocks (opening a FIFO waits for a writer) fails the test
// instead of hanging the whole run. This bounds a hang; it measures nothing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace dormivo::test {

inline constexpr unsigned kHangLimitSeconds = 10;

// The step returns an empty text when it went as expected, else what went wrong.
template <typename Step>
void ExpectEndsWithin(unsigned seconds, Step step) {
    EXPECT_EXIT(
        {
            ::alarm(seconds);
            const std::string failure = step();
            if (!failure.empty()) std::fputs(failure.c_str(), stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace dormivo::test
