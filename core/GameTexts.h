#pragma once

#include <string>
#include <string_view>

// Looks up the texts that screens and dialogs show and fills their placeholders ("$NUMBER",
// "$TIME", ...), which the language files keep as written.
class GameTexts {
public:
    // The text of a key in the current language; the key itself while no localisation manager
    // exists (early start-up, tests), so that nothing shows as empty.
    static std::string GetText(std::string_view key);
    // text with every occurrence of placeholder replaced by value. Replace the longer of two
    // placeholders that share a beginning first ("$NUMBER1" before "$NUMBER").
    static std::string Replace(std::string text, std::string_view placeholder, std::string_view value);
};
