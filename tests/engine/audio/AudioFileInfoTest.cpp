/*
 * Builds small WAV and Ogg files in memory, byte by byte, and checks the play length that
 * AudioFileInfo reads from them without decoding sound. BuildWav turns a WavLayout into a file, so
 * a case names just the fields in which it differs from a plain 0.2 s mono clip. For Ogg, OggPage
 * wraps a Vorbis or Opus head or filler bytes into a page, and Join strings pages into a stream.
 * Input that gives no length must yield an empty optional. The last test goes through real files
 * on disk.
 */
#include "engine/audio/AudioFileInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audiotest::PutLe;
using audiotest::PutTag;

// --- WAV ---

struct WavLayout {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    // 8820 frames at 44100 Hz last 0.2 s, the length most cases expect.
    uint32_t frames = 8820;
    // Both the size written in the chunk header and the real length of the chunk's body, so the
    // two agree even when it is too short.
    uint32_t fmtBytes = 16;
    bool withFormat = true;
    bool withData = true;
    // Bytes of a "LIST" chunk placed before the data (0: none); odd sizes get a pad byte.
    uint32_t listBytes = 0;
    // Size written into a "LIST" chunk header, when it should lie about itself.
    std::optional<uint32_t> listClaim = std::nullopt;
    // Size written into the data chunk's header in place of the true one; the samples that follow
    // stay the same.
    std::optional<uint32_t> dataClaim = std::nullopt;
    // Frame count for a "fact" chunk; without a value the chunk is left out.
    std::optional<uint32_t> factFrames = std::nullopt;
};

// Writes the chunks in the order fmt, fact, LIST, data, each as a tag, a 4-byte little-endian size
// and its body.
std::vector<uint8_t> BuildWav(const WavLayout& w) {
    // Bytes per frame: 2 channels of 32 bits give 2 * 4 = 8, and 0 channels give 0, which the zero
    // block align case relies on.
    const uint32_t blockAlign = w.channels * std::max<uint32_t>(1, w.bits / 8);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size stays 0, so a length can only come from the chunks themselves.
    PutLe(out, 0, 4);
    PutTag(out, "WAVE");
    if (w.withFormat) {
        PutTag(out, "fmt ");
        PutLe(out, w.fmtBytes, 4);
        std::vector<uint8_t> fmt;
        PutLe(fmt, w.formatTag, 2);
        PutLe(fmt, w.channels, 2);
        PutLe(fmt, w.rate, 4);
        PutLe(fmt, static_cast<uint64_t>(w.rate) * blockAlign, 4);
        PutLe(fmt, w.channels == 0 ? 0 : blockAlign, 2);
        PutLe(fmt, w.bits, 2);
        // Cuts or zero-fills the 16 bytes above to the wanted size: 12 drops the block align and
        // the bit depth, 40 adds 24 zeros.
        fmt.resize(w.fmtBytes, 0);
        out.insert(out.end(), fmt.begin(), fmt.end());
    }
    if (w.factFrames) {
        PutTag(out, "fact");
        PutLe(out, 4, 4);
        PutLe(out, *w.factFrames, 4);
    }
    if (w.listBytes > 0 || w.listClaim) {
        PutTag(out, "LIST");
        PutLe(out, w.listClaim.value_or(w.listBytes), 4);
        // The pad byte is not part of the size in the header: 3 bytes are announced as 3 but take
        // up 4.
        out.insert(out.end(), w.listBytes + (w.listBytes & 1u), 'x');
    }
    if (w.withData) {
        const uint32_t bytes = w.frames * blockAlign;
        PutTag(out, "data");
        PutLe(out, w.dataClaim.value_or(bytes), 4);
        out.insert(out.end(), bytes, 0);
    }
    return out;
}

// A case without seconds expects no length at all.
struct WavCase {
    const char* name;
    WavLayout layout;
    std::optional<double> seconds;
};

