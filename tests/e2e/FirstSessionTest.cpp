// The first session of the real program, headless: the legal consent of an empty data folder with
// its links and its "yes", the game's exit with its autosave and the next start that loads it;
// and, for a player who has sold the first dishes, area 1's level select from a tap on the map and
// the start of its first mission.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/ImageFile.h"
#include "engine/scene/Scene.h"
#include "state/SaveGame.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "tests/state/SaveGameTestSupport.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;
using shots::PixelAt;
using shots::Rgb;

namespace {

// The legal consent at 1920 x 1080: its answers and links (screen pixels from the lower left),
// and the first time it takes a tap (it opens at about 2.55 s and has finished zooming by 2.75 s).
constexpr int kYesX = 1230, kYesY = 322;
constexpr int kPrivacyX = 690, kTermsX = 1230, kLinkY = 736;
constexpr double kConsentReady = 2.8;
// Area 1 on the world map at its start view, the first mission's START in its level select, and
// when the map is up for a returning player.
constexpr int kAreaX = 1388, kAreaY = 311;
constexpr int kStartX = 1712, kStartY = 815;
constexpr double kAreaTapAt = 3;

// Stands in for the settings screen's exit button, which is not built yet: at `exitAt` seconds of
// game time it sends the game's exit event.
class ExitDriver : public engine::Behaviour {
public:
    double exitAt = 0;
    void Update(float dt) override {
        time_ += dt;
        if (sent_ || time_ < exitAt || !GameEventManager::instance) return;
        sent_ = true;
        GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_EXIT_GAME, 0);
    }

private:
    double time_ = 0;
    bool sent_ = false;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using e2e::InChild;

class FirstSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = "/tmp/quorbel-session-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        data = base / "data";
        fs::create_directories(data);
    }
    void TearDown() override {
        // Kept when a test failed, or when QUORBEL_KEEP_SHOTS asks to look at the screenshots.
        std::error_code ec;
        if (!HasFailure() && !std::getenv("QUORBEL_KEEP_SHOTS")) fs::remove_all(base, ec);
    }

    // One start of the program as it makes itself, with the exit driver beside the loader when
    // exitAt > 0; its exit code.
    int Run(const std::string& name, const std::string& script, double seconds,
            const std::vector<std::pair<std::string, double>>& screenshots, double exitAt = 0) {
        std::ofstream(base / (name + ".txt")) << script;
        return InChild([&] {
            engine::RunOptions options;
            options.headless = true;
            options.width = 1920;
            options.height = 1080;
            options.seconds = seconds;
            options.dataDir = data.string();
            options.script = (base / (name + ".txt")).string();
            options.logFile = (base / (name + ".log")).string();
            options.now = "2025-03-01T12:00:00";
            options.seed = 5;
            options.skipIntro = true;
            for (const auto& [shot, at] : screenshots) options.screenshots.push_back({Shot(shot), at});
            engine::App app(options);
            if (!app.Init()) return 3;
            RegisterGameComponents();
            return app.Run([exitAt] {
                PrefabFactory::Create("Prefabs/Loader");
                if (exitAt > 0)
                    engine::Scene::Get().CreateObject("exit driver")->AddComponent<ExitDriver>()->exitAt =
                        exitAt;
            });
        });
    }
    std::string Shot(const std::string& name) const { return (base / (name + ".png")).string(); }
    engine::Image Load(const std::string& name) const {
        std::optional<engine::Image> image = engine::ImageFile::Load(Shot(name));
        EXPECT_TRUE(image) << name;
        return image ? *image : engine::Image{};
    }
    std::vector<std::string> LogLines(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(base / (name + ".log")));
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }
    // The index of the first line at or after `from` containing text, or -1.
    static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
        for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }

    fs::path base, data;
};

