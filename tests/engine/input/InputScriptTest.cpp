/*
 * Checks how script text becomes a list of commands, and how bad text and unusable files are
 * refused. Two tables drive parameterized tests with one test per row: an accepted line is
 * compared with the command it should give, while a rejected script must give no result and log
 * exactly one error. The remaining tests cover line counting and loading from disk. A Log::Capture
 * has to exist before the call under test, because the errors are read back from it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"

using engine::Key;
using engine::Log;
using engine::Vec2;
using Command = engine::InputScript::Command;
using Type = Command::Type;
using Time = engine::InputScript::Time;
using Unit = Time::Unit;

namespace engine {
// GoogleTest finds this printer by argument-dependent lookup, so it has to be in the namespace of
// InputScript. It makes a failed comparison of two commands readable.
void PrintTo(const InputScript::Command& c, std::ostream* os) {
    *os << "{type " << int(c.type) << " start " << c.start.value << (c.start.unit == Unit::FRAMES ? "f" : "s")
        << " duration " << c.duration.value << (c.duration.unit == Unit::FRAMES ? "f" : "s") << " from "
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y << " dist " << c.startDistance
        << ">" << c.endDistance << " count " << c.count << " button " << c.button << " value " << c.value
        << " key " << KeyName(c.key) << " line " << c.line << "}";
}
}  // namespace engine

namespace {

// Fields that are not set here keep the defaults of Command, so a row states only what its line
// changes. The line number is 1 because every accepted text is a single line.
Command Make(Type type, Time start) {
    Command c;
    c.type = type;
    c.start = start;
    c.line = 1;
    return c;
}

// Takes the command by value, changes the copy and returns it, which lets a table row build its
// expected command in one expression.
Command With(Command c, auto&& change) {
    change(c);
    return c;
}

struct AcceptCase {
    const char* line;
    Command expected;
};

// Command words and time units may be in either case, and tabs, repeated spaces, a trailing
// comment and a carriage return are skipped: the padded QUIT row gives the same command as "@4s
// quit". The keys escape and back both give Key::ESCAPE.
const AcceptCase ACCEPTED[] = {
    {"@0f tap 100 200", With(Make(Type::TAP, {Unit::FRAMES, 0}),
                             [](Command& c) {
                                 c.from = {100, 200};
                             })},
    {"@1.5s tap -3.5 1e2", With(Make(Type::TAP, {Unit::SECONDS, 1.5}),
                                [](Command& c) {
                                    // Coordinates may be negative or have an exponent, so 1e2
                                    // reads as 100.
                                    c.from = {-3.5f, 100};
                                })},
    {"@2s click 5 6", With(Make(Type::CLICK, {Unit::SECONDS, 2}),
                           [](Command& c) {
                               // Without a third argument the button keeps its default; the next
                               // row sets it.
                               c.from = {5, 6};
                           })},
    {"@2s click 5 6 2", With(Make(Type::CLICK, {Unit::SECONDS, 2}),
                             [](Command& c) {
                                 c.from = {5, 6};
                                 c.button = 2;
                             })},
    {"@90f drag 1 2 3 4 0.5s", With(Make(Type::DRAG, {Unit::FRAMES, 90}),
                                    [](Command& c) {
                                        c.from = {1, 2};
                                        c.to = {3, 4};
                                        // Start and duration each keep the unit they were written
                                        // in. This drag starts at frame 90 and lasts half a
                                        // second, and the parser does not convert one into the
                                        // other.
                                        c.duration = {Unit::SECONDS, 0.5};
                                    })},
    {"@2f mousedrag 10 20 30 40 6f", With(Make(Type::MOUSE_DRAG, {Unit::FRAMES, 2}),
                                          [](Command& c) {
                                              c.from = {10, 20};
                                              c.to = {30, 40};
                                              c.duration = {Unit::FRAMES, 6};
                                          })},
    {"@0s hold 7 8 30f", With(Make(Type::HOLD, {Unit::SECONDS, 0}),
                              [](Command& c) {
                                  c.from = {7, 8};
                                  c.duration = {Unit::FRAMES, 30};
                              })},
    {"@1s pinch 640 360 100 300 20f", With(Make(Type::PINCH, {Unit::SECONDS, 1}),
                                           [](Command& c) {
                                               c.from = {640, 360};
                                               // A pinch names its centre first, then the distance
                                               // between the fingers at the start and at the end,
                                               // then the duration.
                                               c.startDistance = 100;
                                               c.endDistance = 300;
                                               c.duration = {Unit::FRAMES, 20};
                                           })},
    {"@1s fingers 12 10 20 1s", With(Make(Type::FINGERS, {Unit::SECONDS, 1}),
                                     [](Command& c) {
                                         // The finger count comes before the point, unlike the
                                         // other gestures, which begin with their coordinates.
                                         c.count = 12;
                                         c.from = {10, 20};
                                         c.duration = {Unit::SECONDS, 1};
                                     })},
    {"@3f wheel -0.4", With(Make(Type::WHEEL, {Unit::FRAMES, 3}), [](Command& c) { c.value = -0.4f; })},
    {"@3f wheel 0.2 640 360", With(Make(Type::WHEEL, {Unit::FRAMES, 3}),
                                   [](Command& c) {
                                       c.value = 0.2f;
                                       c.from = {640, 360};
                                       // The optional point goes into from, and pointed records
                                       // that the line gave one. The wheel row without a point
                                       // leaves both at their defaults.
                                       c.pointed = true;
                                   })},
    {"@3f key escape", With(Make(Type::KEY, {Unit::FRAMES, 3}), [](Command& c) { c.key = Key::ESCAPE; })},
    {"@3f key back", With(Make(Type::KEY, {Unit::FRAMES, 3}), [](Command& c) { c.key = Key::ESCAPE; })},
    {"@3f key space", With(Make(Type::KEY, {Unit::FRAMES, 3}), [](Command& c) { c.key = Key::SPACE; })},
    {"@3f key return", With(Make(Type::KEY, {Unit::FRAMES, 3}), [](Command& c) { c.key = Key::RETURN; })},
    {"@3f key q", With(Make(Type::KEY, {Unit::FRAMES, 3}), [](Command& c) { c.key = Key::Q; })},
    {"@4s quit", Make(Type::QUIT, {Unit::SECONDS, 4})},
    {"\t@4S   QUIT  # bye\r", Make(Type::QUIT, {Unit::SECONDS, 4})},
    {"@60s pause", Make(Type::PAUSE, {Unit::SECONDS, 60})},
    {"@3660s RESUME", Make(Type::RESUME, {Unit::SECONDS, 3660})},
    {"@9f blur", Make(Type::BLUR, {Unit::FRAMES, 9})},
    {"@10f focus", Make(Type::FOCUS, {Unit::FRAMES, 10})},
};

// The fixture has no state of its own; it only ties the row type to the test.
class AcceptedLines : public testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptedLines, ParseToTheirCommand) {
    Log::Capture capture;
    const std::optional<engine::InputScript> script = engine::InputScript::Parse(GetParam().line);
    // The message is built only when the assertion fails, so front() is not called on the empty
    // error list of a good parse.
    ASSERT_TRUE(script.has_value()) << capture.Errors().front();
    // This has to be fatal, since the next line reads element 0.
    ASSERT_EQ(script->Commands().size(), 1u);
    EXPECT_EQ(script->Commands()[0], GetParam().expected);
}

// Shows the script line when a row fails; without it GoogleTest would print the struct as raw
// bytes.
void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.line; }

// Test names may not contain characters such as @ or spaces, so the row index is used. Inserting a
// row in the middle renames the tests after it.
INSTANTIATE_TEST_SUITE_P(InputScript, AcceptedLines, testing::ValuesIn(ACCEPTED),
                         [](const auto& param) { return "Line" + std::to_string(param.index); });

// The error has to name the given line, counted from 1, and contain the fragment somewhere in its
// text. A fragment is just a part, so the rest of the message can be reworded.
struct RejectCase {
    const char* text;
    int line;
    const char* fragment;
};

const RejectCase REJECTED[] = {
    {"tap 1 2", 1, "starts with its time"},
    {"@ tap 1 2", 1, "time '@'"},
    {"@1.5 tap 1 2", 1, "time '@1.5'"},
    {"@1.5f tap 1 2", 1, "time '@1.5f'"},
    {"@-1s tap 1 2", 1, "time '@-1s'"},
    {"@1s", 1, "command word"},
    {"@1s poke 1 2", 1, "unknown command 'poke'"},
    {"@1s tap 1", 1, "tap takes 2 arguments, not 1"},
    {"@1s tap 1 2 3", 1, "tap takes 2 arguments, not 3"},
    {"@1s click 1 2 0 0", 1, "click takes 2 or 3 arguments, not 4"},
    {"@1s quit now", 1, "quit takes 0 arguments"},
    {"@1s tap one 2", 1, "x 'one' is not a number"},
    {"@1s tap 1 2px", 1, "y '2px'"},
    {"@1s tap nan 2", 1, "x 'nan'"},
    {"@1s tap 1 inf", 1, "y 'inf'"},
    {"@1s click 1 2 3", 1, "button '3' is not a whole number 0..2"},
    {"@1s drag 0 0 1 1 0.5", 1, "duration '0.5'"},
    {"@1s hold 0 0 -1s", 1, "duration '-1s'"},
    {"@1s hold 0 0 2.5f", 1, "duration '2.5f'"},
    {"@1s pinch 0 0 -5 10 1s", 1, "start distance '-5' is not a distance"},
    {"@1s fingers 0 0 0 1s", 1, "finger count '0'"},
    {"@1s fingers 21 0 0 1s", 1, "finger count '21' is not a whole number 1..20"},
    {"@1s wheel up", 1, "wheel value 'up'"},
    {"@1s wheel 0.1 640", 1, "wheel takes a value, or a value and the pointer's x and y"},
    {"@1s key capslock", 1, "key 'capslock'"},
    {"# header\n\n@0f tap 1 2\n@1f tap 1 x\n@2f quit", 4, "y 'x'"},
    {"@0f tap 1 2\r\n@1f key\r\n", 2, "key takes 1 arguments, not 0"},
};

class RejectedScripts : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedScripts, LogOneLineNamingTheLine) {
    const RejectCase& c = GetParam();
    Log::Capture capture;
    EXPECT_FALSE(engine::InputScript::Parse(c.text, "test.txt").has_value());
    const std::vector<std::string> errors = capture.Errors();
    // One bad script gives one error, and the fatal check also guards the reads of errors[0]
    // below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test.txt line " + std::to_string(c.line) + ":"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
}

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.text; }

// The names use the index here as well, since the texts hold spaces and line breaks.
INSTANTIATE_TEST_SUITE_P(InputScript, RejectedScripts, testing::ValuesIn(REJECTED),
                         [](const auto& param) { return "Script" + std::to_string(param.index); });

TEST(InputScript, CommentsAndBlankLinesKeepLineNumbers) {
    const std::optional<engine::InputScript> script =
        engine::InputScript::Parse("# intro\n\n   \n@0f tap 1 2 # first\n\t\n@1f quit");
    ASSERT_TRUE(script.has_value());
    ASSERT_EQ(script->Commands().size(), 2u);
    EXPECT_EQ(script->Commands()[0].line, 4);
    EXPECT_EQ(script->Commands()[1].line, 6);
    // Text without commands is a valid script with an empty list, not a parse failure.
    EXPECT_TRUE(engine::InputScript::Parse("")->Commands().empty());
    EXPECT_TRUE(engine::InputScript::Parse("# only a comment\n")->Commands().empty());
}

TEST(InputScript, LoadsTheFileWithEveryCommand) {
    Log::Capture capture;
    const std::optional<engine::InputScript> script =
        engine::InputScript::LoadFile(QUORBEL_TEST_DATA_DIR "/input/every_command.txt");
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(capture.Errors().empty());
    std::vector<Type> types;
    for (const Command& c : script->Commands()) types.push_back(c.type);
    // The player test replays the same file and expects certain input in certain frames, so a
    // change to the file has to suit both tests.
    EXPECT_EQ(types,
              (std::vector<Type>{Type::TAP, Type::CLICK, Type::CLICK, Type::DRAG, Type::HOLD, Type::PINCH,
                                 Type::FINGERS, Type::WHEEL, Type::KEY, Type::KEY, Type::KEY, Type::QUIT}));
    EXPECT_EQ(script->Commands().back().line, 14);
}

TEST(InputScript, UnreadableAndOversizedFilesLogOneLine) {
    {
        // The block ends this capture before the next case begins, so each count covers a single
        // load.
        Log::Capture capture;
        EXPECT_FALSE(engine::InputScript::LoadFile(QUORBEL_TEST_DATA_DIR "/input/no_such_script.txt"));
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.Contains("no_such_script.txt"));
    }
    const std::string path = testing::TempDir() + "/oversized_input_script.txt";
    {
        // The stream lives in its own block so that it is flushed and closed before LoadFile reads
        // the file.
        std::ofstream file(path, std::ios::binary);
        const std::string line = "@0f tap 1 2\n";
        // The condition uses <= so that a line is still written when the size is exactly at the
        // limit, which leaves the file at least one byte over it. Each line is a valid command, so
        // the size is the only reason to refuse the file.
        for (size_t written = 0; written <= engine::InputScript::MAX_FILE_SIZE; written += line.size())
            file << line;
    }
    Log::Capture capture;
    EXPECT_FALSE(engine::InputScript::LoadFile(path));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("too large"));
    std::filesystem::remove(path);
}

TEST(InputScript, ANamedPipeOrAFolderIsRefusedAtOnce) {
    // Opening a pipe that nothing writes to would hold the start for good.
    const std::string dir = testing::TempDir() + "/input_script_not_a_file";
    // A run that stopped at a fatal assertion leaves its files behind, and mkfifo fails when the
    // path already exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/folder");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps the error of the pipe out of the count for the folder.
        Log::Capture capture;
        EXPECT_FALSE(engine::InputScript::LoadFile(dir + "/" + name));
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.Contains(name));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
