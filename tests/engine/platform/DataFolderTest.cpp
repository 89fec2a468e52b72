#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::DataFolder;
using engine::Log;
using engine::SplitLines;

namespace {

using Lines = std::vector<std::string>;

class DataFolderTest : public engine::test::TempDataFolderTest {
protected:
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(DataFolder::Root() + "/" + name, std::ios::binary) << bytes;
    }
};

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRejectedAndTouchNothing) {
    ASSERT_TRUE(DataFolder::WriteText("keep.txt", "kept"));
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
        Log::Capture capture;
        EXPECT_EQ(DataFolder::FullPath(name), "");
        EXPECT_FALSE(DataFolder::WriteText(name, "x"));
        EXPECT_FALSE(DataFolder::Exists(name));
        EXPECT_FALSE(DataFolder::ReadText(name).has_value());
        EXPECT_FALSE(DataFolder::Delete(name));
        EXPECT_FALSE(DataFolder::Rename("keep.txt", name));
        EXPECT_EQ(capture.Errors().size(), 6u) << "one error line per rejected call";
    }
    EXPECT_EQ(Entries(base), Lines{"data"});
    EXPECT_EQ(Entries(root), Lines{"keep.txt"});
    EXPECT_EQ(DataFolder::ReadText("keep.txt"), "kept");
}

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
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0D, 0x0A, 0x42, 0x00};
    ASSERT_TRUE(DataFolder::WriteBytes("/savedGames0.gd", bytes));
    EXPECT_EQ(DataFolder::ReadBytes("/savedGames0.gd"), bytes);

    ASSERT_TRUE(DataFolder::WriteText("/savedGames0.gd", "ab"));
    EXPECT_EQ(DataFolder::ReadText("savedGames0.gd"), "ab");

    ASSERT_TRUE(DataFolder::WriteText("/savedGames0.gd", ""));
    EXPECT_EQ(DataFolder::ReadText("savedGames0.gd"), "");

    ASSERT_TRUE(DataFolder::WriteText("backup/slot1/save.gd", "nested"));
    EXPECT_EQ(DataFolder::ReadText("backup/slot1/save.gd"), "nested");
    EXPECT_EQ(Entries(root), (Lines{"backup", "savedGames0.gd"}));
}

TEST_F(DataFolderTest, DeleteRenameAndExists) {
    Log::Capture capture;
    ASSERT_TRUE(DataFolder::WriteText("a.txt", "A"));
    ASSERT_TRUE(DataFolder::WriteText("b.txt", "B"));
    EXPECT_TRUE(DataFolder::Exists("/a.txt"));

    EXPECT_TRUE(DataFolder::Rename("a.txt", "b.txt"));
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    EXPECT_EQ(DataFolder::ReadText("b.txt"), "A");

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
    for (const char* name : {"missing.txt", "folder"}) {
        SCOPED_TRACE(name);
        Log::Capture capture;
        EXPECT_FALSE(DataFolder::ReadText(name).has_value());
        EXPECT_FALSE(DataFolder::ReadBytes(name).has_value());
        EXPECT_FALSE(DataFolder::ReadLines(name).has_value());
        EXPECT_EQ(capture.Errors().size(), 3u);
    }
}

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
    EXPECT_EQ(DataFolder::ReadLines("empty.txt"), Lines{});
}

TEST_F(DataFolderTest, DefaultFolderFollowsXdgDataHomeThenHome) {
    using engine::test::ScopedEnv;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (base + "/xdg").c_str());
        ScopedEnv home("HOME", (base + "/home").c_str());
        DataFolder::SetRoot("");
        EXPECT_EQ(DataFolder::Root(), base + "/xdg/quorbel");
        EXPECT_TRUE(std::filesystem::is_directory(base + "/xdg/quorbel"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (base + "/home").c_str());
        DataFolder::SetRoot("");
        EXPECT_EQ(DataFolder::Root(), base + "/home/.local/share/quorbel");
        ASSERT_TRUE(DataFolder::WriteText("x.txt", "x"));
        EXPECT_TRUE(std::filesystem::exists(base + "/home/.local/share/quorbel/x.txt"));
    }
    DataFolder::SetRoot(root + "/");
    EXPECT_EQ(DataFolder::Root(), root);
}

TEST_F(DataFolderTest, LogFileGoesToTheDataFolderUnlessGiven) {
    ASSERT_TRUE(Log::OpenDefaultFile());
    Log::Info("first line");
    ASSERT_TRUE(Log::OpenDefaultFile(base + "/other.log"));
    Log::Info("second line");
    Log::SetFile("");
    EXPECT_EQ(DataFolder::ReadText("quorbel.log"), "first line\n");
    std::ifstream other(base + "/other.log");
    std::string line;
    std::getline(other, line);
    EXPECT_EQ(line, "second line");
}

} // namespace
