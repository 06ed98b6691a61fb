// Tests of the two small data records: RandomValue's draws and how both read from and
// write to data files.
#include "game/util/random_value.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/json_reader.h"
#include "engine/math/random.h"
#include "game/util/int2.h"
#include "tests/support/headless_game.h"

namespace {

// A fixed seed makes the 500 draws per range the same on each run, so a failure can be repeated.
TEST(RandomValueTest, DrawsStayWithinTheRange) {
    lf::test::HeadlessGame game;
    game.Eng().GetRandom().Seed(42);
    struct Case {
        float min, max;
    } cases[] = {{0, 1}, {-3, -1}, {2.5f, 2.5f}, {5, 1}};
    for (const Case& c : cases) {
        RandomValue range{c.min, c.max};
        // A range may be given backwards: {5, 1} is checked against 1 and 5.
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 500; ++i) {
            float v = range.GetValue();
            ASSERT_GE(v, lo) << "range [" << c.min << ", " << c.max << "]";
            ASSERT_LE(v, hi) << "range [" << c.min << ", " << c.max << "]";
        }
    }
    // Compared exactly, because a range without width must give back its bound with no rounding.
    EXPECT_EQ((RandomValue{2.5f, 2.5f}.GetValue()), 2.5f);
}

TEST(RandomValueTest, DrawsFromTheRunsStream) {
    lf::test::HeadlessGame game;
    RandomValue range{0, 100};
    game.Eng().GetRandom().Seed(7);
    float a = range.GetValue(), b = range.GetValue();
    // Seeding again with 7 must replay a and then b, which shows that the draws come from the
    // engine's generator and nowhere else.
    game.Eng().GetRandom().Seed(7);
    EXPECT_EQ(range.GetValue(), a);
    EXPECT_EQ(range.GetValue(), b);
    EXPECT_NE(a, b);
}

TEST(UtilRecordsTest, ReadAndWriteTheirFieldsByName) {
    EXPECT_EQ(lf::ToJsonText(Int2(3, -4)), R"({"x":3,"y":-4})");
    // The float is written in its short form, 0.8, not as the longer digits of its widened double,
    // and a whole float keeps its ".0".
    EXPECT_EQ(lf::ToJsonText(RandomValue{0.8f, 2}), R"({"min":0.8,"max":2.0})");

    // Both fields start at 1, so an x that was kept differs from one reset to the default 0.
    Int2 cell{1, 1};
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ParseAs(R"({"y":9})", cell, error)) << error;
    EXPECT_EQ(cell, Int2(1, 9)) << "a missing key keeps the field";
    EXPECT_EQ(Int2(), Int2(0, 0));

    RandomValue range;
    // The quoted "2" is text where a number is needed, so the read fails instead of converting it.
    EXPECT_FALSE(lf::JsonReader::ParseAs(R"({"min":1,"max":"2"})", range, error));
    EXPECT_NE(error.find("max"), std::string::npos) << "expected the message to name max, got " << error;
}

}  // namespace
