#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Lists a saved class's fields for engine::Json, in declaration order; the JSON member names
// are the field names. Put it in the public part of the class body, after the fields:
//
//     struct Stack {
//         Kind kind = Kind::NONE;
//         int amount = 0;
//         QUORBEL_JSON_FIELDS(kind, amount)
//     };
//
// Fields left out of the list are not saved. Each name must be a plain field name, listed
// once; anything else fails to compile.
#define QUORBEL_JSON_FIELDS(...)                                  \
    auto QuorbelJsonTie() { return std::tie(__VA_ARGS__); }       \
    auto QuorbelJsonTie() const { return std::tie(__VA_ARGS__); } \
    static constexpr std::string_view QuorbelJsonNames() { return #__VA_ARGS__; }

namespace engine {

namespace json_detail {

using Value = nlohmann::ordered_json;

// Where and why a read failed: path "weaponList[2].damage", message "expected a number, found string".
struct ReadError {
    std::string path;
    std::string message;
};

template <class T>
concept Record = requires(const T& record) {
    record.QuorbelJsonTie();
    { T::QuorbelJsonNames() } -> std::same_as<std::string_view>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool SCOPED_ENUM = std::is_enum_v<T> && !std::is_convertible_v<T, std::underlying_type_t<T>>;

template <class T>
inline constexpr bool ALWAYS_FALSE = false;

// Called from the compile-time name check below; being not constexpr, a call there stops the
// build, and the compiler's message names the rule that was broken.
void FieldListMustHoldDistinctPlainNames();

constexpr bool IsNameCharacter(char c, bool first) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (!first && c >= '0' && c <= '9');
}

// Splits the stringised field list "a, b, c" into its N names and checks them.
template <std::size_t N>
consteval std::array<std::string_view, N> SplitFieldNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size() && N > 0; ++i) {
        if (i < list.size() && list[i] != ',') {
            continue;
        }
        std::string_view name = list.substr(start, i - start);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        if (name.empty() || count == N) {
            FieldListMustHoldDistinctPlainNames();
        }
        for (std::size_t k = 0; k < name.size(); ++k) {
            if (!IsNameCharacter(name[k], k == 0)) {
                FieldListMustHoldDistinctPlainNames();
            }
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (names[k] == name) {
                FieldListMustHoldDistinctPlainNames();
            }
        }
        names[count++] = name;
        start = i + 1;
    }
    if (count != N) {
        FieldListMustHoldDistinctPlainNames();
    }
    return names;
}

template <Record T>
inline constexpr std::size_t FIELD_COUNT =
    std::tuple_size_v<decltype(std::declval<const T&>().QuorbelJsonTie())>;

template <Record T>
inline constexpr std::array<std::string_view, FIELD_COUNT<T>> FIELD_NAMES =
    SplitFieldNames<FIELD_COUNT<T>>(T::QuorbelJsonNames());

// The double that prints shortest and still converts back to exactly this float.
double FloatForText(float value);

// Records a leaf failure; always false.
bool Fail(ReadError& error, const char* expected, const Value& found);
// Puts a member name or "[index]" in front of the failure's path.
void Prefix(ReadError& error, const std::string& segment);

// ---- writing --------------------------------------------------------------------------------

template <class T>
Value Write(const T& value);

template <class T, std::size_t... I>
Value WriteFields(const T& record, std::index_sequence<I...>) {
    Value object = Value::object();
    [[maybe_unused]] const auto fields = record.QuorbelJsonTie();  // unused when the list is empty
    ((object[std::string(FIELD_NAMES<T>[I])] = Write(std::get<I>(fields))), ...);
    return object;
}

template <class T>
Value Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(SCOPED_ENUM<T>, "saved enumerations are enum class types");
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& element : value) {
            array.push_back(Write<typename T::value_type>(element));
        }
        return array;
    } else if constexpr (Record<T>) {
        return WriteFields(value, std::make_index_sequence<FIELD_COUNT<T>>{});
    } else {
        static_assert(ALWAYS_FALSE<T>, "type cannot be saved as JSON");
    }
}

// ---- reading --------------------------------------------------------------------------------

template <class T>
bool ReadInteger(const Value& json, T& out, ReadError& error) {
    if (!json.is_number_integer()) {
        return Fail(error, "an integer", json);
    }
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) {
            return Fail(error, "a smaller integer", json);
        }
        out = static_cast<T>(number);
    } else {
        const auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) {
            return Fail(error, "an integer in range", json);
        }
        out = static_cast<T>(number);
    }
    return true;
}

template <class T>
bool ReadReal(const Value& json, T& out, ReadError& error) {
    // Infinities and NaN are written as null, JSON having no such numbers; they read as NaN.
    if (json.is_null()) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (!json.is_number()) {
        return Fail(error, "a number", json);
    }
    // The parser already refuses numbers beyond the double range.
    const auto number = json.get<double>();
    if constexpr (std::is_same_v<T, float>) {
        // Below 2^128 - 2^103 a double rounds to a finite float, at or above it to infinity.
        // Short texts such as 3.4028235e38 lie just above FLT_MAX and stand for it.
        constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;
        if (std::abs(number) >= FLOAT_OVERFLOW) {
            return Fail(error, "a number in range", json);
        }
        const double limit = std::numeric_limits<float>::max();
        out = std::abs(number) > limit ? static_cast<float>(std::copysign(limit, number))
                                       : static_cast<float>(number);
    } else {
        out = number;
    }
    return true;
}

template <class T>
bool Read(const Value& json, T& out, ReadError& error);

