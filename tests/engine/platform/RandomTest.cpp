/*
 * Tests the random generator for repeatable sequences, correct bounds and even spread. Its state
 * is static and shared, so each test seeds it first and gets the same draws on every run. Integer
 * ranges include the first argument and exclude the second, whichever is larger, while float
 * ranges may return either end.
 */
#include "engine/platform/Random.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using engine::Random;

namespace {

// Calls `f` in order and keeps each result, with the element type taken from what `f` returns.
template <typename F> auto Draw(int count, F f) {
    std::vector<decltype(f())> out;
    for (int i = 0; i < count; ++i) out.push_back(f());
    return out;
}

TEST(Random, SeedFixesTheSequence) {
    // Committed values: a change here breaks every recorded scripted run.
    Random::Seed(42);
    EXPECT_EQ(Draw(4, [] { return Random::NextUInt(); }),
              (std::vector<std::uint32_t>{360188718u, 1627707782u, 2920764210u, 3971525959u}));
    Random::Seed(42);
    // Seeding again restarts the sequence, and the first four results match the raw values above
    // scaled to the range: 360188718 * 1000 / 2^32 is about 83.9, which gives 83. Changing how a
    // range uses its raw draws would break these values even with the same generator.
    EXPECT_EQ(Draw(8, [] { return Random::Range(0, 1000); }),
              (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));
    Random::Seed(0);
    EXPECT_EQ(Draw(8, [] { return Random::Range(-50, 50); }),
              (std::vector<int>{10, 24, -40, -9, 23, 49, -8, 3}));
    Random::Seed(12345);
    EXPECT_EQ(Draw(8, [] { return Random::Range(10, 0); }), (std::vector<int>{3, 9, 1, 10, 5, 10, 9, 8}));

    Random::Seed(99);
    const auto first = Draw(100, [] { return Random::Range(0.0f, 1.0f); });
    // Floats are compared with a second run instead of fixed values. Another seed must then give a
    // different sequence.
    Random::Seed(99);
    EXPECT_EQ(Draw(100, [] { return Random::Range(0.0f, 1.0f); }), first);
    Random::Seed(100);
    EXPECT_NE(Draw(100, [] { return Random::Range(0.0f, 1.0f); }), first);
}

struct IntCase {
    int min, max;
    int lowest, highest; // the closed interval every draw must land in, both ends reachable
};

// The second argument is excluded even when the arguments are reversed, so Range(10, 0) yields 1
// to 10 and Range(6, 5) only 6. Equal arguments return that value.
TEST(Random, IntRangesExcludeTheUpperBound) {
    const IntCase cases[] = {
        {5, 5, 5, 5},
        {5, 6, 5, 5},
        {0, 2, 0, 1},
        {-3, 3, -3, 2},
        {10, 0, 1, 10},
        {6, 5, 6, 6},
        {-1, -4, -3, -1},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    Random::Seed(1);
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        bool sawLowest = false, sawHighest = false;
        // The widest range here has ten values, so 2000 draws practically cannot miss an end.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.highest);
            sawLowest = sawLowest || v == c.lowest;
            sawHighest = sawHighest || v == c.highest;
        }
        EXPECT_TRUE(sawLowest);
        EXPECT_TRUE(sawHighest);
    }
    // The widest ranges: no overflow, both halves reached.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so a signed subtraction would
        // overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
        const int r = Random::Range(INT_MAX, INT_MIN);
        ASSERT_GT(r, INT_MIN);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntRangeIsUniform) {
    // Three buckets: a span that does not divide 2^32, where a plain modulo would skew.
    Random::Seed(7);
    std::array<int, 3> counts{};
    const int draws = 300000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 3))];
    // Each bucket expects 100,000 draws and may be off by 3000, more than ten standard deviations
    // for an even spread.
    for (int c : counts) EXPECT_NEAR(c, draws / 3, draws / 100);

    std::array<int, 10> tens{};
    // The reversed range gives 91 to 100, so subtracting 91 yields the indices 0 to 9.
    for (int i = 0; i < draws; ++i) ++tens[static_cast<std::size_t>(Random::Range(100, 90) - 91)];
    for (int c : tens) EXPECT_NEAR(c, draws / 10, draws / 100);
}

struct FloatCase {
    float min, max;
    float lowest, highest; // closed interval every draw lands in
};

TEST(Random, FloatRangesIncludeBothEnds) {
    const FloatCase cases[] = {
        {1.5f, 1.5f, 1.5f, 1.5f},
        {0.0f, 1.0f, 0.0f, 1.0f},
        {2.0f, -2.0f, -2.0f, 2.0f},
        {-10.0f, -9.0f, -10.0f, -9.0f},
        {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX},
        {1e-30f, 2e-30f, 1e-30f, 2e-30f},
    };
    Random::Seed(3);
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(c.min, c.max);
            // For -FLT_MAX to FLT_MAX the difference of the ends overflows to infinity in float,
            // so computing min + t * (max - min) in that type would fail here.
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.highest);
        }
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, ValueCoversTheUnitInterval) {
    Random::Seed(11);
    double sum = 0;
    // Starting at the opposite ends lets the draws pull both values outward.
    float lowest = 1, highest = 0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // The mean of 200,000 even draws varies by about 0.00065, so 0.005 leaves ample room while
    // still catching a skew.
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

} // namespace
