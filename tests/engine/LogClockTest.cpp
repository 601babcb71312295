// Console log stamps: the wall clock's time of day, or a set clock's seconds (a headless run's
// game time, so that two runs of one script print the same log).
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace ad {
namespace {

std::string Logged(const std::string& text) {
    testing::internal::CaptureStderr();
    log::Warn(text);
    return testing::internal::GetCapturedStderr();
}

TEST(LogClockTest, LinesCarryTheSetClockAndTheWallClockAgainOnceItIsCleared) {
    double now = 12.5;
    log::SetClock([&now] { return now; });
    EXPECT_EQ(Logged("first"), "[   12.500] [warning] first\n");
    now = 1234.0625;
    EXPECT_EQ(Logged("second"), "[ 1234.062] [warning] second\n");

    log::SetClock(nullptr);
    const std::string wall = Logged("third");
    EXPECT_TRUE(std::regex_match(wall, std::regex(R"(\[\d\d:\d\d:\d\d\.\d{3}\] \[warning\] third\n)")))
        << wall;
}

}  // namespace
}  // namespace ad
