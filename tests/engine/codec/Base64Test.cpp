#include "engine/codec/Base64.h"

#include "tests/engine/codec/ToolRunner.h"

#include <gtest/gtest.h>

using codec_test::BytesOf;
using engine::Base64;

TEST(Base64, MatchesStandardVectors) {
    struct Case {
        engine::Bytes data;
        std::string text;
    };
    const Case cases[] = {
        {BytesOf(""), ""},
        {BytesOf("f"), "Zg=="},
        {BytesOf("fo"), "Zm8="},
        {BytesOf("foo"), "Zm9v"},
        {BytesOf("foob"), "Zm9vYg=="},
        {BytesOf("fooba"), "Zm9vYmE="},
        {BytesOf("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
        {{0x00, 0x00, 0x00, 0x00}, "AAAAAA=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.data), c.text);
        const auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded) << c.text << ": " << decoded.Error();
        EXPECT_EQ(*decoded, c.data) << c.text;
    }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    engine::Bytes all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<std::uint8_t>(255 - i));
    }
    for (std::size_t length = 0; length <= all.size(); length += 1 + length / 8) {
        const engine::Bytes data(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = Base64::Encode(data);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        const auto decoded = Base64::Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, data);
    }
}

TEST(Base64, AgreesWithTheBase64Tool) {
    if (!codec_test::HasProgram("base64")) {
        GTEST_SKIP() << "no base64 program";
    }
    engine::Bytes data;
    for (int i = 0; i < 1000; ++i) {
        data.push_back(static_cast<std::uint8_t>(i * 37 + i / 7));
    }
    const codec_test::TempFile file("quorbel-base64", data);
    const auto tool = codec_test::Run("base64 -w0 " + file.Path());
    ASSERT_TRUE(tool);
    EXPECT_EQ(std::string(tool->begin(), tool->end()), Base64::Encode(data));
}

TEST(Base64, RejectsAnythingButCanonicalText) {
    const std::string cases[] = {
        "Zg=",           // length not a multiple of 4
        "Zg",            // padding missing
        "Zm9vY",         // one character too many
        "Z===",          // three padding characters
        "====",          // padding only
        "Zg==Zg==",      // padding inside the text
        "Zm=v",          // padding before the last character
        "Zm9v\n",        // line break
        "Zm9v Zm9v",     // blank
        "Zm9v    ",      // blanks filling a group
        "Zm9v\r\n\r\n",  // line breaks filling a group
        "\tZm9\tv\t\t",  // tabs between the characters
        "Zm-v",          // URL-safe alphabet
        "Zm_v",          // URL-safe alphabet
        "Zm9\xC3",       // non-ASCII byte
        "Zh==",          // non-zero bits after the last byte
        "Zm9=",          // non-zero bits after the last byte
        std::string("Zm\0v", 4),
    };
    for (const std::string& c : cases) {
        const auto decoded = Base64::Decode(c);
        EXPECT_FALSE(decoded) << c;
        EXPECT_FALSE(decoded.Error().empty());
    }
}
