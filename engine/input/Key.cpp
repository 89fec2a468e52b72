/*
 * Converts between key names and Key values through one table whose positions equal the enum
 * values, so a change to the enum needs the same change at the same place in NAMES.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Canonical names indexed by the key's value.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = {
    "none", "escape", "space", "return", "backspace", "tab", "up", "down", "left", "right", "a",  "b",
    "c",    "d",      "e",     "f",      "g",         "h",   "i",  "j",    "k",    "l",     "m",  "n",
    "o",    "p",      "q",     "r",      "s",         "t",   "u",  "v",    "w",    "x",     "y",  "z",
    "0",    "1",      "2",     "3",      "4",         "5",   "6",  "7",    "8",    "9",     "f1", "f2",
    "f3",   "f4",     "f5",    "f6",     "f7",        "f8",  "f9", "f10",  "f11",  "f12",
};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "back") return Key::ESCAPE;
    if (lower == "enter") return Key::RETURN;
    // Starts at 1 so that the text "none" finds nothing instead of returning Key::NONE.
    for (int i = 1; i < KEY_COUNT; ++i)
        if (NAMES[static_cast<size_t>(i)] == lower) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    // A value cast from an out-of-range int gets the name of NONE instead of reading past the
    // table.
    if (index < 0 || index >= KEY_COUNT) return "none";
    return NAMES[static_cast<size_t>(index)];
}

}  // namespace engine
