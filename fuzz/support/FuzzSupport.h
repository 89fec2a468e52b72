#pragma once

#include <string>
#include <string_view>

// What every fuzz target shares.
namespace fuzz {

// Makes a fresh folder for this process (under /dev/shm where it exists, so that the many small
// writes of a run stay in memory), removed again when the process ends normally.
std::string MakeScratchFolder(std::string_view purpose);

// The full path of a file of this name in a fresh scratch folder, with the folders the name
// holds made; folder, if given, receives the scratch folder.
std::string ScratchFile(std::string_view purpose, std::string_view name, std::string* folder = nullptr);

// Replaces the file at path with bytes; a failure is fatal.
void WriteFile(const std::string& path, std::string_view bytes);

// Silences the log's echo to stderr, which would slow a run and bury libFuzzer's own lines;
// QUORBEL_FUZZ_LOG=1 keeps it, for a look at what a single input does.
void QuietLog();

// A broken guarantee: prints what and aborts, which libFuzzer reports as a crash with the input.
[[noreturn]] void Fail(std::string_view what);
inline void Expect(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

}  // namespace fuzz
