// The desktop's life cycle in the real program: closing it (the scripted quit, SIGTERM to a window
// under Xvfb) after a minute on the world map leaves an autosave that the next start loads, and a
// scripted pause and resume an hour apart on the fixed clock settle the production.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameManager.h"
#include "engine/scene/Scene.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/XServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The legal consent's "yes" at 1280 x 720, then taps on the open map for a minute.
std::string AMinuteOnTheWorldMap() {
    std::string script = "@3s tap 796 215\n";
    for (int i = 0; i < 20; ++i) script += "@" + std::to_string(10 + i * 2) + "s tap 640 500\n";
    return script;
}

class LifeCycleTest : public e2e::InProcessRunTest {
protected:
    LifeCycleTest() : InProcessRunTest("quorbel_lifecycle_") {}

    const std::string program = std::string(QUORBEL_BINARY_DIR) + "/quorbel";
    std::string Data() const { return (dir / "data").string(); }

    // The program with these arguments, its output thrown away; its exit code.
    int RunProgram(const std::string& args) const {
        return std::system((program + " " + args + " >/dev/null 2>&1").c_str());
    }
    std::string Common() const {
        return "--skip-intro --size 1280x720 --now 2025-03-01T12:00:00 --data-dir '" + Data() + "'";
    }

    // The second start: it loads the autosave file that the first one left.
    void ExpectTheNextStartLoads(const std::string& file) {
        ASSERT_EQ(RunProgram("--headless " + Common() + " --seconds 12 --log '" +
                             (dir / "second.log").string() + "'"),
                  0);
        const std::string log = ReadAll(dir / "second.log");
        EXPECT_TRUE(Contains(log, "Save game loaded : " + file)) << log;
        EXPECT_FALSE(Contains(log, "Legal screen shown")) << "the consent was saved";
    }
};

TEST_F(LifeCycleTest, TheScriptedQuitAfterAMinuteOnTheWorldMapLeavesAnAutosave) {
    if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;
    std::ofstream(dir / "quit.txt") << AMinuteOnTheWorldMap() << "@70s quit\n";
    ASSERT_EQ(RunProgram("--headless " + Common() + " --script '" + (dir / "quit.txt").string() +
                         "' --seconds 600 --log '" + (dir / "first.log").string() + "'"),
              0);
    const std::string log = ReadAll(dir / "first.log");
    ASSERT_TRUE(Contains(log, "World map shown")) << log;
    ASSERT_TRUE(fs::exists(dir / "data" / "savedGames2.gd")) << log;
    ExpectTheNextStartLoads("savedGames2.gd");
}

TEST_F(LifeCycleTest, SigtermToAWindowUnderXvfbLeavesAnAutosave) {
    if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
    e2e::XServer xserver;
    ASSERT_TRUE(xserver.Start("1280x720x24"));
    const std::string display = xserver.Display();

    // A window whose frames each step a tenth of a second, so that the minute passes quickly.
    std::ofstream(dir / "window.txt") << AMinuteOnTheWorldMap();
    const std::string shot = (dir / "at70.png").string();
    std::vector<std::string> args = {program,        "--skip-intro",
                                     "--size",       "1280x720",
                                     "--now",        "2025-03-01T12:00:00",
                                     "--data-dir",   Data(),
                                     "--fixed-dt",   "0.1",
                                     "--script",     (dir / "window.txt").string(),
                                     "--screenshot", shot + "@70",
                                     "--log",        (dir / "first.log").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The display's own libraries (X11, GL, D-Bus) keep allocations to the end of the process, which
    // a leak-checking build would report; the headless runs check the game's own leaks.
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                    "HOME=" + dir.string(), "ASAN_OPTIONS=detect_leaks=0"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    // The shot at 70 s of game time says the minute on the world map is over.
    bool shown = false;
    for (int i = 0; i < 900 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = Contains(ReadAll(dir / "first.log"), "Screenshot : " + shot);
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game) break;
    }
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    xserver.Stop();

    const std::string log = ReadAll(dir / "first.log");
    ASSERT_TRUE(shown) << log;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM ends the program normally\n"
                                                               << log;
    ASSERT_TRUE(fs::exists(dir / "data" / "savedGames2.gd")) << log;
    ExpectTheNextStartLoads("savedGames2.gd");
}