template <class T>
bool ReadMember(const Value& object, std::string_view name, T& field, ReadError& error) {
    const auto found = object.find(std::string(name));
    if (found == object.end()) {
        return true;  // absent: the field keeps its value
    }
    if (!Read(*found, field, error)) {
        Prefix(error, std::string(name));
        return false;
    }
    return true;
}

template <class T, std::size_t... I>
bool ReadFields(const Value& object, T& record, ReadError& error, std::index_sequence<I...>) {
    [[maybe_unused]] auto fields = record.QuorbelJsonTie();
    return (ReadMember(object, FIELD_NAMES<T>[I], std::get<I>(fields), error) && ...);
}

template <class T>
bool Read(const Value& json, T& out, ReadError& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Fail(error, "a boolean", json);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(SCOPED_ENUM<T>, "saved enumerations are enum class types");
        // Any value of the underlying type is a valid enum class value; whether it names a
        // member is for the loaded class to check.
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number, error)) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, error);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return ReadReal(json, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Fail(error, "a string", json);
        }
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            return Fail(error, "an array", json);
        }
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            if (!Read(json[i], element, error)) {
                Prefix(error, "[" + std::to_string(i) + "]");
                return false;
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (Record<T>) {
        if (!json.is_object()) {
            return Fail(error, "an object", json);
        }
        return ReadFields(json, out, error, std::make_index_sequence<FIELD_COUNT<T>>{});
    } else {
        static_assert(ALWAYS_FALSE<T>, "type cannot be read from JSON");
    }
}

// The first field of the record that the object lacks; empty when it holds them all.
template <Record T>
std::string MissingMember(const Value& object) {
    for (const std::string_view name : FIELD_NAMES<T>) {
        if (!object.contains(std::string(name))) {
            return std::string(name);
        }
    }
    return {};
}

std::string Dump(const Value& json);
std::string Describe(const ReadError& error);

}  // namespace json_detail

// Saved classes to JSON text and back, on nlohmann::ordered_json. Supported: bool, integers
// (64-bit exact), float and double (written so that they read back bit for bit), enum class
// values (as their integer), std::string, std::vector of any of these, and records marked
// with QUORBEL_JSON_FIELDS (as objects, members in field order). Dictionaries are not
// supported: saved classes keep lists instead.
//
// Reading matches members by name: an absent member leaves its field alone and an unknown
// member is ignored. A member of the wrong type (a string for an int, a fraction for an int,
// an integer out of the field's range) fails the whole read, so a damaged section is rejected
// rather than half applied. Nothing throws and nothing is logged; the caller logs.
class Json {
public:
    // Containers nested deeper than this are refused when read. What the game writes and ships
    // nests a few levels; code that copies or prints a parsed value recurses once per level,
    // so a hostile text nested a hundred thousand deep would otherwise exhaust the stack.
    static constexpr int MAX_DEPTH = 128;

    // Which members a record's object must hold when read.
    enum class Members : int {
        ANY = 0,  // absent members leave their fields alone
        ALL = 1,  // the top-level object holds a member for every listed field
    };

    // value as JSON with no whitespace. Bytes of a string that are not valid UTF-8 become
    // U+FFFD, because JSON text must be UTF-8.
    template <class T>
    static std::string ToText(const T& value) {
        return json_detail::Dump(json_detail::Write(value));
    }

    // The one way the engine reads a JSON document from outside the program (save sections,
    // the preference file, templates, sprite manifests). Nothing on malformed text or on
    // nesting beyond MAX_DEPTH, which is refused where the parser reaches it, before the deep
    // part is built; error, if given, then says why. filter, if given, is asked about every
    // parse event as nlohmann's parser callback is, after the depth check. ignoreComments lets
    // the text hold // and /* */ comments. Nothing throws.
    template <class J = json_detail::Value>
    static std::optional<J> Parse(std::string_view text, std::string* error = nullptr,
                                  const typename J::parser_callback_t& filter = nullptr,
                                  bool ignoreComments = false);

    // Reads text into out. False on empty text (no object at all), malformed or too deeply
    // nested JSON, a member of the wrong type, or, with Members::ALL, a record lacking a
    // member; error, if given, then says why. After a false out may be partly overwritten and
    // should be discarded.
    template <class T>
    static bool FromText(std::string_view text, T& out, std::string* error = nullptr,
                         Members members = Members::ANY) {
        std::string why;
        bool read = false;
        if (text.empty()) {
            why = "empty text";
        } else if (const std::optional<json_detail::Value> json = Parse(text, &why)) {
            if constexpr (json_detail::Record<T>) {
                if (members == Members::ALL && json->is_object()) {
                    why = json_detail::MissingMember<T>(*json);
                    if (!why.empty()) {
                        why = "missing member " + why;
                        if (error != nullptr) {
                            *error = why;
                        }
                        return false;
                    }
                }
            }
            json_detail::ReadError failure;
            read = json_detail::Read(*json, out, failure);
            if (!read) {
                why = json_detail::Describe(failure);
            }
        }
        if (!read && error != nullptr) {
            *error = why;
        }
        return read;
    }
};

// Parse is built once, in Json.cpp, for the two document types the engine uses.
extern template std::optional<nlohmann::json> Json::Parse<nlohmann::json>(
    std::string_view, std::string*, const nlohmann::json::parser_callback_t&, bool);
extern template std::optional<nlohmann::ordered_json> Json::Parse<nlohmann::ordered_json>(
    std::string_view, std::string*, const nlohmann::ordered_json::parser_callback_t&, bool);

}  // namespace engine
