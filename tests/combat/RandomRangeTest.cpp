// The random helpers of the combat rules: every range a rule can compute, reversed and empty ones
// included, gives a value inside its bounds from the seeded source.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "combat/units/RandomRange.h"
#include "engine/platform/Random.h"

namespace {

TEST(RandomRangeTest, RealsStayWithinTheirBoundsWhicheverWayRound) {
    engine::Random::Seed(3);
    struct Case {
        float a, b, lo, hi;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1, 5, 1, 5},          // the life floor of a hit
        {0, 0.8f, 0, 0.8f},    // a follower's energy draw
        {0, -0.4f, -0.4f, 0},  // energy driven below 0 by special attacks
        {300, 150, 150, 300},  // half the range to the range, with the bounds swapped
        {7, 7, 7, 7},          // an empty span
        {inf, 2, 2, 2},        // a bound that is not a number gives the other one
        {nan, nan, 0, 0},
    };
    for (const Case& c : cases) {
        float seenLo = c.hi, seenHi = c.lo;
        for (int i = 0; i < 400; ++i) {
            const float v = RandomRange::Real(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << " to " << c.b;
            ASSERT_LE(v, c.hi) << c.a << " to " << c.b;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The whole span is used.
        EXPECT_LE(seenLo, c.lo + 0.02f * (c.hi - c.lo)) << c.a << " to " << c.b;
        EXPECT_GE(seenHi, c.hi - 0.02f * (c.hi - c.lo)) << c.a << " to " << c.b;
    }
}

TEST(RandomRangeTest, WholeNumbersBelowAnUpperBoundAndInclusiveRanges) {
    engine::Random::Seed(4);
    std::set<int> below, inclusive, reversed;
    for (int i = 0; i < 400; ++i) {
        below.insert(RandomRange::Below(0, 3));
        inclusive.insert(RandomRange::Inclusive(1, 3));
        reversed.insert(RandomRange::Inclusive(3, 1));
    }
    EXPECT_EQ(below, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
    // A range that holds no number gives its lower bound.
    EXPECT_EQ(RandomRange::Below(5, 5), 5);
    EXPECT_EQ(RandomRange::Below(5, 2), 5);
    EXPECT_EQ(RandomRange::Inclusive(4, 4), 4);
    // The widest bounds do not overflow.
    const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (int i = 0; i < 50; ++i) {
        EXPECT_GE(RandomRange::Inclusive(top - 1, top), top - 1);
        EXPECT_LT(RandomRange::Below(bottom, top), top);
        RandomRange::Inclusive(bottom, top);
    }
}

TEST(RandomRangeTest, TheSameSeedGivesTheSameDraws) {
    engine::Random::Seed(11);
    const float a = RandomRange::Real(0, 360);
    const int b = RandomRange::Below(0, 4);
    engine::Random::Seed(11);
    EXPECT_EQ(RandomRange::Real(0, 360), a);
    EXPECT_EQ(RandomRange::Below(0, 4), b);
}

}  // namespace
