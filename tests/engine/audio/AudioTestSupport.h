/*
 * Builds small WAV files in memory and places them under a temporary assets root, so audio tests
 * need no files of their own. ToneWav assembles the header and samples with PutTag and PutLe, and
 * TempAssets writes the bytes to disk and switches the root for as long as it lives.
 */
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Assets.h"

namespace engine::audiotest {

// Writes the lowest byte first and drops bits above the given width: 44100 (0xAC44) in 2 bytes
// gives 44 AC.
inline void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters without the terminator, so the tag must have at least four.
inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A 16-bit PCM WAV file holding a sine tone.
inline std::vector<uint8_t> ToneWav(double seconds, int rate = 44100, int channels = 1, double hz = 440) {
    // 0.2 s at 44100 Hz gives 8820 frames; 0 s gives a header with no samples.
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    const uint32_t dataBytes = frames * blockAlign;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 36 for the rest of the header plus the
    // samples.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint64_t>(channels), 2);
    PutLe(out, static_cast<uint64_t>(rate), 4);
    PutLe(out, static_cast<uint64_t>(rate) * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (uint32_t f = 0; f < frames; ++f) {
        const double s = std::sin(2 * M_PI * hz * f / rate) * 0.4;
        const auto sample = static_cast<int16_t>(std::lround(s * 32767));
        for (int c = 0; c < channels; ++c) PutLe(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh assets root in the temporary folder for the life of the object; the previous root
// comes back afterwards.
class TempAssets {
public:
    TempAssets() : previous_(Assets::Root()) {
        // The process id and this counter keep folders apart between parallel runs and nested
        // objects.
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("quorbel_audio_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        Assets::SetRoot(root_.string());
    }
    ~TempAssets() {
        Assets::SetRoot(previous_);
        // With an error code, remove_all reports a failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would restore the root and delete the folder a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes a file under the root; `name` includes the extension.
    void Add(const std::string& name, const std::vector<uint8_t>& bytes) const {
        WriteBytes(root_ / name, bytes);
    }

private:
    std::string previous_;
    std::filesystem::path root_;
};

} // namespace engine::audiotest
