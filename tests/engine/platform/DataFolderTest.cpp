/*
 * Exercises file access confined to one data folder, using real files in a temporary directory.
 * The fixture points the folder at `root`, a child of `base`, so a stray write shows up as an
 * extra entry in one of the two. Log::Capture collects the error lines, since a refused or failed
 * operation must return a failure and also log exactly one line. Line splitting, the default
 * folder taken from the environment, and the place of the log file are covered as well.
 */
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using engine::DataFolder;
using engine::Log;
using engine::SplitLines;

namespace {

using Lines = std::vector<std::string>;

class DataFolderTest : public engine::test::TempDataFolderTest {
protected:
    // Writes past DataFolder's own write path, so a test controls the exact bytes. The folder must
    // already exist. The temporary stream closes at the end of the statement, so the bytes are on
    // file before the next read.
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(DataFolder::Root() + "/" + name, std::ios::binary) << bytes;
    }
};

// A ".." component is refused wherever it stands, even where the path would end up inside again:
// "../data/keep.txt" names the kept file and still fails. Names that come down to the folder
// itself, such as "/" or "./", are refused too.
TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRejectedAndTouchNothing) {
    ASSERT_TRUE(DataFolder::WriteText("keep.txt", "kept"));
    // The length 8 is needed for the name with a zero byte. Without it the string would end at
    // that byte and become the valid name "nul".
    const std::vector<std::string> bad = {
        "..",
        "../escape.txt",
        "/../escape.txt",
        "sub/../../escape.txt",
        "a/..",
        "../data/keep.txt",
        std::string("nul\0byte", 8),
        "",
        "/",
        "//",
        ".",
        "./",
    };
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        // A new capture for each name makes the count of six cover just the calls below.
        Log::Capture capture;
        EXPECT_EQ(DataFolder::FullPath(name), "");
        EXPECT_FALSE(DataFolder::WriteText(name, "x"));
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_FALSE(DataFolder::ReadText(name).has_value());
        EXPECT_FALSE(DataFolder::Delete(name));
        // The source exists and is valid, so only the target can cause the failure.
        EXPECT_FALSE(DataFolder::Rename("keep.txt", name));
        EXPECT_EQ(capture.Errors().size(), 6u) << "one error line per rejected call";
    }
    // The lists are exact: nothing landed beside the data folder, and nothing new appeared in it.
    EXPECT_EQ(Entries(base), Lines{"data"});
    EXPECT_EQ(Entries(root), Lines{"keep.txt"});
    EXPECT_EQ(DataFolder::ReadText("keep.txt"), "kept");
}

// Leading and doubled slashes and "." components drop out, so "//a//b.txt" becomes "/a/b.txt"
// below the root. "..hidden" stays as it is, because only a whole component of two dots means the
// parent.
TEST_F(DataFolderTest, LeadingSlashesAndDotsStayInside) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/savedGames0.gd", "/savedGames0.gd"},
        {"savedGames0.gd", "/savedGames0.gd"},
        {"//a//b.txt", "/a/b.txt"},
        {"./c.txt", "/c.txt"},
        {"sub/./d.gd", "/sub/d.gd"},
        {"..hidden", "/..hidden"},
    };
    for (const auto& [name, suffix] : cases) EXPECT_EQ(DataFolder::FullPath(name), root + suffix) << name;
}

