#pragma once

#include "engine/codec/Expected.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text to UTF-16 little-endian bytes and back, without a byte-order mark. Characters
// beyond U+FFFF become surrogate pairs. Both directions are strict: malformed UTF-8
// (overlong forms, encoded surrogates, values past U+10FFFF, cut sequences), an odd byte
// count or an unpaired surrogate is an error. A U+FEFF at the start is an ordinary character.
class Utf16 {
public:
    // UTF-8 text to UTF-16LE bytes (two or four bytes per character).
    static Expected<Bytes> Encode(std::string_view utf8);
    // UTF-16LE bytes to UTF-8 text.
    static Expected<std::string> Decode(std::span<const std::uint8_t> utf16le);
};

} // namespace engine