// Puts one dish into the first kitchen once the world map is up, and writes what the player has
// at the end of the run.
class ProductionProbe : public engine::Behaviour {
public:
    std::string resultFile;
    void Update(float) override {
        GameManager* gm = GameManager::instance;
        if (!gm || gm->isLoading || !gm->showWorldMap || !gm->foodProductionManager || !gm->recipeManager)
            return;
        if (!started_) {
            started_ = true;
            const RecipeData& dish = gm->recipeManager->recipeList.front();
            gm->foodProductionManager->AddFoodProduction(dish, 0);
            return;
        }
        // The line's totals are counted in the frame after the dish went in.
        if (!written_) {
            written_ = true;
            Write(gm, "before");
        }
        Write(gm, "now");
    }

private:
    void Write(GameManager* gm, const char* what) {
        std::ofstream out(resultFile, what[0] == 'b' ? std::ios::trunc : std::ios::app);
        out << what << " time " << gm->foodProductionManager->GetTotalProductionTime(0) << " cash "
            << gm->playerData->cash << " offline " << gm->playerData->cashFromOfflineSimulation << "\n";
    }
    bool started_ = false;
    bool written_ = false;
};

TEST_F(LifeCycleTest, APauseAndAResumeAnHourApartSettleTheProduction) {
    const std::string result = (dir / "probe.txt").string();
    std::string script = AMinuteOnTheWorldMap() + "@70s pause\n@3670s resume\n";
    engine::RunOptions options = Options(script, 3680, {{"after", 3679}});
    options.width = 1280;
    options.height = 720;
    options.now = "2025-03-01T12:00:00";
    ASSERT_EQ(
        e2e::InChild([&] {
            return Run(options, [&] {
                auto* probe =
                    engine::Scene::Get().CreateObject("production probe")->AddComponent<ProductionProbe>();
                probe->resultFile = result;
            });
        }),
        0);
    const std::string log = ReadAll(dir / "run.log");
    EXPECT_TRUE(Contains(log, "Offline simulation : 3600 s")) << log;
    // The pause wrote an autosave and scheduled the reminder of the cooking dish; the resume
    // cancelled the reminders again.
    EXPECT_TRUE(fs::exists(dir / "data" / "savedGames2.gd")) << log;
    // (Reminder ids count on through the process, as a phone's do through its life.)
    std::smatch scheduled;
    const bool any = std::regex_search(log, scheduled, std::regex(R"(Reminder \d+ at )"));
    const size_t reminder = any ? static_cast<size_t>(scheduled.position(0)) : std::string::npos;
    EXPECT_NE(reminder, std::string::npos) << log;
    EXPECT_NE(log.find("Cancel all notifications", reminder), std::string::npos) << log;

    std::istringstream lines(ReadAll(result));
    std::string line, first, last;
    while (std::getline(lines, line)) {
        if (first.empty()) first = line;
        last = line;
    }
    ASSERT_FALSE(first.empty()) << log;
    float timeBefore = 0, timeAfter = 0;
    long long cashBefore = 0, cashAfter = 0, offline = 0;
    ASSERT_EQ(std::sscanf(first.c_str(), "before time %f cash %lld", &timeBefore, &cashBefore), 2) << first;
    ASSERT_EQ(
        std::sscanf(last.c_str(), "now time %f cash %lld offline %lld", &timeAfter, &cashAfter, &offline), 3)
        << last;
    EXPECT_GT(timeBefore, 0) << "the dish was cooking";
    EXPECT_LT(timeBefore, 3600) << "and would be done within the hour";
    EXPECT_EQ(timeAfter, 0) << "the hour away finished it";
    EXPECT_GT(cashAfter + offline, cashBefore) << "and its sale was booked";
}

}  // namespace