TEST_F(FirstSessionTest, TheConsentIsAnsweredTheGameExitsWithAnAutosaveAndTheNextStartLoadsIt) {
    std::ostringstream script;
    script << "# the links, then \"yes\"\n"
           << "@" << kConsentReady << "s tap " << kPrivacyX << " " << kLinkY << "\n"
           << "@" << kConsentReady + 0.2 << "s tap " << kTermsX << " " << kLinkY << "\n"
           << "@" << kConsentReady + 0.4 << "s tap " << kYesX << " " << kYesY << "\n"
           << "# the back key on the plain world map\n"
           << "@6s key escape\n";
    ASSERT_EQ(Run("first", script.str(), 30, {{"consent", 2.78}, {"map", 5.5}}, 8), 0);
    const std::vector<std::string> log = LogLines("first");

    // The consent came up at loading step 26 and held the load at step 27.
    const int step26 = Find(log, "Loading INITIAL step 26");
    const int shown = Find(log, "Legal screen shown");
    ASSERT_GE(step26, 0);
    EXPECT_GT(shown, step26);
    EXPECT_LT(shown, Find(log, "Loading INITIAL step 27"));
    // The links only log their pages in a headless run; "yes" stored the consent.
    const int privacy = Find(log, "Open URL : https://quorbel.example/en/privacy");
    const int terms = Find(log, "Open URL : https://quorbel.example/en/terms");
    const int accepted = Find(log, "Legal consent accepted : personal ads 1");
    EXPECT_GT(privacy, shown);
    EXPECT_GT(terms, privacy);
    EXPECT_GT(accepted, terms);
    EXPECT_GT(Find(log, "Loading INITIAL step 28"), accepted) << "the load waited for the answer";
    EXPECT_GT(Find(log, "World map shown"), accepted);
    const auto prefs = nlohmann::json::parse(ReadAll(data / "preferences.json"));
    EXPECT_EQ(prefs["personal_ads"], 1);

    // The back key on the world map closes nothing and leaves the game running; the game's exit
    // then saves and quits.
    const int exitLine = Find(log, "Exit game");
    ASSERT_GT(exitLine, accepted);
    EXPECT_TRUE(fs::exists(data / "savedGames2.gd")) << ReadAll(base / "first.log");

    // What the player saw: the consent's box with its blue "yes", then the map without it.
    const engine::Image consent = Load("consent"), map = Load("map");
    ASSERT_EQ(consent.width, 1920);
    const Rgb yes = PixelAt(consent, kYesX, kYesY), box = PixelAt(consent, 1300, 540);
    EXPECT_GT(yes.b, yes.r + 120) << "the primary button is blue";
    EXPECT_GT(box.b, box.r + 100) << "the panel's blue box";
    // The loading screen's splash (brightness about 157) dimmed to half behind the box.
    EXPECT_LT(PixelAt(consent, 100, 900).Brightness(), 95);
    const Rgb after = PixelAt(map, 1300, 540);
    EXPECT_FALSE(after.b > after.r + 100) << "the consent is gone";

    // The next start finds the autosave: no consent, the save loads.
    ASSERT_EQ(Run("second", "", 5, {}), 0);
    const std::vector<std::string> second = LogLines("second");
    EXPECT_GE(Find(second, "Save game loaded : savedGames2.gd"), 0) << ReadAll(base / "second.log");
    EXPECT_LT(Find(second, "Legal screen shown"), 0);
    EXPECT_GE(Find(second, "World map shown"), 0);
}

TEST_F(FirstSessionTest, ATapOnAreaOneOpensItsLevelSelectAndStartStartsTheFirstMission) {
    // A returning player's data folder: a new game saved after the tutorial has taught selling
    // and sent the family out (area 1 is open).
    ASSERT_EQ(
        InChild([&] {
            return e2e::WriteReturningSave(data.string(), [](GameManager& gm) {
                gm.tutorialManager->AddTutorialSolved(TutorialData::TutorialEvent::TUTORIAL_START_LEVEL);
            });
        }),
        0);
    // Area 1's touch point at the map's start zoom (1.75 at this size): map (793, 178).
    std::ostringstream script;
    script << "# area 1 on the world map, then START of its first mission\n"
           << "@" << kAreaTapAt << "s tap " << kAreaX << " " << kAreaY << "\n"
           << "@" << kAreaTapAt + 1.2 << "s tap " << kStartX << " " << kStartY << "\n";
    ASSERT_EQ(Run("level", script.str(), kAreaTapAt + 6, {{"levelselect", kAreaTapAt + 1}}), 0);
    const std::vector<std::string> log = LogLines("level");
    const int loaded = Find(log, "Save game loaded");
    const int map = Find(log, "World map shown");
    ASSERT_GE(loaded, 0) << ReadAll(base / "level.log");
    ASSERT_GT(map, loaded);
    EXPECT_LT(Find(log, "Legal screen shown"), 0);
    const int start = Find(log, "Start level 0/0", map);
    ASSERT_GT(start, map) << ReadAll(base / "level.log");
    EXPECT_GT(Find(log, "Loading state LEVEL", start), start);
    EXPECT_GT(Find(log, "Mission shown", start), start);

    // The level select stands at the right edge over the map: the zone's header bar, the list and
    // the first mission's START in blue.
    const engine::Image shot = Load("levelselect");
    ASSERT_EQ(shot.width, 1920);
    const Rgb startButton = PixelAt(shot, kStartX, kStartY);
    EXPECT_GT(startButton.b, startButton.r + 120) << "START is an active blue button";
    EXPECT_GT(PixelAt(shot, 300, 540).Brightness(), 40) << "the map stays in sight beside the screen";
}

}  // namespace
