#pragma once

#include <optional>
#include <string_view>

#include "engine/codec/Des.h"

// The 8 bytes that encipher the player record's line of a save file (DES key and IV alike).
// A file can only be read with the bytes that wrote it, so the value must stay the same for
// every build and install once save files exist.
//
// Where the key comes from, first match wins:
//   1. the environment variable QUORBEL_SAVE_KEY,
//   2. the file "save_key" in the data folder,
//   3. the built-in default, the ASCII bytes of "Qu0rb3l!" (hex 5175307262336c21).
// A setting holds 16 hexadecimal digits; surrounding white space is ignored. A setting that is
// present but malformed is reported with one error line naming its source and the default is
// used. The key itself is never written to the log.
class SaveKey {
public:
    // Name of the environment variable.
    static constexpr const char* ENVIRONMENT_VARIABLE = "QUORBEL_SAVE_KEY";
    // Name of the settings file in the data folder.
    static constexpr const char* FILE_NAME = "save_key";
    // The built-in default.
    static constexpr engine::Des::Key DEFAULT_KEY{0x51, 0x75, 0x30, 0x72, 0x62, 0x33, 0x6c, 0x21};

    // The key in force now, read from the settings above on every call.
    static engine::Des::Key Get();
    // 16 hexadecimal digits (white space around them ignored) as key bytes; nothing otherwise.
    static std::optional<engine::Des::Key> Parse(std::string_view text);
};
