#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: ordinary and error lines, nothing else. Lines go to stderr and, once a
// file is set, to that file. Any thread may write; lines are never interleaved.
class Log {
public:
    enum class Level : int { INFO = 0, ERROR = 1 };

    struct Line {
        Level level = Level::INFO;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Appends every later line to this file (created if needed). An empty path closes it.
    static bool SetFile(const std::string& path);
    // The start-up log file: the --log path if given, else "quorbel.log" in the data folder.
    // False (and one error line) if it cannot be opened.
    static bool OpenDefaultFile(const std::string& logOption = {});
    // Stops echoing to stderr (tests keep their output readable); the file still gets lines.
    static void SetEchoToStderr(bool echo);

    // Collects every line written while it lives, for tests. Captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<Line> Lines() const;
        std::vector<std::string> Errors() const;
        // True if any line contains the fragment.
        bool Contains(std::string_view fragment) const;
        void Clear();

    private:
        friend class Log;
        mutable std::mutex mutex;
        std::vector<Line> lines;
    };
};

} // namespace engine
