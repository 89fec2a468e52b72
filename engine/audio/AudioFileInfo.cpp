/*
 * Works out how many seconds a WAV or Ogg file plays from its headers alone. FileLength reads up
 * to kProbeBytes from the start, picks the format by its tag and passes the bytes to WavLength or,
 * after a second read from the end, to OggLength. Neither parser touches the file: the WAV one
 * walks the chunk list, the Ogg one takes the sample rate from the first page and the end position
 * from the last usable page. A file that cannot be measured gives nullopt.
 */
#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Bytes are widened before the shift, since a promoted int could overflow into its sign bit at <<
// 24. Reading them singly means p needs no alignment.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// False when the tag would run past the end, so callers need no bounds check of their own.
bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= bytes.size() && std::memcmp(bytes.data() + at, tag, n) == 0;
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveExtensible = 0xFFFE;

// An Ogg page header: "OggS", version, flags, granule position, serial, sequence, checksum,
// segment count, then the segment sizes.
constexpr size_t kOggHeaderBytes = 27;

struct OggPage {
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t bodyStart = 0;
    size_t bodyBytes = 0;
};

// Accepts a page only if its header, segment table and body all lie within `bytes`. The body size
// is the sum of the segment sizes: segments of 255, 255 and 40 give 550 bytes, starting 27 + 3 =
// 30 bytes after `at`.
std::optional<OggPage> ReadOggPage(std::span<const uint8_t> bytes, size_t at) {
    if (!HasTag(bytes, at, "OggS") || at + kOggHeaderBytes > bytes.size()) return std::nullopt;
    const uint8_t* p = bytes.data() + at;
    if (p[4] != 0) return std::nullopt;
    const size_t segments = p[26];
    if (at + kOggHeaderBytes + segments > bytes.size()) return std::nullopt;
    OggPage page;
    page.granule = Le64(p + 6);
    page.serial = Le32(p + 14);
    page.bodyStart = at + kOggHeaderBytes + segments;
    for (size_t i = 0; i < segments; ++i) page.bodyBytes += p[kOggHeaderBytes + i];
    if (page.bodyStart + page.bodyBytes > bytes.size()) return std::nullopt;
    return page;
}

} // namespace

std::optional<double> AudioFileInfo::WavLength(std::span<const uint8_t> head, uint64_t fileSize) {
    if (!HasTag(head, 0, "RIFF") || !HasTag(head, 8, "WAVE")) return std::nullopt;
    bool haveFormat = false;
    uint16_t formatTag = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0;
    std::optional<uint32_t> factFrames;
    std::optional<uint64_t> dataBytes;
    // Chunks follow the 12 bytes of RIFF tag, size and WAVE tag. The position is 64-bit so that
    // adding a 32-bit chunk size cannot wrap around and repeat the walk.
    uint64_t pos = 12;
    while (pos + 8 <= head.size()) {
        const uint8_t* chunk = head.data() + pos;
        const uint32_t size = Le32(chunk + 4);
        const uint64_t body = pos + 8;
        if (HasTag(head, pos, "fmt ")) {
            if (size < 16 || body + 16 > head.size()) return std::nullopt;
            const uint8_t* f = head.data() + body;
            formatTag = Le16(f);
            rate = Le32(f + 4);
            byteRate = Le32(f + 8);
            blockAlign = Le16(f + 12);
            haveFormat = true;
        } else if (HasTag(head, pos, "fact")) {
            if (size >= 4 && body + 4 <= head.size()) factFrames = Le32(head.data() + body);
        } else if (HasTag(head, pos, "data")) {
            // A streamed or cut-off file may claim more than is there: count what the file holds.
            dataBytes = body >= fileSize ? 0 : std::min<uint64_t>(size, fileSize - body);
            // The walk ends here, so "fmt " and "fact" count only when they come before "data".
            break;
        }
        // Chunks are padded to an even size.
        pos = body + size + (size & 1u);
    }
    if (!haveFormat || !dataBytes || rate == 0) return std::nullopt;
    if (formatTag == kWavePcm || formatTag == kWaveFloat || formatTag == kWaveExtensible) {
        if (blockAlign == 0) return std::nullopt;
        // Integer division drops a trailing partial frame: 176,402 bytes at blockAlign 4 are
        // 44,100 frames, or 1 s at 44,100 Hz.
        return static_cast<double>(*dataBytes / blockAlign) / rate;
    }
    // Compressed WAV (ADPCM and the like): the fact chunk counts the frames.
    if (factFrames) return static_cast<double>(*factFrames) / rate;
    if (byteRate == 0) return std::nullopt;
    return static_cast<double>(*dataBytes) / byteRate;
}

std::optional<double> AudioFileInfo::OggLength(std::span<const uint8_t> head, std::span<const uint8_t> tail) {
    const std::optional<OggPage> first = ReadOggPage(head, 0);
    if (!first) return std::nullopt;
    const std::span<const uint8_t> packet = head.subspan(first->bodyStart, first->bodyBytes);
    uint32_t rate = 0;
    uint64_t preSkip = 0;
    if (packet.size() >= 16 && packet[0] == 0x01 && HasTag(packet, 1, "vorbis")) {
        rate = Le32(packet.data() + 12);
    } else if (packet.size() >= 19 && HasTag(packet, 0, "OpusHead")) {
        // Opus positions always count 48 kHz samples, whatever the input rate was.
        rate = 48000;
        // Opus positions include samples the decoder discards at the start; they are subtracted
        // below.
        preSkip = Le16(packet.data() + 10);
    }
    // Still 0 for another codec, or when the Vorbis header says 0; either way there is nothing to
    // divide by.
    if (rate == 0) return std::nullopt;

    // The last page of the stream carries the position of its last sample. Walk back from the
    // end; a page must parse whole and belong to the same stream, which rules out stray "OggS"
    // bytes inside compressed data.
    if (tail.size() < kOggHeaderBytes) return std::nullopt;
    // Ogg marks a page on which no packet ends with an all-ones position, so such a page cannot
    // tell the length.
    constexpr uint64_t kNoPosition = ~uint64_t{0};
    // The decrement sits in the condition so the unsigned index can reach 0 without wrapping; the
    // first offset tried is size - 27, the last place a header fits.
    for (size_t at = tail.size() - kOggHeaderBytes + 1; at-- > 0;) {
        const std::optional<OggPage> page = ReadOggPage(tail, at);
        if (!page || page->serial != first->serial || page->granule == kNoPosition) continue;
        // With a pre-skip of 312, position 48,312 leaves 48,000 samples, 1 s. A position at or
        // below the pre-skip gives 0 instead of wrapping.
        const uint64_t samples = page->granule > preSkip ? page->granule - preSkip : 0;
        return static_cast<double>(samples) / rate;
    }
    return std::nullopt;
}

std::optional<double> AudioFileInfo::FileLength(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff end = in.tellg();
    if (end <= 0) return std::nullopt;
    const uint64_t size = static_cast<uint64_t>(end);
    // A file shorter than the probe is read whole both times, so size - probe below cannot go
    // negative.
    const size_t probe = static_cast<size_t>(std::min<uint64_t>(size, kProbeBytes));

    std::vector<uint8_t> head(probe);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(probe)))
        return std::nullopt;
    if (HasTag(head, 0, "RIFF")) return WavLength(head, size);
    if (!HasTag(head, 0, "OggS")) return std::nullopt;

    std::vector<uint8_t> tail(probe);
    in.seekg(static_cast<std::streamoff>(size - probe));
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(probe)))
        return std::nullopt;
    return OggLength(head, tail);
}

} // namespace engine
