/*
 * Runs the make_sounds tool through the shell into a temporary folder that is new for each test,
 * then judges it by exit code, stderr and the files it leaves under Sound. One test compares those
 * files with the committed clips, one parses the WAV headers and samples, and one provokes
 * failures. The base fixture supplies dir, Run and errors. Run must come before any look at clips
 * or errors, because it fills the folder and replaces the stderr text of the run before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioFileInfo.h"
#include "tests/tools/ToolTestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path COMMITTED = fs::path(QUORBEL_ASSET_DIR) / "Sound";
// 88 effect files (two effects share one) and 8 music tracks.
constexpr size_t CLIP_COUNT = 96;

std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every .wav below a folder by its path relative to it.
std::map<std::string, fs::path> WavFiles(const fs::path& folder) {
    std::map<std::string, fs::path> out;
    // A missing folder yields an empty map, so a test reports a wrong count instead of stopping on
    // the exception the iterator would throw.
    if (!fs::is_directory(folder)) return out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".wav")
            out[fs::relative(e.path(), folder).generic_string()] = e.path();
    return out;
}

// Reads a little-endian number of up to four bytes without a bounds check, so the caller must know
// the size first. The bytes 22 56 00 00 (hex) give 0x5622, which is 22050.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
    return v;
}

class MakeSoundsTest : public tooltest::ToolTest {
protected:
    MakeSoundsTest() : ToolTest("make_sounds") {}
};

}  // namespace

TEST_F(MakeSoundsTest, AFreshRunReproducesTheCommittedClipsByteForByte) {
    const fs::path out = dir / "assets";
    ASSERT_EQ(Run("'" + out.string() + "'"), 0) << errors;
    const std::map<std::string, fs::path> made = WavFiles(out / "Sound");
    const std::map<std::string, fs::path> committed = WavFiles(COMMITTED);
    ASSERT_EQ(made.size(), CLIP_COUNT);

    std::vector<std::string> madeNames, committedNames;
    for (const auto& [name, path] : made) madeNames.push_back(name);
    for (const auto& [name, path] : committed) committedNames.push_back(name);
    // A difference here means the clips were not refreshed: run make_sounds and commit assets/Sound.
    ASSERT_EQ(madeNames, committedNames);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole files; the name is enough.
    // The names are known to be equal here, so at() finds each one.
    for (const auto& [name, path] : made) EXPECT_TRUE(ReadAll(path) == ReadAll(committed.at(name))) << name;
}

TEST_F(MakeSoundsTest, EveryClipIsASmallMonoWavAt22050Hertz) {
    ASSERT_EQ(Run("'" + dir.string() + "'"), 0) << errors;
    uint64_t total = 0;
    for (const auto& [name, path] : WavFiles(dir / "Sound")) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> b = ReadAll(path);
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le(b, 20, 2), 1u);      // PCM
        EXPECT_EQ(Le(b, 22, 2), 1u);      // mono
        EXPECT_EQ(Le(b, 24, 4), 22050u);  // samples a second
        EXPECT_EQ(Le(b, 34, 2), 16u);     // bits a sample
        // Both sizes are tied to the file length, which leaves no room for chunks after the
        // samples. A file of 44144 bytes must store 44100 here and 44136 at offset 4.
        EXPECT_EQ(Le(b, 40, 4), b.size() - 44);
        EXPECT_EQ(Le(b, 4, 4), b.size() - 8);

        const std::optional<double> seconds = engine::AudioFileInfo::FileLength(path.string());
        ASSERT_TRUE(seconds.has_value());
        // Names are relative to Sound, so one without a slash lies directly in it and is held to
        // the longer music range.
        const bool music = name.find('/') == std::string::npos;
        if (music) {
            EXPECT_GE(*seconds, 3.0);
            EXPECT_LE(*seconds, 5.0);
        } else {
            EXPECT_GE(*seconds, 0.02);
            EXPECT_LT(*seconds, 1.0);
        }
        // Not silent, and it starts and ends near zero so that it clicks neither in nor out.
        int peak = 0;
        for (size_t i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(Le(b, i, 2))));
        EXPECT_GT(peak, 10000);
        EXPECT_LT(std::abs(static_cast<int16_t>(Le(b, 44, 2))), 500);
        EXPECT_LT(std::abs(static_cast<int16_t>(Le(b, b.size() - 2, 2))), 500);
        total += b.size();
    }
    EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST_F(MakeSoundsTest, AFolderThatCannotBeWrittenOrBadArgumentsFail) {
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    EXPECT_EQ(Run("'" + blocker.string() + "'"), 1);
    EXPECT_NE(errors.find("Sound clip could not be written"), std::string::npos) << errors;

    // Left unquoted so that the shell splits it into two arguments.
    EXPECT_EQ(Run("a b"), 2);
    EXPECT_NE(errors.find("Usage"), std::string::npos) << errors;
    EXPECT_EQ(Run("--help"), 2);
}
