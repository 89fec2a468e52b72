/*
 * Checks DES in CBC mode with padding against fixed vectors, against the openssl program where it
 * offers DES, and against damaged input. The fixed vectors run everywhere, while the comparison
 * with the tool skips itself if a probe encryption fails. The rejection tests encrypt a known text
 * first and then shorten, extend or alter the result, so the expected outcome follows from the
 * block layout.
 */
#include "engine/codec/Des.h"

#include "tests/engine/codec/ToolRunner.h"

#include <gtest/gtest.h>

using codec_test::FromHex;
using codec_test::ToHex;
using engine::Bytes;
using engine::Des;

namespace {

// The copy has no bounds check, so the text must not hold more than 8 bytes (16 hex digits); a
// shorter one leaves the remaining bytes 0. IVs are built with it too.
Des::Key KeyOf(std::string_view hex) {
    const Bytes bytes = FromHex(hex);
    Des::Key key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

const Des::Key KEY = KeyOf("5175307262336c21"); // "Qu0rb3l!"

// Tries a real encryption, because an installed openssl may still lack the legacy provider. The
// answer is kept in a static, so the probe runs once per process.
bool OpensslHasDes() {
    static const bool has = [] {
        const codec_test::TempFile probe("quorbel-des-probe", Bytes{1});
        return codec_test::Run("openssl enc -des-cbc -provider legacy -provider default -K 00 -iv 00 -in " +
                               probe.Path() + " >/dev/null")
            .has_value();
    }();
    return has;
}

// Empty options encrypt and "-d" decrypts. The input file has to exist until the command has
// finished, which the local variable ensures.
std::optional<Bytes> Openssl(const std::string& options, const Des::Key& key, const Des::Iv& iv,
                             const Bytes& input) {
    const codec_test::TempFile file("quorbel-des", input);
    return codec_test::Run("openssl enc -des-cbc -provider legacy -provider default " + options + " -K " +
                           ToHex(Bytes(key.begin(), key.end())) + " -iv " +
                           ToHex(Bytes(iv.begin(), iv.end())) + " -in " + file.Path());
}

} // namespace

// Vectors made with `openssl enc -des-cbc -provider legacy -provider default -K <key> -iv <iv>`.
TEST(Des, MatchesOpensslVectors) {
    struct Case {
        const char* key;
        const char* iv;
        const char* plain;
        const char* cipher;
    };
    // Padding is added even when the text fills its blocks: 0 bytes become 8, 7 bytes become 8,
    // and 8 bytes become 16.
    const Case cases[] = {
        {"5175307262336c21", "5175307262336c21", "", "3341b57772a8a731"},
        {"5175307262336c21", "5175307262336c21", "48006900", "cd3480038626cce2"},
        {"5175307262336c21", "5175307262336c21", "41424344454647", "c5b6534727c37389"},
        {"5175307262336c21", "5175307262336c21", "4142434445464748", "b23d2615d127f5d5c769b6dabb04b3f0"},
        {"5175307262336c21", "5175307262336c21", "7b002200610022003a0031007d00",
         "ebf5ae1139a7b8578cfc13f4073a22b2"},
        {"5175307262336c21", "5175307262336c21", "000102030405060708090a0b0c0d0e0f",
         "d9e64d3fab17902d7f3df971e4d860c32286115201e42092"},
        {"5175307262336c21", "0011223344556677", "4142434445464748", "87f5c4fe7b749a7a7ea300fdbb957995"},
        // The key with every parity bit flipped: openssl ignores parity, and so do we.
        {"5074317363326d20", "5175307262336c21", "4142434445464748", "b23d2615d127f5d5c769b6dabb04b3f0"},
        // A weak key, and the same key with wrong parity.
        {"0101010101010101", "0000000000000000", "4142434445464748", "d3e6f4483c0ceba99249e52a782c3b92"},
        {"0000000000000000", "0000000000000000", "4142434445464748", "d3e6f4483c0ceba99249e52a782c3b92"},
    };
    for (const Case& c : cases) {
        const Des::Key key = KeyOf(c.key);
        const Des::Iv iv = KeyOf(c.iv);
        EXPECT_EQ(ToHex(Des::Encrypt(FromHex(c.plain), key, iv)), c.cipher) << c.key << " " << c.plain;
        const auto plain = Des::Decrypt(FromHex(c.cipher), key, iv);
        ASSERT_TRUE(plain) << c.cipher << ": " << plain.Error();
        EXPECT_EQ(ToHex(*plain), c.plain);
    }
}

TEST(Des, AgreesWithOpensslBothWays) {
    if (!OpensslHasDes()) {
        GTEST_SKIP() << "openssl without DES (legacy provider)";
    }
    const Des::Iv iv = KeyOf("a1b2c3d4e5f60718");
    // 0 and 64 are whole blocks and gain a full block of padding (64 becomes 72). 37 and 1001 end
    // inside a block and grow to 40 and 1008.
    for (const std::size_t size : {std::size_t{0}, std::size_t{37}, std::size_t{64}, std::size_t{1001}}) {
        Bytes plain(size);
        for (std::size_t i = 0; i < size; ++i) {
            plain[i] = static_cast<std::uint8_t>(i * 131 + 7);
        }
        const Bytes ours = Des::Encrypt(plain, KEY, iv);
        const auto theirs = Openssl("", KEY, iv, plain);
        ASSERT_TRUE(theirs);
        // The bytes can be compared directly because key, IV and padding leave nothing random in
        // the output.
        EXPECT_EQ(ours, *theirs) << size;
        const auto readByOpenssl = Openssl("-d", KEY, iv, ours);
        ASSERT_TRUE(readByOpenssl) << size;
        EXPECT_EQ(*readByOpenssl, plain);
    }
}

TEST(Des, RejectsLengthsThatAreNotWholeBlocks) {
    const Bytes cipher = Des::Encrypt(codec_test::BytesOf("twelve bytes"), KEY, KEY);
    ASSERT_EQ(cipher.size(), 16u);
    // 0 is a multiple of 8 but is rejected too, since even an empty text encrypts to one padding
    // block.
    for (const std::size_t size : {0, 1, 7, 9, 15}) {
        const auto result =
            Des::Decrypt(Bytes(cipher.begin(), cipher.begin() + static_cast<std::ptrdiff_t>(size)), KEY, KEY);
        EXPECT_FALSE(result) << size;
        EXPECT_FALSE(result.Error().empty());
    }
    Bytes longer = cipher;
    longer.push_back(0);
    EXPECT_FALSE(Des::Decrypt(longer, KEY, KEY));
}

// In CBC a change to one cipher block changes the same bytes of the next plain block, so
// flipping bits in the first block turns the padding block (08 x 8) into any block we want.
TEST(Des, ChecksPadding) {
    // The 8 bytes of text fill the first block, so the second one holds nothing but padding.
    const Bytes cipher = Des::Encrypt(codec_test::BytesOf("ABCDEFGH"), KEY, KEY);
    ASSERT_EQ(cipher.size(), 16u);
    struct Case {
        // What the second block should read after decryption.
        const char* lastBlock;
        int plainSize; // -1: rejected
    };
    const Case cases[] = {
        {"0808080808080808", 8},  // untouched
        {"0808080808080801", 15}, // pad 1
        {"4142434445460202", 14}, // pad 2
        {"0808080808080800", -1}, // pad 0
        {"0808080808080809", -1}, // pad 9
        {"08080808080808ff", -1}, // pad 255
        {"0908080808080808", -1}, // pad bytes unequal
        {"0808080808080702", -1}, // pad 2 over a 7
    };
    for (const Case& c : cases) {
        const Bytes wanted = FromHex(c.lastBlock);
        Bytes damaged = cipher;
        for (std::size_t i = 0; i < 8; ++i) {
            // XOR with the difference between old and wanted byte: to turn 08 into 01, flip 08 ^
            // 01 = 09. The first plain block turns to noise from this, so only the size of the
            // result is checked, for example 16 - 1 = 15 for pad 1.
            damaged[i] ^= static_cast<std::uint8_t>(0x08 ^ wanted[i]);
        }
        const auto result = Des::Decrypt(damaged, KEY, KEY);
        if (c.plainSize < 0) {
            EXPECT_FALSE(result) << c.lastBlock;
        } else {
            ASSERT_TRUE(result) << c.lastBlock << ": " << result.Error();
            EXPECT_EQ(result->size(), static_cast<std::size_t>(c.plainSize)) << c.lastBlock;
        }
    }
}

TEST(Des, WrongKeyIsAnError) {
    const Bytes cipher = Des::Encrypt(codec_test::BytesOf("{\"cash\":100}"), KEY, KEY);
    // The wrong key gives noise, which is noticed only if its last bytes are not valid padding.
    // Noise passes by chance about once in 256 tries, so another key or text here could decrypt
    // without an error.
    EXPECT_FALSE(Des::Decrypt(cipher, KeyOf("0123456789abcdef"), KEY));
}
