// Starts the real program headless on an empty data folder and reads what it left behind.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the built game as a separate process and judges it from its exit code, its log and a
// screenshot. Each test gets a fresh temporary folder, which also holds the script and the log, so
// saved data from one test cannot reach another. A test calls Run first, then reads the log with
// LogLines and looks up lines by index, so that comparing indices checks the order of events.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = "/tmp/quorbel-e2e-XXXXXX";
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer, and dir can be set only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs the game headless for `seconds` of game time with a script; the exit code.
    int Run(const std::string& script, double seconds, const std::string& extra = "") {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(dir / "script.txt") << script;
        // Paths are quoted for the shell, but extra goes in as it is, so callers quote any path
        // inside it.
        const std::string cmd = std::string("\"") + QUORBEL_BINARY_DIR +
                                "/quorbel\" --headless --skip-intro --data-dir \"" + (dir / "data").string() +
                                "\" --script \"" + (dir / "script.txt").string() + "\" --log \"" +
                                (dir / "log.txt").string() + "\" --seconds " + std::to_string(seconds) + " " +
                                extra + " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        // system returns a wait status, not the exit code; an abnormal end becomes -1, which fails
        // a check for 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> LogLines() const {
        std::ifstream in(dir / "log.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Index of the first line at or after `from` that contains the text, or -1.
    static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
        // Clamping lets a caller pass on the -1 of a failed search, which then starts at the first
        // line.
        for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return -1;
    }

    static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
        return Find(lines, text) >= 0;
    }

    fs::path dir;
};

TEST_F(StartupTest, FirstStartRunsTheFirstLoadWaitsForTheConsentTapAndShowsTheWorldMap) {
    const fs::path shot = dir / "world.png";
    // The consent is up from about 2.55 s at 60 frames per second and open by 2.75 s; the tap on
    // its "yes" button comes after.
    ASSERT_EQ(Run("@3s tap 1230 322\n", 5, "--screenshot \"" + shot.string() + "@4.5\""), 0);
    const auto lines = LogLines();
    ASSERT_FALSE(lines.empty());

    EXPECT_TRUE(Contains(lines, "Screen : 1920/1080"));
    int at = Find(lines, "Loading state INITIAL");
    ASSERT_GE(at, 0);
    for (int step = 1; step <= 30; ++step) {
        // Searching from the previous step's line enforces the order; a step that is not found
        // gives -1 and fails the check below.
        const int next = Find(lines, "Loading INITIAL step " + std::to_string(step) + "", at);
        ASSERT_GT(next, at) << "step " << step << " missing or out of order";
        at = next;
        if (step == 26) {
            const int legal = Find(lines, "Legal screen shown", at);
            const int accepted = Find(lines, "Legal consent accepted", at);
            ASSERT_GT(legal, at);
            ASSERT_GT(accepted, legal);
            EXPECT_GT(Find(lines, "Loading INITIAL step 28", at), accepted) << "step 28 waits for the tap";
        }
    }
    // Here at is the line of step 30, so the map must come after the whole load.
    EXPECT_GT(Find(lines, "World map shown", at), at);

    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with a non-text byte followed by these three letters, hence the offset of
    // 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(StartupTest, WithoutATapTheFirstLoadWaitsAtTheConsent) {
    // Three seconds is past the 2.75 s at which the consent is open, so only the missing tap holds
    // the load back.
    ASSERT_EQ(Run("", 3), 0);
    const auto lines = LogLines();
    EXPECT_TRUE(Contains(lines, "Loading INITIAL step 27"));
    EXPECT_FALSE(Contains(lines, "Loading INITIAL step 28"));
    EXPECT_FALSE(Contains(lines, "World map shown"));
}

}  // namespace
