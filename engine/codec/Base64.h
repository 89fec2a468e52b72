#pragma once

#include "engine/codec/Expected.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet with '+' and '/'), padded with '=', on one line.
// Decoding accepts only what Encode writes: a length that is a multiple of 4, alphabet
// characters, padding only at the end, and zero bits in the unused tail of the last
// character. Whitespace, line breaks and anything else are errors.
class Base64 {
public:
    // data as Base64 text; empty data gives empty text.
    static std::string Encode(std::span<const std::uint8_t> data);
    // The bytes of Base64 text; empty text gives no bytes.
    static Expected<Bytes> Decode(std::string_view text);
};

} // namespace engine
