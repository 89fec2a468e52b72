#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The wall clock as the game counts it: local civil date-time in ticks of 100 ns since
// 0001-01-01 00:00 (so 1970-01-01 00:00 local is 621355968000000000). Tests and scripted runs
// can fix it or shift it. Any thread may read it.
class Clock {
public:
    // Ticks in one second.
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks in one day.
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // Ticks of 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    // Current local date-time in ticks: the fixed value if set, else the system clock plus
    // the offset.
    static std::int64_t NowTicks();

    // Ticks of a civil date-time (proleptic Gregorian). Fields must be in range: year
    // 1..9999, month 1..12, day 1..days in month, hour 0..23, minute and second 0..59.
    static std::int64_t TicksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // True if the civil date exists (year 1..9999, leap years included).
    static bool IsValidDate(int year, int month, int day);

    // Stops the clock at this tick value (--now, tests).
    static void SetFixed(std::int64_t ticks);
    // Runs the system clock shifted by this many ticks; leaves fixed mode.
    static void SetOffset(std::int64_t ticks);
    // Back to the plain system clock.
    static void Reset();
    // True while the clock is fixed.
    static bool IsFixed();
    // Moves a fixed clock by this many ticks (may be negative); no effect otherwise.
    static void Advance(std::int64_t ticks);
    // Moves a fixed clock by a frame time in seconds. Fractions of a tick carry over, so
    // sixty frames of 1/60 s advance exactly one second.
    static void AdvanceFixed(double seconds);

    // Reads a --now value: a plain tick count, or a local date-time "YYYY-MM-DDTHH:MM:SS"
    // (a space may replace the T; seconds, or the whole time, may be left out). Nothing if
    // the text is neither or names no real date.
    static std::optional<std::int64_t> ParseNow(std::string_view text);
};

} // namespace engine
