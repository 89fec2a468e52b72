#include "engine/codec/Utf16.h"

#include "tests/engine/codec/ToolRunner.h"

#include <gtest/gtest.h>

using codec_test::FromHex;
using codec_test::ToHex;
using engine::Utf16;

TEST(Utf16, EncodesLittleEndianWithoutMarkAndDecodesBack) {
    struct Case {
        std::string utf8;
        std::string utf16le;
    };
    const Case cases[] = {
        {"", ""},
        {"A", "4100"},
        {"{\"a\":1}", "7b002200610022003a0031007d00"},
        {"\xC3\xA9", "e900"},                 // U+00E9, two UTF-8 bytes
        {"\xE2\x82\xAC", "ac20"},             // U+20AC, three UTF-8 bytes
        {"\xEF\xBB\xBFx", "fffe7800"},        // U+FEFF stays a character
        {"\xEF\xBF\xBF", "ffff"},             // last BMP code point
        {"\xF0\x9F\x98\x80", "3dd800de"},     // U+1F600, a surrogate pair
        {"\xF4\x8F\xBF\xBF", "ffdbffdf"},     // U+10FFFF, the last code point
        {"\xD0\x96\xE4\xB8\xAD", "16042d4e"}, // Cyrillic and Chinese
    };
    for (const Case& c : cases) {
        const auto encoded = Utf16::Encode(c.utf8);
        ASSERT_TRUE(encoded) << c.utf16le << ": " << encoded.Error();
        EXPECT_EQ(ToHex(*encoded), c.utf16le);
        const auto decoded = Utf16::Decode(FromHex(c.utf16le));
        ASSERT_TRUE(decoded) << c.utf16le << ": " << decoded.Error();
        EXPECT_EQ(*decoded, c.utf8);
    }
}

TEST(Utf16, RejectsMalformedUtf8) {
    const std::string cases[] = {
        "\x80",                 // continuation without lead
        "a\xC3",                // cut two-byte sequence
        "\xE2\x82",             // cut three-byte sequence
        "\xC3\x28",             // lead followed by a non-continuation
        "\xC0\xAF",             // overlong '/'
        "\xE0\x80\xAF",         // overlong '/'
        "\xF0\x82\x82\xAC",     // overlong U+20AC
        "\xED\xA0\x80",         // encoded high surrogate
        "\xED\xBF\xBF",         // encoded low surrogate
        "\xF4\x90\x80\x80",     // U+110000
        "\xF8\x88\x80\x80\x80", // five-byte form
        "\xFF",
    };
    for (const std::string& c : cases) {
        const auto encoded = Utf16::Encode(c);
        EXPECT_FALSE(encoded) << ToHex(codec_test::BytesOf(c));
        EXPECT_FALSE(encoded.Error().empty());
    }
}

TEST(Utf16, RejectsOddLengthAndUnpairedSurrogates) {
    const std::string cases[] = {
        "41",       // half a unit
        "410042",   // one and a half units
        "00d8",     // high surrogate at the end
        "00d84100", // high surrogate before an ordinary unit
        "00d800d8", // two high surrogates
        "00dc",     // low surrogate alone
        "410000dc", // low surrogate after an ordinary unit
    };
    for (const std::string& c : cases) {
        EXPECT_FALSE(Utf16::Decode(FromHex(c))) << c;
    }
}