TEST(AudioFileInfo, WavLengthFromHeaders) {
    // The fact case tells the two sources apart: 22050 frames / 44100 Hz is 0.5 s, while its data,
    // 17640 bytes at 88200 bytes per second, would give 0.2 s.
    const WavCase cases[] = {
        {"pcm mono 16-bit", {}, 0.2},
        {"pcm stereo 8-bit at 22050 Hz", {.channels = 2, .rate = 22050, .bits = 8, .frames = 2205}, 0.1},
        {"float stereo", {.formatTag = 3, .channels = 2, .bits = 32, .frames = 44100}, 1.0},
        {"extensible with a longer fmt chunk", {.formatTag = 0xFFFE, .fmtBytes = 40}, 0.2},
        {"odd-sized chunk before the data is skipped with its pad byte", {.listBytes = 3}, 0.2},
        {"data claiming more than the file holds counts what is there", {.dataClaim = 1000000}, 0.2},
        {"compressed with a fact chunk counts its frames", {.formatTag = 2, .factFrames = 22050}, 0.5},
        {"compressed without a fact chunk uses the byte rate", {.formatTag = 2}, 0.2},
        {"no fmt chunk", {.withFormat = false}, std::nullopt},
        {"no data chunk", {.withData = false}, std::nullopt},
        {"zero sample rate", {.rate = 0}, std::nullopt},
        {"zero block align", {.channels = 0}, std::nullopt},
        {"fmt chunk too short", {.fmtBytes = 12}, std::nullopt},
        {"chunk size running past the end", {.listClaim = 0xFFFFFFFFu}, std::nullopt},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = BuildWav(c.layout);
        const std::optional<double> seconds = AudioFileInfo::WavLength(bytes, bytes.size());
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (c.seconds) {
            EXPECT_NEAR(*seconds, *c.seconds, 1e-9);
        }
    }
}

TEST(AudioFileInfo, WavRejectsForeignAndShortInput) {
    std::vector<uint8_t> bytes = BuildWav({});
    // Ten bytes end before the 12-byte RIFF and WAVE header is complete.
    EXPECT_FALSE(AudioFileInfo::WavLength(std::span(bytes).first(10), bytes.size()));
    EXPECT_FALSE(AudioFileInfo::WavLength({}, 0));
    // Byte 8 is the 'W' of "WAVE", so the file is still RIFF but of another kind.
    bytes[8] = 'X';
    EXPECT_FALSE(AudioFileInfo::WavLength(bytes, bytes.size()));
    // The data header lies past the part read: nothing rather than a guess.
    const std::vector<uint8_t> wav = BuildWav({});
    // The RIFF header takes 12 bytes and the fmt chunk 24, so the data tag sits at 36 and its size
    // at 40; the first 40 bytes end between the two.
    EXPECT_FALSE(AudioFileInfo::WavLength(std::span(wav).first(40), wav.size()));
}

// --- Ogg ---

constexpr uint32_t kSerial = 0x51;

