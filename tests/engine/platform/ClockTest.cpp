/*
 * Checks the conversion of civil dates to ticks, date validation, the clock's fixed and running
 * modes, and the parsing of times given as text. Ticks count from 0001-01-01 00:00:00 at
 * 10,000,000 per second, so one unit serves every comparison here. The clock's mode and offset are
 * static state shared by the whole process, so tests that change them go through a fixture that
 * resets the clock, while the conversion and parsing tests do without it. Tests on the running
 * clock accept a margin of 60 seconds instead of exact values.
 */
#include "engine/platform/Clock.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <ctime>
#include <gtest/gtest.h>

using engine::Clock;

namespace {

// Resetting on both sides keeps a fixed time or an offset from reaching the next test, even when
// an assertion ends a test early.
struct ClockTest : ::testing::Test {
    void SetUp() override { Clock::Reset(); }
    void TearDown() override { Clock::Reset(); }
};

struct CivilCase {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
};

// The dates sit around the leap rules: 2000 and 1600 have a February 29, 1900 has none. From
// 2000-02-29 to 2000-03-01 the expected values grow by 864,000,000,000, which is 86,400 seconds of
// 10,000,000 ticks.
TEST(ClockCivil, TicksOfKnownDates) {
    const CivilCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 1, 1, 0, 0, 0, 630822816000000000},
        {2000, 2, 29, 0, 0, 0, 630873792000000000},
        {2000, 3, 1, 0, 0, 0, 630874656000000000},
        {1900, 3, 1, 0, 0, 0, 599317056000000000},
        {1600, 2, 29, 0, 0, 0, 504645984000000000},
        {2024, 2, 29, 23, 59, 59, 638448479990000000},
        {2016, 12, 31, 12, 30, 15, 636187842150000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const CivilCase& c : cases) {
        EXPECT_EQ(Clock::TicksOf(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks)
            << c.year << "-" << c.month << "-" << c.day;
    }
    // Leaving out the time of day means midnight.
    EXPECT_EQ(Clock::TicksOf(1970, 1, 1), Clock::UNIX_EPOCH_TICKS);
}

// Years run from 1 to 9999, and a century year is a leap year only when 400 divides it, hence 2000
// passes and 1900 fails.
TEST(ClockCivil, ValidDates) {
    EXPECT_TRUE(Clock::IsValidDate(2000, 2, 29));
    EXPECT_TRUE(Clock::IsValidDate(2024, 2, 29));
    EXPECT_FALSE(Clock::IsValidDate(1900, 2, 29));
    EXPECT_FALSE(Clock::IsValidDate(2023, 2, 29));
    EXPECT_FALSE(Clock::IsValidDate(2023, 4, 31));
    EXPECT_TRUE(Clock::IsValidDate(2023, 12, 31));
    EXPECT_FALSE(Clock::IsValidDate(2023, 13, 1));
    EXPECT_FALSE(Clock::IsValidDate(2023, 0, 1));
    EXPECT_FALSE(Clock::IsValidDate(2023, 1, 0));
    EXPECT_FALSE(Clock::IsValidDate(0, 1, 1));
    EXPECT_FALSE(Clock::IsValidDate(10000, 1, 1));
}

TEST_F(ClockTest, FixedClockHoldsUntilAdvanced) {
    const std::int64_t start = Clock::TicksOf(2020, 5, 17, 8, 0, 0);
    Clock::SetFixed(start);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::NowTicks(), start);
    // The second read shows that reading does not move a fixed clock.
    EXPECT_EQ(Clock::NowTicks(), start);

    Clock::Advance(5);
    EXPECT_EQ(Clock::NowTicks(), start + 5);

    // Sixty frames of 1/60 s add up to exactly one second, despite the fractional ticks.
    Clock::SetFixed(start);
    // A frame is 166,666.67 ticks. Dropping the fraction each time would give 9,999,960 ticks
    // after 60 frames, so the clock has to carry the remainder from call to call. The longer loop
    // adds another 3600 seconds, where a small error per frame would pile up.
    for (int i = 0; i < 60; ++i) Clock::AdvanceFixed(1.0 / 60.0);
    EXPECT_EQ(Clock::NowTicks(), start + Clock::TICKS_PER_SECOND);
    for (int i = 0; i < 3600 * 60; ++i) Clock::AdvanceFixed(1.0 / 60.0);
    EXPECT_EQ(Clock::NowTicks(), start + 3601 * Clock::TICKS_PER_SECOND);

