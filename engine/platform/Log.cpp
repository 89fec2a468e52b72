/*
 * Sends each log line to stderr, to an optional file and to the live captures, all from Log::Write
 * under one mutex, which keeps lines whole and in the same order everywhere. Captures register
 * themselves in the shared state for as long as they live. Locks are taken in the order log, then
 * capture, and a change must keep that order.
 */
#include "engine/platform/Log.h"

#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::vector<Log::Capture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view text) { Write(Level::INFO, text); }

void Log::Error(std::string_view text) { Write(Level::ERROR, text); }

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == Level::ERROR ? "[error] " : "";
    if (s.echo) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << prefix << text << '\n';
        // Flushed per line, so lines already written survive a crash of the program.
        s.file.flush();
    }
    for (Capture* c : s.captures) {
        std::lock_guard clock(c->mutex);
        c->lines.push_back(Line{level, std::string(text)});
    }
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file at all.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

bool Log::OpenDefaultFile(const std::string& logOption) {
    const std::string path = logOption.empty() ? DataFolder::FullPath("quorbel.log") : logOption;
    // SetFile takes an empty path as a request to close and returns true, so emptiness is tested
    // first.
    if (!path.empty() && SetFile(path)) return true;
    Error("Log file cannot be opened : " + path);
    return false;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

Log::Capture::Capture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Taking the log mutex waits for a Write in progress, so no Write can reach this capture
// afterwards.
Log::Capture::~Capture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

// Returns a copy, which later writes do not change.
std::vector<Log::Line> Log::Capture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

std::vector<std::string> Log::Capture::Errors() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const Line& l : lines)
        if (l.level == Level::ERROR) out.push_back(l.text);
    return out;
}

bool Log::Capture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void Log::Capture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

} // namespace engine
