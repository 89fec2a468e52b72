#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits text into lines. LF, CR LF and a lone CR each end a line; the terminator is not part
// of the line. A last line without terminator counts; empty text has no lines, "\n" has one
// empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Reads the file at path whole into out, if it is a regular file of at most maxSize bytes;
// anything else (a folder, a named pipe, a device, a larger file) fails at once instead of
// blocking or filling memory. On failure out is unspecified and why says what went wrong. Logs
// nothing. For every file the program reads from outside.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& why,
                     std::size_t maxSize = std::numeric_limits<std::size_t>::max());

// The game's private data folder (preferences, save files, the log). Every operation takes a
// file name relative to the folder; leading slashes are ignored ("/savedGames0.gd" is
// "savedGames0.gd"). Names that are empty, contain a NUL byte or a ".." component are
// rejected: the call logs one error and touches nothing. Any thread may call.
class DataFolder {
public:
    // Folder set by --data-dir. Empty restores the default: $XDG_DATA_HOME/quorbel, else
    // ~/.local/share/quorbel. The folder is created on first use, not here.
    static void SetRoot(const std::string& dir);
    // Absolute path of the folder, created if missing.
    static std::string Root();

    // Absolute path of a file in the folder; empty if the name is rejected.
    static std::string FullPath(std::string_view name);

    // True if a file or folder of that name exists.
    static bool Exists(std::string_view name);

    // Whole file contents; nothing (and one error line) if it cannot be read. Only a regular
    // file is read, opened without blocking: a folder, a named pipe or a device reads as
    // nothing at once.
    static std::optional<std::string> ReadText(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name);
    // The file's lines as SplitLines gives them, without a leading UTF-8 byte order mark.
    static std::optional<std::vector<std::string>> ReadLines(std::string_view name);

    // Replaces the file atomically: writes a temporary file in the same folder, syncs it and
    // renames it over the target, so a crash leaves the old or the new contents, never a
    // mix. Creates missing subfolders. False (and one error line) on failure.
    static bool WriteText(std::string_view name, std::string_view text);
    static bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes);

    // Removes the file. True if it is gone afterwards (a missing file is no error).
    static bool Delete(std::string_view name);
    // Moves a file, replacing any target. False (and one error line) on failure.
    static bool Rename(std::string_view from, std::string_view to);

    // Names a set-aside entry may take: "<name>.bad", then "<name>.bad1" up to this less one.
    static constexpr int MOVE_ASIDE_NAMES = 100;
    // Renames a damaged file (or whatever stands in its place, a folder or a pipe) to the first
    // of "<name>.bad", "<name>.bad1", "<name>.bad2", ... that does not exist, beside it, so
    // that its bytes are kept and an earlier one is never replaced. The new name, or nothing
    // (and one error line) if it cannot be moved or every name is taken.
    static std::optional<std::string> MoveAside(std::string_view name);
};

}  // namespace engine
