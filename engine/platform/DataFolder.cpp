/*
 * Keeps the program's files under one root folder and reads, replaces, moves and deletes them by
 * relative name. Each operation first passes its name through Resolve, which rejects unusable
 * names and calls Root, and Root works out the folder and creates it when needed. Reads go through
 * ReadRegularFile and writes through WriteAtomically; both report failure by return value, with
 * errno turned into text before later calls can change it. The root is shared state behind a
 * mutex, which is released before the file operation itself starts.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// SetRoot fills chosen and empties root; the next Root call fills root from chosen or the default
// and keeps it, so later changes to the environment have no effect until SetRoot is called again.
struct FolderState {
    std::mutex mutex;
    std::string chosen;  // set by SetRoot; empty means the default
    std::string root;    // resolved absolute path, empty until first use
    bool created = false;
    bool creationFailureLogged = false;
};

// Built on first call, so it is ready even for code that runs during static initialization.
FolderState& State() {
    static FolderState state;
    return state;
}

std::string HomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service account, a stripped environment): ask the password database.
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // The call returns 0 with found null when the user has no entry, so both are tested. pw_dir
    // points into buffer and is copied into the returned string before buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string DefaultRoot() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return (std::filesystem::path(xdg) / "quorbel").lexically_normal().string();
    }
    std::string home = HomeFolder();
    if (!home.empty()) {
        return (std::filesystem::path(home) / ".local" / "share" / "quorbel").lexically_normal().string();
    }
    // Last resort when neither variable nor the password database names a home: a folder under the
    // current directory.
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return (cwd / "quorbel-data").lexically_normal().string();
}

// Makes dir absolute against the current directory at the time of the call, so a later change of
// directory does not move the folder. Trailing slashes go because Resolve adds its own: "/tmp/x/"
// becomes "/tmp/x". A lone "/" is kept.
std::string Absolute(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    if (ec) p = dir;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Names end up in log lines; keep control bytes (NUL above all) out of them.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

// Call this right after the failing call, before a close, an unlink or a log line can overwrite
// errno.
std::string ErrnoText() { return std::strerror(errno); }

// The absolute path for a name, or nothing (with one error line) if the name could leave the
// folder or names no file.
std::optional<std::string> Resolve(std::string_view name) {
    bool bad = name.find('\0') != std::string_view::npos;
    std::string relative;
    std::size_t pos = 0;
    // Rebuilds the name from its parts, dropping empty ones and ".": "/saves//./a.txt" becomes
    // "saves/a.txt". Any ".." is refused, even in "a/../b", which would stay inside. At the end of
    // the name pos becomes size + 1, which stops the loop.
    while (!bad && pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        if (part == "..") {
            bad = true;
        } else if (!part.empty() && part != ".") {
            if (!relative.empty()) relative += '/';
            relative += part;
        }
        pos = end + 1;
    }
    if (bad || relative.empty()) {
        Log::Error("Data file name rejected : " + Printable(name));
        return std::nullopt;
    }
    // Root takes the folder mutex, which is not recursive, so Resolve must not be called with that
    // mutex held.
    return DataFolder::Root() + "/" + relative;
}

// A write may take fewer bytes than asked, so the loop moves on by what was taken. On false, errno
// still holds the cause.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool MakeParent(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The error code decides, since create_directories also returns false when the folder already
    // exists.
    return !ec;
}

bool WriteAtomically(std::string_view name, const char* data, std::size_t size) {
    std::optional<std::string> path = Resolve(name);
    if (!path) return false;
    if (!MakeParent(*path)) {
        Log::Error("File write failed : " + *path + " (cannot create folder)");
        return false;
    }
    std::filesystem::path target(*path);
    std::string dir = target.parent_path().string();
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string tmpl = dir + "/." + target.filename().string() + ".tmp-XXXXXX";
    // Replaces the X's in tmpl with the name it picked, so tmpl names the real file from here on.
    // The file is created with owner-only access, and the target takes that over after the rename.
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("File write failed : " + *path + " (" + ErrnoText() + ")");
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : ErrnoText();
    // A close can report a late write error, so it counts as a failure too, but it does not
    // replace an earlier cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrnoText();
    }
    if (ok && ::rename(tmpl.c_str(), path->c_str()) != 0) {
        ok = false;
        why = ErrnoText();
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        Log::Error("File write failed : " + *path + " (" + why + ")");
        return false;
    }
    // Make the rename itself durable; a failure here does not undo the write.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

// Opened without blocking: a named pipe or a device would otherwise hold the open (and the
// game) until something writes to it. Whether it is a regular file is asked of the opened
// file, so nothing can be swapped in between the check and the read.
bool ReadRegularFile(const std::string& path, std::string& out, std::string& why, std::size_t maxSize) {
    // O_NONBLOCK does not change how a regular file is read, and O_NOCTTY keeps a terminal device
    // from becoming the controlling terminal.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = ErrnoText();
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = ErrnoText();
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return false;
    }
    const std::string tooLarge = "too large (over " + std::to_string(maxSize) + " bytes)";
    // Checked before the reserve below, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
        why = tooLarge;
        ::close(fd);
        return false;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    // Reads to end of file instead of trusting st_size, which is 0 for many files under /proc that
    // do have contents.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = ErrnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (out.size() > maxSize) {
            why = tooLarge;
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is skipped as one terminator, so "a\r\nb\rc" gives "a", "b" and "c" with no
            // empty line after "a".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text that ends in a terminator leaves start at the end, so "a\n" gives one line and not two.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

void DataFolder::SetRoot(const std::string& dir) {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen = dir.empty() ? std::string() : Absolute(dir);
    // Forgetting the old result makes the next Root call resolve and create the new folder, and
    // lets a new failure be logged once.
    s.root.clear();
    s.created = false;
    s.creationFailureLogged = false;
}

std::string DataFolder::Root() {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) s.root = s.chosen.empty() ? DefaultRoot() : s.chosen;
    // A failed creation is tried again on each call but logged once per SetRoot. The path is
    // returned either way, and the file operation that follows then fails by itself.
    if (!s.created) {
        std::error_code ec;
        std::filesystem::create_directories(s.root, ec);
        if (!ec) {
            s.created = true;
        } else if (!s.creationFailureLogged) {
            s.creationFailureLogged = true;
            // Logged with the folder mutex held, so Log::Write must never call back into
            // DataFolder.
            Log::Error("Data folder cannot be created : " + s.root + " (" + ec.message() + ")");
        }
    }
    return s.root;
}

std::string DataFolder::FullPath(std::string_view name) { return Resolve(name).value_or(std::string()); }

bool DataFolder::Exists(std::string_view name) {
    std::optional<std::string> path = Resolve(name);
    struct stat st {};
    // stat follows symbolic links, so a link to a missing file counts as absent.
    return path && ::stat(path->c_str(), &st) == 0;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
    std::optional<std::string> path = Resolve(name);
    if (!path) return std::nullopt;
    std::string text;
    std::string why;
    if (!ReadRegularFile(*path, text, why)) {
        Log::Error("File read failed : " + *path + " (" + why + ")");
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view name) {
    std::optional<std::string> text = ReadText(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::vector<std::string>> DataFolder::ReadLines(std::string_view name) {
    std::optional<std::string> text = ReadText(name);
    if (!text) return std::nullopt;
    std::string_view view(*text);
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    // view points into text, which must live until SplitLines has copied the lines out.
    return SplitLines(view);
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
    return WriteAtomically(name, text.data(), text.size());
}

bool DataFolder::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
    return WriteAtomically(name, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool DataFolder::Delete(std::string_view name) {
    std::optional<std::string> path = Resolve(name);
    if (!path) return false;
    // unlink does not remove folders, so a folder of that name ends in the error below.
    if (::unlink(path->c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("File delete failed : " + *path + " (" + ErrnoText() + ")");
    return false;
}

std::optional<std::string> DataFolder::MoveAside(std::string_view name) {
    std::optional<std::string> source = Resolve(name);
    if (!source) return std::nullopt;
    const std::string base = std::string(name) + ".bad";
    // With "x.bad" and "x.bad1" present, n reaches 2 and the result is "x.bad2"; the last name
    // tried is "x.bad99".
    for (int n = 0; n < MOVE_ASIDE_NAMES; ++n) {
        const std::string aside = n == 0 ? base : base + std::to_string(n);
        std::optional<std::string> target = Resolve(aside);
        if (!target) return std::nullopt;
        // Never replaces an entry of that name, not even one made since the last look.
        if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL) {
            // A file system without the no-replace rename: look first, then rename.
            struct stat st {};
            // lstat does not follow links, so even a link to nothing counts as a taken name.
            if (::lstat(target->c_str(), &st) == 0) continue;
            if (::rename(source->c_str(), target->c_str()) == 0) return aside;
        }
        Log::Error("File set-aside failed : " + *source + " (" + ErrnoText() + ")");
        return std::nullopt;
    }
    Log::Error("File set-aside failed : " + *source + " (all " + std::to_string(MOVE_ASIDE_NAMES) +
               " names taken)");
    return std::nullopt;
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
    // Both names are resolved before the parent folder is made, so a rejected target leaves no new
    // subfolder behind.
    std::optional<std::string> source = Resolve(from);
    if (!source) return false;
    std::optional<std::string> target = Resolve(to);
    if (!target) return false;
    if (!MakeParent(*target)) {
        Log::Error("File rename failed : " + *target + " (cannot create folder)");
        return false;
    }
    if (::rename(source->c_str(), target->c_str()) != 0) {
        Log::Error("File rename failed : " + *source + " -> " + *target + " (" + ErrnoText() + ")");
        return false;
    }
    return true;
}

}  // namespace engine
