/*
 * Checks that enums declared through AD_ENUM can be counted, listed and turned into names and
 * back, also when their values have gaps.
 */
#include <gtest/gtest.h>

#include "engine/core/Enum.h"

namespace {
AD_ENUM(Fruit, Apple, Pear, Plum)
AD_ENUM(Gapped, Zero, Four = 4, Five, Ten = 0x0A)
}  // namespace

TEST(Enum, NamesValuesAndLookup) {
    EXPECT_EQ(ad::EnumTypeName<Fruit>(), "Fruit");
    EXPECT_EQ(ad::EnumCount<Fruit>(), 3);
    EXPECT_EQ(ad::EnumName(Fruit::Plum), "Plum");
    EXPECT_EQ(ad::EnumFromName<Fruit>("Pear"), Fruit::Pear);
    EXPECT_FALSE(ad::EnumFromName<Fruit>("pear").has_value());  // case-sensitive
    EXPECT_FALSE(ad::EnumFromName<Fruit>("").has_value());
}

TEST(Enum, ExplicitValuesCountOn) {
    EXPECT_EQ(ad::EnumName(Gapped::Five), "Five");
    EXPECT_EQ(static_cast<int>(*ad::EnumFromName<Gapped>("Five")), 5);
    EXPECT_EQ(static_cast<int>(*ad::EnumFromName<Gapped>("Ten")), 10);
    // 3 lies in the gap between Zero and Four: the cast compiles, but the value has no name.
    EXPECT_EQ(ad::EnumName(static_cast<Gapped>(3)), "");
    auto values = ad::EnumValues<Gapped>();
    ASSERT_EQ(values.size(), 4u);
    // The list is indexed by position, not by value: Four is second.
    EXPECT_EQ(values[1], Gapped::Four);
}
