#pragma once

#include "engine/codec/Expected.h"

#include <array>
#include <span>

namespace engine {

// Single DES in CBC mode with PKCS#7 padding, through nettle; the same bytes as
// `openssl enc -des-cbc -K <key> -iv <iv>`. Every 8-byte key works: the parity bits are
// ignored and weak keys are accepted, as openssl does.
class Des {
public:
    // The 8-byte key (parity bits ignored).
    using Key = std::array<std::uint8_t, 8>;
    // The 8-byte initialisation vector.
    using Iv = std::array<std::uint8_t, 8>;

    // plain, padded with 1..8 bytes to a multiple of 8, enciphered.
    static Bytes Encrypt(std::span<const std::uint8_t> plain, const Key& key, const Iv& iv);
    // The plain bytes; a length that is not a non-zero multiple of 8, or padding that is not
    // 1..8 equal bytes of that value, is an error.
    static Expected<Bytes> Decrypt(std::span<const std::uint8_t> cipher, const Key& key, const Iv& iv);
};

} // namespace engine
