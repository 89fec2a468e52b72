#include "engine/data/Json.h"

#include <charconv>

namespace engine::json_detail {

double FloatForText(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    // The float's shortest decimal form, taken as a double, prints as that short form; the
    // plain widened value would print with 17 digits ("0.10000000149011612" for 0.1f).
    // Should the double not convert back to the same float (of all finite floats only
    // 7.038531e-26 does not), the widened value is exact.
    std::array<char, 32> digits{};
    const auto printed = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    double shortest = 0.0;
    const auto parsed = std::from_chars(digits.data(), printed.ptr, shortest);
    if (printed.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value) {
        return shortest;
    }
    return static_cast<double>(value);
}

bool Fail(ReadError& error, const char* expected, const Value& found) {
    error.path.clear();
    error.message = std::string("expected ") + expected + ", found " + found.type_name();
    if (found.is_number()) {
        error.message += " " + found.dump();
    }
    return false;
}

void Prefix(ReadError& error, const std::string& segment) {
    if (!error.path.empty() && error.path.front() != '[') {
        error.path.insert(0, ".");
    }
    error.path.insert(0, segment);
}

std::string Dump(const Value& json) { return json.dump(-1, ' ', false, Value::error_handler_t::replace); }

std::optional<Value> Parse(std::string_view text, std::string& error) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::string Describe(const ReadError& error) {
    return error.path.empty() ? error.message : error.path + ": " + error.message;
}

} // namespace engine::json_detail
