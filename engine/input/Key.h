#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys the game can ask about. ESCAPE doubles as the phone's back key.
enum class Key : int {
    NONE = 0,
    ESCAPE = 1,
    SPACE = 2,
    RETURN = 3,
    BACKSPACE = 4,
    TAB = 5,
    UP_ARROW = 6,
    DOWN_ARROW = 7,
    LEFT_ARROW = 8,
    RIGHT_ARROW = 9,
    A = 10,
    B = 11,
    C = 12,
    D = 13,
    E = 14,
    F = 15,
    G = 16,
    H = 17,
    I = 18,
    J = 19,
    K = 20,
    L = 21,
    M = 22,
    N = 23,
    O = 24,
    P = 25,
    Q = 26,
    R = 27,
    S = 28,
    T = 29,
    U = 30,
    V = 31,
    W = 32,
    X = 33,
    Y = 34,
    Z = 35,
    ALPHA0 = 36,
    ALPHA1 = 37,
    ALPHA2 = 38,
    ALPHA3 = 39,
    ALPHA4 = 40,
    ALPHA5 = 41,
    ALPHA6 = 42,
    ALPHA7 = 43,
    ALPHA8 = 44,
    ALPHA9 = 45,
    F1 = 46,
    F2 = 47,
    F3 = 48,
    F4 = 49,
    F5 = 50,
    F6 = 51,
    F7 = 52,
    F8 = 53,
    F9 = 54,
    F10 = 55,
    F11 = 56,
    F12 = 57,
};

// Number of Key values; every member lies in 0..KEY_COUNT-1.
inline constexpr int KEY_COUNT = 58;

// The key named, case-insensitively: "escape" or "back", "space", "return" or "enter",
// "backspace", "tab", "up", "down", "left", "right", "a".."z", "0".."9", "f1".."f12".
// Nothing for any other name (NONE has no name).
std::optional<Key> KeyFromName(std::string_view name);
// Lower-case canonical name of the key ("escape", "a", "7", "f5"); "none" for NONE.
std::string_view KeyName(Key key);

}  // namespace engine
