/*
 * Turns script text into a list of typed, range-checked commands, or into nothing if one line is
 * bad. Text is cut into lines and then words, and the number of words is checked against a table
 * before an argument is read by its index. The words are views into the caller's text, while a
 * finished command keeps only values, so the text may go away once parsing returns. Errors travel
 * as strings, empty meaning success, up to the line loop, which logs the first one and gives up.
 * Loading a file puts a size-limited read in front of the same path.
 */
#include "engine/input/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Command = InputScript::Command;
using Time = InputScript::Time;

// The counts leave out the time and the command word, so a drag with 5 required arguments is a
// line of 7 words. ParseLine indexes the words on the strength of these counts, so a row and its
// case in the switch there must change together.
struct CommandShape {
    std::string_view name;
    Command::Type type;
    // Words after the command word: fixed ones, then optional ones.
    size_t required;
    size_t optional;
};

// Names must be in lower case, because ParseLine compares them with a lowered word. Wheel's 1 + 2
// lets one to three arguments through; the switch in ParseLine then turns two away.
constexpr std::array<CommandShape, 14> SHAPES = {{
    {"tap", Command::Type::TAP, 2, 0},
    {"click", Command::Type::CLICK, 2, 1},
    {"drag", Command::Type::DRAG, 5, 0},
    {"hold", Command::Type::HOLD, 3, 0},
    {"pinch", Command::Type::PINCH, 5, 0},
    {"fingers", Command::Type::FINGERS, 4, 0},
    {"wheel", Command::Type::WHEEL, 1, 2},
    {"key", Command::Type::KEY, 1, 0},
    {"quit", Command::Type::QUIT, 0, 0},
    {"mousedrag", Command::Type::MOUSE_DRAG, 5, 0},
    {"pause", Command::Type::PAUSE, 0, 0},
    {"resume", Command::Type::RESUME, 0, 0},
    {"focus", Command::Type::FOCUS, 0, 0},
    {"blur", Command::Type::BLUR, 0, 0},
}};

// Folds ASCII letters only, so the result does not depend on the locale; other bytes pass
// unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The returned views point into the storage behind line, which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave begin and i both at the end of the line. That must not add an
        // empty word, since ParseLine calls front() on the first word without a check.
        if (i > begin) words.push_back(line.substr(begin, i - begin));
    }
    return words;
}