TEST_F(DataFolderTest, WritesReplaceWholeFilesAndLeaveNoTemporaryFiles) {
    // Zero bytes, 0xFF and a CR LF pair would show any text conversion or any stop at a
    // terminator.
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0D, 0x0A, 0x42, 0x00};
    ASSERT_TRUE(DataFolder::WriteBytes("/savedGames0.gd", bytes));
    EXPECT_EQ(DataFolder::ReadBytes("/savedGames0.gd"), bytes);

    // The new text is shorter than the six bytes before it, so leftover old content would show.
    ASSERT_TRUE(DataFolder::WriteText("/savedGames0.gd", "ab"));
    EXPECT_EQ(DataFolder::ReadText("savedGames0.gd"), "ab");

    // An empty file reads as an empty string, which is distinct from the missing value of a failed
    // read.
    ASSERT_TRUE(DataFolder::WriteText("/savedGames0.gd", ""));
    EXPECT_EQ(DataFolder::ReadText("savedGames0.gd"), "");

    // Missing parent folders are created by the write.
    ASSERT_TRUE(DataFolder::WriteText("backup/slot1/save.gd", "nested"));
    EXPECT_EQ(DataFolder::ReadText("backup/slot1/save.gd"), "nested");
    EXPECT_EQ(Entries(root), (Lines{"backup", "savedGames0.gd"}));
}

TEST_F(DataFolderTest, DeleteRenameAndExists) {
    Log::Capture capture;
    ASSERT_TRUE(DataFolder::WriteText("a.txt", "A"));
    ASSERT_TRUE(DataFolder::WriteText("b.txt", "B"));
    EXPECT_TRUE(DataFolder::Exists("/a.txt"));

    // The target already exists, and the rename replaces it.
    EXPECT_TRUE(DataFolder::Rename("a.txt", "b.txt"));
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    EXPECT_EQ(DataFolder::ReadText("b.txt"), "A");

    // The folder "moved" does not exist yet, so the rename has to create it.
    EXPECT_TRUE(DataFolder::Rename("b.txt", "moved/c.txt"));
    EXPECT_EQ(DataFolder::ReadText("moved/c.txt"), "A");

    EXPECT_TRUE(DataFolder::Delete("moved/c.txt"));
    EXPECT_FALSE(DataFolder::Exists("moved/c.txt"));
    EXPECT_TRUE(DataFolder::Delete("moved/c.txt")) << "deleting a missing file is no failure";
    EXPECT_TRUE(capture.Errors().empty());

    EXPECT_FALSE(DataFolder::Rename("missing.txt", "d.txt"));
    EXPECT_FALSE(DataFolder::Exists("d.txt"));
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_F(DataFolderTest, UnreadableFilesGiveNothingAndOneErrorLine) {
    ASSERT_TRUE(DataFolder::WriteText("folder/inner.txt", "x"));
    // Neither a named pipe nor an endless device may hold the read.
    ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero has no end. A
    // plain open and read would therefore hang on the first and grow without limit on the second.
    std::filesystem::create_symlink("/dev/zero", root + "/zero");
    for (const char* name : {"missing.txt", "folder", "pipe", "zero"}) {
        SCOPED_TRACE(name);
        Log::Capture capture;
        EXPECT_FALSE(DataFolder::ReadText(name).has_value());
        EXPECT_FALSE(DataFolder::ReadBytes(name).has_value());
        EXPECT_FALSE(DataFolder::ReadLines(name).has_value());
        EXPECT_EQ(capture.Errors().size(), 3u);
    }
}

TEST_F(DataFolderTest, MoveAsideKeepsEveryEarlierCopy) {
    Log::Capture capture;
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(DataFolder::WriteText("save.gd", text));
        EXPECT_TRUE(DataFolder::MoveAside("save.gd"));
    }
    // The first copy gets ".bad" and later ones ".bad1", ".bad2" and so on, so a higher number
    // means a later copy.
    EXPECT_EQ(Entries(root), (Lines{"save.gd.bad", "save.gd.bad1", "save.gd.bad2"}));
    EXPECT_EQ(DataFolder::ReadText("save.gd.bad"), "first");
    EXPECT_EQ(DataFolder::ReadText("save.gd.bad2"), "third");
    // Whatever stands in the file's place moves too.
    ASSERT_TRUE(DataFolder::WriteText("folder.gd/inner", "x"));
    ASSERT_EQ(::mkfifo((root + "/pipe.gd").c_str(), 0600), 0);
    // The result is the new name relative to the data folder, or no value on failure.
    EXPECT_EQ(DataFolder::MoveAside("folder.gd"), "folder.gd.bad");
    EXPECT_EQ(DataFolder::MoveAside("pipe.gd"), "pipe.gd.bad");
    EXPECT_EQ(DataFolder::ReadText("folder.gd.bad/inner"), "x");
    EXPECT_TRUE(capture.Errors().empty());

    EXPECT_FALSE(DataFolder::MoveAside("missing.gd"));
    EXPECT_EQ(capture.Errors().size(), 1u);
    // With every name taken the file stays where it is.
    ASSERT_TRUE(DataFolder::WriteText("full.gd", "kept"));
    WriteRaw("full.gd.bad", "");
    // Together with the plain ".bad" this fills MOVE_ASIDE_NAMES names, since the numbers run from
    // 1 to one below that limit.
    for (int n = 1; n < DataFolder::MOVE_ASIDE_NAMES; ++n) WriteRaw("full.gd.bad" + std::to_string(n), "");
    EXPECT_FALSE(DataFolder::MoveAside("full.gd"));
    EXPECT_EQ(DataFolder::ReadText("full.gd"), "kept");
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.Contains("names taken"));
}

