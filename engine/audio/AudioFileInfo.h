#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Length of a sound file read from its headers, without decoding a sample. The null audio
// device uses it, so headless runs know how long every clip plays without opening a mixer.
class AudioFileInfo {
public:
    // Bytes read from each end of a file: an Ogg page is at most 65,307 bytes.
    static constexpr size_t kProbeBytes = 65536 + 512;

    // Seconds of sound in a RIFF/WAVE file from its first bytes and its full size in bytes.
    // Nothing when it is not a WAV or its "fmt " and "data" chunks are not in `head`.
    static std::optional<double> WavLength(std::span<const uint8_t> head, uint64_t fileSize);
    // Seconds of sound in an Ogg Vorbis or Ogg Opus file from its first page (`head`) and the
    // last bytes of the file (`tail`, which must hold the whole last page). Nothing otherwise.
    static std::optional<double> OggLength(std::span<const uint8_t> head, std::span<const uint8_t> tail);
    // Reads both ends of a file and picks the format by its first four bytes.
    static std::optional<double> FileLength(const std::string& fileName);
};

} // namespace engine
