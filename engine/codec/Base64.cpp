#include "engine/codec/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t NOT_BASE64 = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> values{};
    values.fill(NOT_BASE64);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
    }
    return values;
}

constexpr std::array<std::uint8_t, 256> VALUES = MakeValues();

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += ALPHABET[group >> 18];
        out += ALPHABET[(group >> 12) & 0x3F];
        out += ALPHABET[(group >> 6) & 0x3F];
        out += ALPHABET[group & 0x3F];
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        const std::uint32_t group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        out += ALPHABET[group >> 18];
        out += ALPHABET[(group >> 12) & 0x3F];
        out += rest == 2 ? ALPHABET[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

Expected<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Expected<Bytes>::Failure("Base64 length " + std::to_string(text.size()) +
                                        " is not a multiple of 4");
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::size_t significant = text.size() - padding;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < significant; ++i) {
        const std::uint8_t value = VALUES[static_cast<unsigned char>(text[i])];
        if (value == NOT_BASE64) {
            return Expected<Bytes>::Failure("invalid Base64 character at " + std::to_string(i));
        }
        group = (group << 6) | value;
        if (i % 4 == 3) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // The last group holds 2 characters (1 byte) or 3 characters (2 bytes); the bits past
    // those bytes must be zero, or the text was not written by an encoder.
    if (padding == 2) {
        if ((group & 0x0F) != 0) {
            return Expected<Bytes>::Failure("Base64 tail bits not zero");
        }
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (padding == 1) {
        if ((group & 0x03) != 0) {
            return Expected<Bytes>::Failure("Base64 tail bits not zero");
        }
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

} // namespace engine