// CR LF counts as one ending, while a lone CR or LF counts as one each, so "\n\r" gives two empty
// lines. An ending closes its line and does not open another: "\n" is one empty line and an empty
// text has none.
TEST(SplitLines, AcceptsEveryLineEnding) {
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"", {}},
        {"one", {"one"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"last without end\nx", {"last without end", "x"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {" keep  spaces \t\n", {" keep  spaces \t"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(SplitLines(text), lines) << testing::PrintToString(text);
}

TEST_F(DataFolderTest, ReadLinesSplitsTheFileAndDropsAByteOrderMark) {
    WriteRaw("texts.txt", "\xEF\xBB\xBFkey=1\r\nname=Quorbel\rlast");
    EXPECT_EQ(DataFolder::ReadLines("/texts.txt"), (Lines{"key=1", "name=Quorbel", "last"}));
    WriteRaw("empty.txt", "");
    // An empty file gives a present but empty list, unlike an unreadable one, which gives no
    // value.
    EXPECT_EQ(DataFolder::ReadLines("empty.txt"), Lines{});
}

TEST_F(DataFolderTest, DefaultFolderFollowsXdgDataHomeThenHome) {
    using engine::test::ScopedEnv;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (base + "/xdg").c_str());
        ScopedEnv home("HOME", (base + "/home").c_str());
        DataFolder::SetRoot("");
        // An absolute XDG_DATA_HOME wins over HOME. The folder is created on the way, as nothing
        // existed at that path before.
        EXPECT_EQ(DataFolder::Root(), base + "/xdg/quorbel");
        EXPECT_TRUE(std::filesystem::is_directory(base + "/xdg/quorbel"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (base + "/home").c_str());
        DataFolder::SetRoot("");
        // With a relative XDG_DATA_HOME the choice falls back to .local/share below HOME.
        EXPECT_EQ(DataFolder::Root(), base + "/home/.local/share/quorbel");
        ASSERT_TRUE(DataFolder::WriteText("x.txt", "x"));
        EXPECT_TRUE(std::filesystem::exists(base + "/home/.local/share/quorbel/x.txt"));
    }
    DataFolder::SetRoot(root + "/");
    // A trailing slash is dropped, so appending "/" and a name does not double it.
    EXPECT_EQ(DataFolder::Root(), root);
}

TEST_F(DataFolderTest, LogFileGoesToTheDataFolderUnlessGiven) {
    ASSERT_TRUE(Log::OpenDefaultFile());
    Log::Info("first line");
    ASSERT_TRUE(Log::OpenDefaultFile(base + "/other.log"));
    Log::Info("second line");
    Log::SetFile("");
    // The exact match also proves that the second line went only to the other file.
    EXPECT_EQ(DataFolder::ReadText("quorbel.log"), "first line\n");
    std::ifstream other(base + "/other.log");
    std::string line;
    std::getline(other, line);
    EXPECT_EQ(line, "second line");
}

}  // namespace