// Makes one page holding one packet. The segment count is a single byte, so the body must stay
// below 255 * 255 = 65025 bytes.
std::vector<uint8_t> OggPage(uint32_t serial, uint64_t granule, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out;
    PutTag(out, "OggS");
    out.push_back(0);
    out.push_back(0);
    PutLe(out, granule, 8);
    PutLe(out, serial, 4);
    // Sequence number and checksum both stay 0, so a reader that verified either would refuse
    // these pages.
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // A packet's length is written as a run of 255s and a final smaller value: 600 becomes 255,
    // 255, 90. The final value is needed even when it is 0, as it marks where the packet ends.
    std::vector<uint8_t> lacing(body.size() / 255, 255);
    lacing.push_back(static_cast<uint8_t>(body.size() % 255));
    out.push_back(static_cast<uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The rate lands at offset 12, after the 7-byte signature, the 4-byte version and the channel
// count; zeros fill the packet up to its 30 bytes.
std::vector<uint8_t> VorbisHead(uint32_t rate) {
    std::vector<uint8_t> p{0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLe(p, 0, 4);
    p.push_back(1);
    PutLe(p, rate, 4);
    p.resize(30, 0);
    return p;
}

std::vector<uint8_t> OpusHead(uint16_t preSkip) {
    std::vector<uint8_t> p;
    for (char ch : std::string("OpusHead")) p.push_back(static_cast<uint8_t>(ch));
    p.push_back(1);
    p.push_back(2);
    PutLe(p, preSkip, 2);
    // The rate of the original input, which must not enter the length: Opus positions count at 48
    // kHz whatever stands here.
    PutLe(p, 44100, 4);
    PutLe(p, 0, 3);
    return p;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct OggCase {
    const char* name;
    std::vector<uint8_t> file;
    std::optional<double> seconds;
};

// The length is the last usable position over the rate: 88200 / 44100 = 2.0 s for Vorbis, (48312 -
// 312) / 48000 = 1.0 s for Opus. A position of all one bits means that no packet ends on the page,
// so the page before it counts.
TEST(AudioFileInfo, OggLengthFromTheLastPage) {
    const std::vector<uint8_t> audio(600, 0x5A);
    const OggCase cases[] = {
        {"vorbis", Join({OggPage(kSerial, 0, VorbisHead(44100)), OggPage(kSerial, 88200, audio)}), 2.0},
        {"opus counts 48 kHz samples after the pre-skip",
         Join({OggPage(kSerial, 0, OpusHead(312)), OggPage(kSerial, 48312, audio)}), 1.0},
        {"a last page where no packet ends is skipped",
         Join({OggPage(kSerial, 0, VorbisHead(44100)), OggPage(kSerial, 44100, audio),
               OggPage(kSerial, ~uint64_t{0}, audio)}),
         1.0},
        {"pages of another stream are skipped",
         Join({OggPage(kSerial, 0, VorbisHead(44100)), OggPage(kSerial, 22050, audio),
               OggPage(kSerial + 1, 999999, audio)}),
         0.5},
        {"stray capture bytes in the data are no page",
         Join({OggPage(kSerial, 0, VorbisHead(44100)),
               OggPage(kSerial, 22050, Join({{'O', 'g', 'g', 'S', 0}, audio}))}),
         0.5},
        {"position before the pre-skip is zero",
         Join({OggPage(kSerial, 0, OpusHead(312)), OggPage(kSerial, 100, audio)}), 0.0},
        {"unknown codec",
         Join({OggPage(kSerial, 0, {0x80, 't', 'h', 'e', 'o', 'r', 'a'}), OggPage(kSerial, 9, audio)}),
         std::nullopt},
        {"vorbis head with rate 0", Join({OggPage(kSerial, 0, VorbisHead(0)), OggPage(kSerial, 9, audio)}),
         std::nullopt},
        {"truncated first page", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0}, std::nullopt},
    };
    for (const OggCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These files are small enough to serve whole as both the head and the tail.
        const std::optional<double> seconds = AudioFileInfo::OggLength(c.file, c.file);
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (c.seconds) {
            EXPECT_NEAR(*seconds, *c.seconds, 1e-9);
        }
    }
}

TEST(AudioFileInfo, OggTailWithoutAWholePageGivesNothing) {
    // The last page has 27 header bytes, 3 lacing bytes and 600 of body, 630 in all, so a tail of
    // 610 begins 20 bytes into it.
    const std::vector<uint8_t> file =
        Join({OggPage(kSerial, 0, VorbisHead(44100)), OggPage(kSerial, 44100, std::vector<uint8_t>(600, 1))});
    // The tail starts inside the last page's header, so no page in it parses whole.
    EXPECT_FALSE(AudioFileInfo::OggLength(file, std::span(file).last(610)));
    // A good head alone is not enough, since the end position comes from the tail.
    EXPECT_FALSE(AudioFileInfo::OggLength(file, {}));
}

// --- files ---

TEST(AudioFileInfo, FileLengthReadsBothFormatsFromDisk) {
    // Encoded with libvorbis: 22050 frames of a 660 Hz tone at 44.1 kHz, mono.
    const std::string ogg = std::string(QUORBEL_TEST_DATA_DIR) + "/audio/tone_660hz_0.5s.ogg";
    const std::optional<double> oggSeconds = AudioFileInfo::FileLength(ogg);
    ASSERT_TRUE(oggSeconds);
    EXPECT_NEAR(*oggSeconds, 0.5, 1e-9);

    audiotest::TempAssets assets;
    assets.Add("tone.wav", audiotest::ToneWav(0.2, 22050, 2));
    assets.Add("empty.wav", {});
    assets.Add("text.wav", {'h', 'e', 'l', 'l', 'o'});
    const std::string root = assets.Root().string();
    const std::optional<double> wavSeconds = AudioFileInfo::FileLength(root + "/tone.wav");
    ASSERT_TRUE(wavSeconds);
    EXPECT_NEAR(*wavSeconds, 0.2, 1e-9);
    // Empty, foreign and absent files all give an empty optional.
    EXPECT_FALSE(AudioFileInfo::FileLength(root + "/empty.wav"));
    EXPECT_FALSE(AudioFileInfo::FileLength(root + "/text.wav"));
    EXPECT_FALSE(AudioFileInfo::FileLength(root + "/absent.wav"));
}

} // namespace
} // namespace engine
