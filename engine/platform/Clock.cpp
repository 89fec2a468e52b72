/*
 * Produces local civil time as one tick count, taken from a fixed value or from the system clock
 * plus an offset. The mode and its values sit in one mutex-guarded state that the setters change
 * and NowTicks reads. System time goes through localtime_r to calendar fields and then through
 * TicksOf, the same conversion that parsed date-times use, so both land on one scale. The results
 * of fixing, shifting or advancing are clamped to 0..MAX_TICKS.
 */
#include "engine/platform/Clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    std::int64_t fixedTicks = 0;
    std::int64_t offsetTicks = 0;
    // Stays within half a tick either way, because AdvanceFixed rounds to the nearest tick.
    double carry = 0; // fraction of a tick left over by AdvanceFixed
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Clamped to the representable range, so a wild offset cannot overflow.
std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // An overflow can only go the way of b's sign, so b picks which end of the range to return.
    if (__builtin_add_overflow(a, b, &sum)) sum = b > 0 ? Clock::MAX_TICKS : 0;
    if (sum < 0) return 0;
    return sum > Clock::MAX_TICKS ? Clock::MAX_TICKS : sum;
}

// Days from 0001-01-01 to the civil date, proleptic Gregorian. Counts eras of 400 years from
// a year that starts in March, so the leap day falls at the end of the year.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months count from March as 0, and (153 * month + 2) / 5 gives the days before each one:
    // April, 1, gives 31 and January, 10, gives 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked for 0001-01-01: y has become 0 and doe is 306, which gives -719162 here, and the
    // 719162 days added below bring the result to 0.
    const std::int64_t daysFrom1970 = era * 146097 + doe - 719468;
    return daysFrom1970 + Clock::UNIX_EPOCH_TICKS / Clock::TICKS_PER_DAY;
}

std::int64_t SystemLocalTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const std::int64_t sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::int64_t secs = sinceEpoch / Clock::TICKS_PER_SECOND;
    std::int64_t frac = sinceEpoch % Clock::TICKS_PER_SECOND;
    // Before 1970 the remainder is negative: -1 tick becomes second -1 plus 9999999 ticks, so the
    // fraction can be added to whole seconds.
    if (frac < 0) {
        frac += Clock::TICKS_PER_SECOND;
        --secs;
    }
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    // If the local conversion fails, UTC is returned as if it were local time.
    if (!localtime_r(&t, &local)) return Clock::UNIX_EPOCH_TICKS + sinceEpoch;
    return Clock::TicksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec) +
           frac;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `width` digits at pos.
std::optional<int> Field(std::string_view s, std::size_t pos, std::size_t width) {
    // Must come before the loop, which indexes s without further checks.
    if (pos + width > s.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

std::optional<std::int64_t> ParseDateTime(std::string_view s) {
    // YYYY-MM-DD, then optionally [T ]HH:MM, then optionally :SS.
    auto year = Field(s, 0, 4), month = Field(s, 5, 2), day = Field(s, 8, 2);
    // A day that parsed proves there are at least 10 characters, so the separators can be indexed.
    if (!year || !month || !day || s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    if (!Clock::IsValidDate(*year, *month, *day)) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (s.size() > 10) {
        // 16 characters end after the minutes and 19 after the seconds; a length between them is a
        // cut-off time.
        if (s.size() != 16 && s.size() != 19) return std::nullopt;
        if (s[10] != 'T' && s[10] != 't' && s[10] != ' ') return std::nullopt;
        auto h = Field(s, 11, 2), mi = Field(s, 14, 2);
        if (!h || !mi || s[13] != ':') return std::nullopt;
        hour = *h;
        minute = *mi;
        if (s.size() == 19) {
            auto sec = Field(s, 17, 2);
            if (!sec || s[16] != ':') return std::nullopt;
            second = *sec;
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    return Clock::TicksOf(*year, *month, *day, hour, minute, second);
}

} // namespace

std::int64_t Clock::NowTicks() {
    ClockState& s = State();
    std::int64_t offset = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.fixed) return s.fixedTicks;
        offset = s.offsetTicks;
    }
    // The system clock is read outside the lock, since the copied offset is all it needs from the
    // state.
    return AddClamped(SystemLocalTicks(), offset);
}

std::int64_t Clock::TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return DaysFromCivil(year, month, day) * TICKS_PER_DAY + secs * TICKS_PER_SECOND;
}

bool Clock::IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // So 2000 is a leap year and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= DAYS[month - 1] + (month == 2 && leap ? 1 : 0);
}

void Clock::SetFixed(std::int64_t ticks) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixed = true;
    // Adding 0 serves only to clamp the caller's value.
    s.fixedTicks = AddClamped(ticks, 0);
    s.carry = 0;
}

void Clock::SetOffset(std::int64_t ticks) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // fixedTicks and carry keep old values here, but SetFixed rewrites both before fixed mode can
    // read them again.
    s.fixed = false;
    s.offsetTicks = ticks;
}

void Clock::Reset() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.fixedTicks = 0;
    s.offsetTicks = 0;
    s.carry = 0;
}

bool Clock::IsFixed() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixed;
}

void Clock::Advance(std::int64_t ticks) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixed) s.fixedTicks = AddClamped(s.fixedTicks, ticks);
}

void Clock::AdvanceFixed(double seconds) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // A NaN or infinity would otherwise stay in carry and spoil every later step.
    if (!s.fixed || !std::isfinite(seconds)) return;
    const double total = seconds * static_cast<double>(TICKS_PER_SECOND) + s.carry;
    // Beyond this a frame step means nothing; clamping also keeps llround defined.
    constexpr double LIMIT = static_cast<double>(MAX_TICKS);
    const double bounded = total > LIMIT ? LIMIT : (total < -LIMIT ? -LIMIT : total);
    // A frame of 1/60 s is 166666.67 ticks. Three frames move 166667, 166666 and 166667 with
    // carries of about -0.33, 0.33 and 0, together the exact 500000.
    const std::int64_t whole = std::llround(bounded);
    s.carry = bounded - static_cast<double>(whole);
    s.fixedTicks = AddClamped(s.fixedTicks, whole);
}

std::optional<std::int64_t> Clock::ParseNow(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool allDigits = true;
    for (char c : text) allDigits = allDigits && IsDigit(c);
    // Digits alone are a tick count, so "2024" means tick 2024 and not a year. A minus sign is no
    // digit, so negative counts end up in ParseDateTime and fail there.
    if (allDigits) {
        std::int64_t ticks = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        if (ec != std::errc() || end != text.data() + text.size() || ticks > MAX_TICKS) return std::nullopt;
        return ticks;
    }
    return ParseDateTime(text);
}

} // namespace engine
