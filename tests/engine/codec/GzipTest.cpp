/*
 * Checks gzip compression and decompression by round trips, by exchanging streams with the gzip
 * tool in both directions, and by feeding in damaged streams. Input comes from a generator with a
 * fixed seed, so each run sees the same bytes. Decompression takes an upper bound for its output,
 * which has a test of its own for the exact limit.
 */
#include "engine/codec/Gzip.h"

#include "tests/engine/codec/ToolRunner.h"

#include <gtest/gtest.h>

#include <random>

using codec_test::BytesOf;
using codec_test::FromHex;
using engine::Bytes;
using engine::Gzip;

namespace {

// 1 MiB, well above the largest input here (300000 bytes), so the bound does not interfere outside
// its own test.
constexpr std::size_t LIMIT = 1 << 20;

// Text-like data: repeated phrases with some noise, as a save line is.
Bytes SaveLike(std::size_t size) {
    // The standard fixes the sequence of mt19937 for a given seed, so the data is the same on
    // every platform.
    std::mt19937 random(7);
    Bytes out;
    const std::string phrase = "{\"lootType\":12,\"amount\":100},";
    while (out.size() < size) {
        out.insert(out.end(), phrase.begin(), phrase.end());
        out.push_back(static_cast<std::uint8_t>(random()));
    }
    // The loop adds whole phrases and usually overshoots; this cuts the data to the exact size.
    out.resize(size);
    return out;
}

// Made with `printf 'Quorbel save line' | gzip -9 -n`.
const Bytes TOOL_PLAIN =
    FromHex("1f8b08000000000002030b2ccd2f4a4acd51284e2c4b55c8c9cc4b0500ef4a644411000000");
// Made with `gzip -c hi.txt`: carries a file name and a time stamp; content "H\0i\0".
const Bytes TOOL_NAMED = FromHex("1f8b0808257d9365000368692e74787400f360c8640000207fdbcb04000000");

} // namespace

TEST(Gzip, RoundTripsAndWritesTheSameBytesEachTime) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{300000}}) {
        const Bytes data = SaveLike(size);
        const auto packed = Gzip::Compress(data);
        ASSERT_TRUE(packed) << packed.Error();
        // The smallest gzip frame is a 10-byte header plus an 8-byte trailer.
        ASSERT_GE(packed->size(), 18u);
        EXPECT_EQ((*packed)[0], 0x1F);
        EXPECT_EQ((*packed)[1], 0x8B);
        EXPECT_EQ((*packed)[2], 8); // deflate
        // Holds only if nothing that changes between calls, such as the current time, goes into
        // the header.
        EXPECT_EQ(*Gzip::Compress(data), *packed);
        const auto unpacked = Gzip::Decompress(*packed, LIMIT);
        ASSERT_TRUE(unpacked) << unpacked.Error();
        EXPECT_EQ(*unpacked, data);
    }
}

TEST(Gzip, ReadsStreamsMadeByTheGzipTool) {
    const auto plain = Gzip::Decompress(TOOL_PLAIN, LIMIT);
    ASSERT_TRUE(plain) << plain.Error();
    EXPECT_EQ(*plain, BytesOf("Quorbel save line"));
    // The flag byte of this stream is 08, so a file name sits between the header and the data and
    // has to be skipped.
    const auto named = Gzip::Decompress(TOOL_NAMED, LIMIT);
    ASSERT_TRUE(named) << named.Error();
    EXPECT_EQ(*named, (Bytes{'H', 0, 'i', 0}));
}

TEST(Gzip, TheGzipToolReadsOurStreams) {
    if (!codec_test::HasProgram("gzip")) {
        GTEST_SKIP() << "no gzip program";
    }
    for (const std::size_t size : {std::size_t{0}, std::size_t{5000}}) {
        const Bytes data = SaveLike(size);
        const codec_test::TempFile file("quorbel-gzip", *Gzip::Compress(data));
        // -t would pass a stream with a bad trailer silently in some versions; -dc checks it.
        const auto tool = codec_test::Run("gzip -dc " + file.Path());
        ASSERT_TRUE(tool) << "gzip refused our stream of " << size << " bytes";
        EXPECT_EQ(*tool, data);
    }
}

TEST(Gzip, OutputBoundIsInclusive) {
    const Bytes data = SaveLike(100000);
    const Bytes packed = *Gzip::Compress(data);
    EXPECT_TRUE(Gzip::Decompress(packed, data.size()));
    // One byte below the real size is enough to fail, and the message has to name the bound as the
    // reason.
    const auto tooBig = Gzip::Decompress(packed, data.size() - 1);
    ASSERT_FALSE(tooBig);
    EXPECT_NE(tooBig.Error().find("exceeds"), std::string::npos) << tooBig.Error();
    EXPECT_FALSE(Gzip::Decompress(packed, 0));
    // An empty result fits even a bound of 0.
    EXPECT_TRUE(Gzip::Decompress(*Gzip::Compress({}), 0));
}

TEST(Gzip, RejectsDamagedStreams) {
    const Bytes good = *Gzip::Compress(SaveLike(2000));
    struct Case {
        const char* what;
        Bytes data;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 10)},
        {"half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"trailer cut", Bytes(good.begin(), good.end() - 1)},
        {"not gzip", BytesOf("Quorbel save line, not packed")},
    };
    Bytes badCrc = good;
    // The last 8 bytes are the CRC followed by the length, 4 bytes each, so size - 8 is the first
    // CRC byte and size - 4 the first length byte.
    badCrc[good.size() - 8] ^= 0x01;
    cases.push_back({"wrong CRC", badCrc});
    Bytes badLength = good;
    badLength[good.size() - 4] ^= 0x01;
    cases.push_back({"wrong length", badLength});
    Bytes badData = good;
    // The middle of the stream lies in the compressed data, away from header and trailer.
    badData[good.size() / 2] ^= 0xFF;
    cases.push_back({"damaged data", badData});
    Bytes trailing = good;
    trailing.push_back(0);
    cases.push_back({"trailing byte", trailing});
    Bytes twoMembers = good;
    // The gzip format allows several members in a row, but Decompress accepts exactly one and
    // treats whatever follows it as an error.
    twoMembers.insert(twoMembers.end(), good.begin(), good.end());
    cases.push_back({"second member", twoMembers});

    for (const Case& c : cases) {
        const auto result = Gzip::Decompress(c.data, LIMIT);
        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.Error().empty()) << c.what;
    }
}