    // Advancing past the last representable tick stops at MAX_TICKS instead of running over.
    Clock::SetFixed(Clock::MAX_TICKS - 1);
    Clock::Advance(100);
    EXPECT_EQ(Clock::NowTicks(), Clock::MAX_TICKS);
}

TEST_F(ClockTest, AdvanceLeavesTheRunningClockAlone) {
    const std::int64_t before = Clock::NowTicks();
    Clock::Advance(Clock::TICKS_PER_DAY);
    Clock::AdvanceFixed(86400.0);
    // Had either call taken effect, the difference would be at least a day. The 60 seconds only
    // leave room for a slow machine.
    EXPECT_LT(Clock::NowTicks() - before, 60 * Clock::TICKS_PER_SECOND);
}

TEST_F(ClockTest, OffsetShiftsTheRunningClock) {
    const std::int64_t before = Clock::NowTicks();
    Clock::SetOffset(3 * Clock::TICKS_PER_DAY);
    EXPECT_FALSE(Clock::IsFixed());
    // With the offset taken out, what remains is the real time that passed between the two reads.
    const std::int64_t shifted = Clock::NowTicks() - before - 3 * Clock::TICKS_PER_DAY;
    EXPECT_GE(shifted, 0);
    EXPECT_LT(shifted, 60 * Clock::TICKS_PER_SECOND);

    // Tick 1000 lies in year 1, so a reading after 2020 proves that the running clock is back.
    Clock::SetFixed(1000);
    Clock::SetOffset(0);
    EXPECT_FALSE(Clock::IsFixed()) << "an offset leaves fixed mode";
    EXPECT_GT(Clock::NowTicks(), Clock::TicksOf(2020, 1, 1));
}

TEST_F(ClockTest, RunningClockIsLocalCivilTime) {
    // A zone three hours east of UTC: the local ticks run three hours ahead of UTC ticks.
    {
        // POSIX TZ strings count the hours west of UTC as positive, so the minus sign puts this
        // zone three hours ahead.
        engine::test::ScopedEnv tz("TZ", "QRB-3");
        tzset();
        // The UTC time is read first and in whole seconds, so it can only lag behind the clock,
        // which keeps the difference from going negative.
        const std::int64_t utc = Clock::UNIX_EPOCH_TICKS + std::time(nullptr) * Clock::TICKS_PER_SECOND;
        const std::int64_t ahead = Clock::NowTicks() - utc - 3 * 3600 * Clock::TICKS_PER_SECOND;
        EXPECT_GE(ahead, 0);
        EXPECT_LT(ahead, 60 * Clock::TICKS_PER_SECOND);
    }
    // The earlier TZ value came back when the scope closed. The C library has to read it again, or
    // later tests would still run in the test zone.
    tzset();
}

TEST(ClockParse, ParseNow) {
    const std::int64_t epoch = Clock::UNIX_EPOCH_TICKS;
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"621355968000000000", epoch},
        {"0", 0},
        {" 42 ", 42},
        {"3155378975999999999", Clock::MAX_TICKS},
        {"3155378975999999999999", std::nullopt},
        {"1970-01-01T00:00:00", epoch},
        {"1970-01-01 00:00:00", epoch},
        {"1970-01-01T00:00", epoch},
        {"1970-01-01", epoch},
        {"2000-02-29T12:30:15", Clock::TicksOf(2000, 2, 29, 12, 30, 15)},
        {"2024-02-29 23:59", Clock::TicksOf(2024, 2, 29, 23, 59, 0)},
        {"2023-02-29T00:00:00", std::nullopt},
        {"2023-13-01T00:00:00", std::nullopt},
        {"2023-01-01T24:00:00", std::nullopt},
        {"2023-01-01T23:60:00", std::nullopt},
        {"2023-01-01T23:59:60", std::nullopt},
        {"2023-1-1T00:00:00", std::nullopt},
        {"2023-01-01T00:00:0", std::nullopt},
        {"2023-01-01X00:00:00", std::nullopt},
        {"2023-01-01T00:00:00Z", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"12x", std::nullopt},
        {"now", std::nullopt},
    };
    // Comparing optionals checks presence as well as value, so "0" must give tick 0 and not a
    // failure. Spaces around a tick count are accepted, while dates need full-width fields and
    // nothing after them, not even a Z.
    for (const auto& [text, expected] : cases) EXPECT_EQ(Clock::ParseNow(text), expected) << text;
}

} // namespace
