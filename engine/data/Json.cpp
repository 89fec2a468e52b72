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

std::string Describe(const ReadError& error) {
    return error.path.empty() ? error.message : error.path + ": " + error.message;
}

}  // namespace engine::json_detail

namespace engine {

namespace {

// Thrown by the depth check out of the parser, which unwinds cleanly; never leaves Parse.
struct NestedTooDeep {};

}  // namespace

template <class J>
std::optional<J> Json::Parse(std::string_view text, std::string* error,
                             const typename J::parser_callback_t& filter, bool ignoreComments) {
    // The callback sees every container as it opens, with the number of containers around it.
    const typename J::parser_callback_t guard = [&filter](int depth, typename J::parse_event_t event,
                                                          J& parsed) {
        const bool opens = event == J::parse_event_t::object_start || event == J::parse_event_t::array_start;
        if (opens && depth >= MAX_DEPTH) {
            throw NestedTooDeep{};
        }
        return !filter || filter(depth, event, parsed);
    };
    try {
        return J::parse(text.begin(), text.end(), guard, true, ignoreComments);
    } catch (const NestedTooDeep&) {
        if (error != nullptr) {
            *error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        }
    } catch (const std::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
    }
    return std::nullopt;
}

template std::optional<nlohmann::json> Json::Parse<nlohmann::json>(std::string_view, std::string*,
                                                                   const nlohmann::json::parser_callback_t&,
                                                                   bool);
template std::optional<nlohmann::ordered_json> Json::Parse<nlohmann::ordered_json>(
    std::string_view, std::string*, const nlohmann::ordered_json::parser_callback_t&, bool);

}  // namespace engine
