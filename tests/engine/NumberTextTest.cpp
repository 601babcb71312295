/*
 * Checks how FormatN0 and FormatN1 write whole numbers and floats with commas between the
 * thousands, using tables of values and expected texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/NumberText.h"

namespace ad {
namespace {

TEST(NumberText, IntegersGroupThousandsWithCommas) {
    // The cases sit on the edges of grouping: 999 gets no comma, 1000 does, and a sign is never
    // followed by one. INT64_MIN has no positive counterpart in 64 bits, so it cannot simply be
    // negated first.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-1234, "-1,234"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(FormatN0(v), text) << v;
    EXPECT_EQ(FormatN0(12133), "12,133");  // an int picks the integer overload
}

TEST(NumberText, FloatsRoundHalfToEvenBeforeGrouping) {
    const float inf = std::numeric_limits<float>::infinity();
    // 2.5 and 3.5 are exact ties and go to 2 and 4. Infinity stays a word without grouping.
    const std::vector<std::pair<float, std::string>> n0 = {
        {2.5f, "2"},          {3.5f, "4"},  {103.5f, "104"}, {1234567.0f, "1,234,567"},
        {-1500.4f, "-1,500"}, {inf, "inf"},
    };
    for (const auto& [v, text] : n0) EXPECT_EQ(FormatN0(v), text) << v;
    // 0.25 is exact in binary, so it is a true tie and goes to 0.2.
    const std::vector<std::pair<float, std::string>> n1 = {
        {1.2f, "1.2"}, {1234.56f, "1,234.6"}, {0.25f, "0.2"}, {-1000.0f, "-1,000.0"}, {inf, "inf"},
    };
    for (const auto& [v, text] : n1) EXPECT_EQ(FormatN1(v), text) << v;
}

}  // namespace
}  // namespace ad
