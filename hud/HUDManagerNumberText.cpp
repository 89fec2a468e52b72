#include "hud/HUDManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/LocalizationManager.h"

namespace {

// Before the localisation manager exists the game speaks English, so its separators apply.
bool IsGerman() {
    return LocalizationManager::instance &&
           LocalizationManager::instance->currentLanguageID == LocalizationManager::GERMAN;
}

char ThousandsSeparator() { return IsGerman() ? '.' : ','; }

char DecimalSeparator() { return IsGerman() ? ',' : '.'; }

// A whole-numbered float in plain decimal digits, exact even beyond the 64-bit range.
std::string WholeText(float whole) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(whole),
                                      std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

// The text of a non-negative value (whole part, separator, digits), with a minus sign in front when
// the value was negative and something other than zeros is shown.
std::string WithSign(bool negative, std::string text) {
    if (negative && text.find_first_not_of("0.,") != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

// Cuts a non-negative value to `scale` (10 or 100) parts after the point, the way the HUD always
// has: floor(v × scale) − floor(v) × scale, all in single precision. Far beyond 2^23 a float has no
// fraction, and its products can overflow; whatever falls outside the digit range is shown as 0.
std::string CutDecimals(float value, int scale, int digits) {
    const float whole = std::floor(value);
    const float part = std::floor(value * static_cast<float>(scale)) - whole * static_cast<float>(scale);
    const int fraction = (part >= 0 && part < static_cast<float>(scale)) ? static_cast<int>(part) : 0;
    std::string text = WholeText(whole);
    text += DecimalSeparator();
    if (digits == 2) text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

// Sign and magnitude of a float for the decimal formatters; NaN and infinities count as 0.
std::string DecimalText(float number, int scale, int digits) {
    if (!std::isfinite(number)) number = 0;
    return WithSign(std::signbit(number), CutDecimals(std::fabs(number), scale, digits));
}

// Whole seconds of a countdown: floored, never negative, and small enough for 64 bits.
int64_t CountdownSeconds(float t) {
    constexpr float kMax = 1e18f;
    if (!(t > 0)) return 0;
    return static_cast<int64_t>(std::floor(std::fmin(t, kMax)));
}

void AppendTwoDigits(std::string& text, int64_t value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string HUDManager::GetNumberText(int64_t number) {
    // Unsigned magnitude, so that the smallest 64-bit number has one too.
    const uint64_t magnitude =
        number < 0 ? uint64_t{0} - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    const size_t n = digits.size();
    // Separators go in front of the last 3, 6 and 9 digits only; anything longer stays in the
    // leading group.
    const size_t lead = n > 9 ? n - 9 : (n - 1) % 3 + 1;
    const char separator = ThousandsSeparator();
    std::string text = number < 0 ? "-" : "";
    text += digits.substr(0, lead);
    for (size_t i = lead; i < n; i += 3) {
        text += separator;
        text += digits.substr(i, 3);
    }
    return text;
}

std::string HUDManager::GetNumberText1Digit(float number) { return DecimalText(number, 10, 1); }

std::string HUDManager::GetNumberText2Digits(float number) { return DecimalText(number, 100, 2); }

std::string HUDManager::GetNumberText2Digits100(int number) {
    // 64 bits, so that the smallest int has a magnitude.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(number));
    std::string text = std::to_string(magnitude / 100);
    text += DecimalSeparator();
    AppendTwoDigits(text, magnitude % 100);
    return WithSign(number < 0, std::move(text));
}

std::string HUDManager::CountdownToString(float t) {
    const int64_t s = CountdownSeconds(t);
    std::string text = std::to_string(s / 60);
    text += ':';
    AppendTwoDigits(text, s % 60);
    return text;
}

std::string HUDManager::CountdownToLongString(float t) {
    const int64_t s = CountdownSeconds(t);
    const int64_t h = s / 3600;
    const int64_t m = (s / 60) % 60;
    std::string text;
    if (h > 0) {
        text = std::to_string(h) + ':';
        AppendTwoDigits(text, m);
    } else {
        text = std::to_string(m);
    }
    text += ':';
    AppendTwoDigits(text, s % 60);
    return text;
}