// Whole word as a finite number; from_chars ignores the locale, so scripts read the same everywhere.
template <typename T>
std::optional<T> ParseNumber(std::string_view word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Requiring ptr to reach the end refuses "12abc", which would otherwise pass as 12. An empty
    // word, a leading plus sign and a value out of range for T come back as an error code.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as floating-point input, and a NaN would slip past
        // tests such as value < 0.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// "1.5s" or "90f": seconds >= 0, or a whole number of frames >= 0.
std::optional<Time> ParseTime(std::string_view word) {
    // A unit needs at least one character before it. This also covers the empty word left by a
    // bare "@", on which back() must not be called.
    if (word.size() < 2) return std::nullopt;
    const char unit = word.back();
    const std::string_view number = word.substr(0, word.size() - 1);
    if (unit == 's' || unit == 'S') {
        const std::optional<double> seconds = ParseNumber<double>(number);
        if (!seconds || *seconds < 0) return std::nullopt;
        return Time{Time::Unit::SECONDS, *seconds};
    }
    if (unit == 'f' || unit == 'F') {
        // Read as an integer so that "1.5f" is refused: parsing stops at the dot, short of the end
        // of the word.
        const std::optional<int64_t> frames = ParseNumber<int64_t>(number);
        if (!frames || *frames < 0) return std::nullopt;
        return Time{Time::Unit::FRAMES, static_cast<double>(*frames)};
    }
    return std::nullopt;
}

// Reads the arguments of one command; an empty error means success.
class LineParser {
public:
    // Only a reference is kept, so the word list must outlive the parser.
    explicit LineParser(const std::vector<std::string_view>& words) : words_(words) {}

    std::string error;

    float Float(size_t index, std::string_view what) {
        // The first error wins. Once it is set, later reads return a filler value without looking
        // at their word, so ParseLine can read all arguments in a row and check the error once at
        // the end.
        if (!error.empty()) return 0;
        const std::optional<float> value = ParseNumber<float>(words_[index]);
        if (!value) {
            Fail(index, what, "a number");
            return 0;
        }
        return *value;
    }

    float Distance(size_t index, std::string_view what) {
        const float value = Float(index, what);
        // Zero is allowed, so a pinch may begin or end with both fingers on one point.
        if (error.empty() && value < 0) Fail(index, what, "a distance >= 0");
        return value;
    }

    int Int(size_t index, std::string_view what, int low, int high) {
        if (!error.empty()) return low;
        const std::optional<int> value = ParseNumber<int>(words_[index]);
        // A word that is no whole number and one outside the range share a message: button 3 gives
        // "button '3' is not a whole number 0..2".
        if (!value || *value < low || *value > high) {
            Fail(index, what, "a whole number " + std::to_string(low) + ".." + std::to_string(high));
            return low;
        }
        return *value;
    }

    Time Duration(size_t index) {
        if (!error.empty()) return {};
        const std::optional<Time> value = ParseTime(words_[index]);
        if (!value) {
            Fail(index, "duration", "seconds like 0.5s or frames like 30f");
            return {};
        }
        return *value;
    }

    Key KeyName(size_t index) {
        if (!error.empty()) return Key::NONE;
        const std::optional<Key> key = KeyFromName(words_[index]);
        if (!key) {
            Fail(index, "key", "a key name such as escape, space or return");
            return Key::NONE;
        }
        return *key;
    }

private:
    void Fail(size_t index, std::string_view what, std::string_view expected) {
        error = std::string(what) + " '" + std::string(words_[index]) + "' is not " + std::string(expected);
    }

    const std::vector<std::string_view>& words_;
};

// Parses one non-empty line into command; returns the error text, empty on success.
std::string ParseLine(const std::vector<std::string_view>& words, Command& command) {
    const std::string_view timeWord = words[0];
    if (timeWord.front() != '@')
        return "a command starts with its time, like @1.5s or @90f, not '" + std::string(timeWord) + "'";
    const std::optional<Time> start = ParseTime(timeWord.substr(1));
    if (!start) return "time '" + std::string(timeWord) + "' is not seconds like @1.5s or frames like @90f";
    command.start = *start;
    if (words.size() < 2) return "a command word must follow the time";

    const std::string name = Lower(words[1]);
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : SHAPES)
        if (candidate.name == name) shape = &candidate;
    if (!shape) return "unknown command '" + std::string(words[1]) + "'";
    // There are at least two words here, so the unsigned subtraction cannot wrap. Arguments
    // therefore begin at word index 2.
    const size_t arguments = words.size() - 2;
    if (arguments < shape->required || arguments > shape->required + shape->optional) {
        const std::string count = shape->optional == 0
                                      ? std::to_string(shape->required)
                                      : std::to_string(shape->required) + " or " +
                                            std::to_string(shape->required + shape->optional);
        return std::string(shape->name) + " takes " + count + " arguments, not " + std::to_string(arguments);
    }

    command.type = shape->type;
    LineParser p(words);
    switch (command.type) {
        case Command::Type::TAP:
            // Braced lists are evaluated left to right, so if both coordinates are bad, x is the
            // one reported.
            command.from = {p.Float(2, "x"), p.Float(3, "y")};
            break;
        case Command::Type::CLICK:
            command.from = {p.Float(2, "x"), p.Float(3, "y")};
            // Without the third argument the button keeps its default, 0.
            if (arguments == 3) command.button = p.Int(4, "button", 0, 2);
            break;
        case Command::Type::DRAG:
        case Command::Type::MOUSE_DRAG:
            command.from = {p.Float(2, "x1"), p.Float(3, "y1")};
            command.to = {p.Float(4, "x2"), p.Float(5, "y2")};
            command.duration = p.Duration(6);
            break;
        case Command::Type::HOLD:
            command.from = {p.Float(2, "x"), p.Float(3, "y")};
            command.duration = p.Duration(4);
            break;
        case Command::Type::PINCH:
            command.from = {p.Float(2, "centre x"), p.Float(3, "centre y")};
            command.startDistance = p.Distance(4, "start distance");
            command.endDistance = p.Distance(5, "end distance");
            command.duration = p.Duration(6);
            break;
        case Command::Type::FINGERS:
            command.count = p.Int(2, "finger count", 1, InputScript::MAX_FINGERS);
            command.from = {p.Float(3, "x"), p.Float(4, "y")};
            command.duration = p.Duration(5);
            break;
        case Command::Type::WHEEL:
            command.value = p.Float(2, "wheel value");
            // An x without a y is no position. This returns directly, so it takes precedence over
            // a bad wheel value already noted in p.
            if (arguments == 2) return "wheel takes a value, or a value and the pointer's x and y";
            if (arguments == 3) {
                command.from = {p.Float(3, "x"), p.Float(4, "y")};
                command.pointed = true;
            }
            break;
        case Command::Type::KEY:
            command.key = p.KeyName(2);
            break;
        case Command::Type::QUIT:
        case Command::Type::PAUSE:
        case Command::Type::RESUME:
        case Command::Type::FOCUS:
        case Command::Type::BLUR:
            break;
    }
    return p.error;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    // For "a\nb" (size 3) pos goes 0, 2, 4, and the last step passes the size and ends the loop.
    // Empty text, or text ending in a newline, yields one more empty line, which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;

        const size_t comment = line.find('#');
        if (comment != std::string_view::npos) line = line.substr(0, comment);
        // With CRLF line ends the '\r' would otherwise stick to the last word and make "quit\r" an
        // unknown command. If the line had a comment, the cut above already removed it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;

        Command command;
        command.line = lineNumber;
        const std::string error = ParseLine(words, command);
        // Commands gathered from earlier lines are dropped with the script, so a caller never gets
        // half of one.
        if (!error.empty()) {
            Log::Error("Input script " + std::string(sourceName) + " line " + std::to_string(lineNumber) +
                       ": " + error);
            return std::nullopt;
        }
        script.commands_.push_back(command);
    }
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path) {
    // Only a regular file is read, without blocking: a named pipe in its place would hold the
    // start until something writes to it.
    std::string text;
    std::string why;
    if (!ReadRegularFile(path, text, why, MAX_FILE_SIZE)) {
        Log::Error("Input script not readable: " + path + " (" + why + ")");
        return std::nullopt;
    }
    // The path doubles as the source name in error lines.
    return Parse(text, path);
}

}  // namespace engine
