/*
 * Turns a hexadecimal setting into the eight key bytes and picks the source that supplies them.
 * Get asks the environment, then the settings file, and hands either text to Parse, which gives no
 * value for malformed text.
 */
#include "state/SaveKey.h"

#include <cstdlib>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace {

// A digit's value is 0 to 15, so -1 cannot be mistaken for one and callers need only test the
// sign.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<engine::Des::Key> SaveKey::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    engine::Des::Key key{};
    // Checked before the loop so that 2 * i + 1 stays inside text. A "0x" prefix makes 18
    // characters and is refused here.
    if (text.size() != key.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "51" gives 5 * 16 + 1 = 81, the byte 0x51.
        key[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

engine::Des::Key SaveKey::Get() {
    if (const char* value = std::getenv(ENVIRONMENT_VARIABLE)) {
        if (const std::optional<engine::Des::Key> key = Parse(value)) return *key;
        engine::Log::Error(std::string("Save key setting ignored: ") + ENVIRONMENT_VARIABLE +
                           " is not 16 hexadecimal digits");
        // A malformed variable ends the search, so the file is not consulted.
        return DEFAULT_KEY;
    }
    if (engine::DataFolder::Exists(FILE_NAME)) {
        const std::optional<std::string> text = engine::DataFolder::ReadText(FILE_NAME);
        if (!text) return DEFAULT_KEY;  // the data folder has logged why
        if (const std::optional<engine::Des::Key> key = Parse(*text)) return *key;
        engine::Log::Error(std::string("Save key setting ignored: the file ") + FILE_NAME +
                           " is not 16 hexadecimal digits");
    }
    return DEFAULT_KEY;
}
