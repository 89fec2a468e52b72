// The first mission of the real program played end to end, headless, by scripted input alone with
// a fixed seed and a fixed clock, from an empty data folder with the lessons on: the legal consent,
// the cooking lesson and a dish cooked in the kitchen, the selling lesson and a customer who buys
// it, the lesson that sends the family out, area 1 and START of its first stage; in the mission the
// drone carries the family in, the combat lessons and their drills (the daughter's attack on three
// dummies, her special attack on six, the mother's special attack on the big one, the father's
// attack on five) and then the fight itself, walking about with the stick and using the keys and
// the attack button until the drone ends it when the time is up. Then the result screen, its
// continue button, the world map with the stars, the warehouse with the mission's loot, and the
// autosave written when the program goes to the background, with the stage's stars and score.
// The same script runs once more in a window under Xvfb.
//
// The script's times are fixed; a watcher checks that each lesson and drill was done before the
// script went on to the next one, so that a change of pace shows as the step it broke.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "combat/playfield/LootData.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/LevelResultScreen.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/FirstStartScript.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ShotPixels.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

using TQ = TutorialData::TutorialQuest;

// --- the script, in game seconds at 1920 x 1080 (y up) ---

// The world map's lessons, area 1, START of its first stage and the first lesson's taps come from
// the first start's script.
using e2e::TimedScript;
using namespace e2e::firststart;

// The drills; the mother and the father are selected by their number keys.
constexpr DrillTimes kDrills{50, 79, 82, 94, 96};
// The fight: every few seconds a push of the stick in a new direction, the attack key, a hero
// switch by number, the special and the ultimate key, and a press on the attack button, until the
// time is up.
constexpr double kFightFrom = 113, kFightTo = 236, kFightStep = 6;
// The result screen's continue button (its bar at the bottom middle), the world map's screenshot,
// the program going to the background, the end of the run.
constexpr int kContinueX = 960, kContinueY = 72;
// A point of the result screen's panel, over area 1 on the map.
constexpr int kPanelX = 1400, kPanelY = 300;
constexpr double kContinueAt = 262, kMapShot = 267, kPauseAt = 268, kRunFor = 269;

// Loot type numbers are below this.
constexpr int kLootTypes = 400;

// Each quest of the lessons, in order, and the script time by which it must be done because the
// script goes on to the next step then. (The quest to start a mission is dropped, not solved, when
// the mission starts; the landing stands for it.)
struct QuestStep {
    TQ quest;
    double doneBy;
    const char* what;
};
const QuestStep kQuestSteps[] = {
    {TQ::TUTORIAL_QUEST_PRODUCE_FOOD, kSellingTaps[0], "a dish cooked in the kitchen"},
    {TQ::TUTORIAL_QUEST_SELL_FOOD, kStartLessonTaps[0], "the dish sold to a customer"},
    {TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, kDrills.SpecialTalkAt(),
     "three dummies down by the daughter's attack"},
    {TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL, kDrills.momTalkAt, "six dummies down by her special attack"},
    {TQ::TUTORIAL_QUEST_MOM_SPECIAL, kDrills.dadTalkAt, "the big dummy down by the mother's special attack"},
    {TQ::TUTORIAL_QUEST_DAD_NORMAL, kDrills.OutroAt(), "five dummies down by the father's attack"},
};

// The script as the player's fingers and keys give it.
std::string Script() {
    TimedScript s;
    ToTheFirstLesson(s);
    Drills(s, kDrills, "key 2", "key 3");
    Fight(s, kFightFrom, kFightTo, kFightStep);
    s.At(kContinueAt, TimedScript::Tap(kContinueX, kContinueY));
    s.At(kPauseAt, "pause");
    return s.Text("the first start: lessons on the world map, area 1, the drills, the fight, the result");
}

// What the run saw, read after it ended.
struct Record {
    double landedAt = -1, resultAt = -1, resultClosedAt = -1, mapBackAt = -1;
    int resultStars = -1, resultScore = -1, resultMode = 0;
    bool droneEnded = false;
    // When each lesson quest was done, by quest number.
    std::map<int, double> questDoneAt;
    // The mission's loot as the result screen shows it, and the warehouse before and after.
    std::map<int, int> missionLoot, warehouseBefore, warehouseAfter;
    int totalStarsBefore = -1, totalStarsAfter = -1;
    // The star counter of the world map's top bar at its screenshot.
    std::string mapStarsText;

    // Passed from the child process that runs the game back to the test.
    nlohmann::json ToJson() const {
        auto pairs = [](const auto& m) {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& [k, v] : m) a.push_back({k, v});
            return a;
        };
        return {{"times", {landedAt, resultAt, resultClosedAt, mapBackAt}},
                {"result", {resultStars, resultScore, resultMode}},
                {"droneEnded", droneEnded},
                {"stars", {totalStarsBefore, totalStarsAfter}},
                {"mapStars", mapStarsText},
                {"quests", pairs(questDoneAt)},
                {"loot", pairs(missionLoot)},
                {"before", pairs(warehouseBefore)},
                {"after", pairs(warehouseAfter)}};
    }
    static Record FromJson(const nlohmann::json& j) {
        Record r;
        auto map = [](const nlohmann::json& a) {
            std::map<int, int> m;
            for (const nlohmann::json& p : a) m[p[0].get<int>()] = p[1].get<int>();
            return m;
        };
        r.landedAt = j["times"][0];
        r.resultAt = j["times"][1];
        r.resultClosedAt = j["times"][2];
        r.mapBackAt = j["times"][3];
        r.resultStars = j["result"][0];
        r.resultScore = j["result"][1];
        r.resultMode = j["result"][2];
        r.droneEnded = j["droneEnded"];
        r.totalStarsBefore = j["stars"][0];
        r.totalStarsAfter = j["stars"][1];
        r.mapStarsText = j["mapStars"];
        for (const nlohmann::json& p : j["quests"]) r.questDoneAt[p[0].get<int>()] = p[1].get<double>();
        r.missionLoot = map(j["loot"]);
        r.warehouseBefore = map(j["before"]);
        r.warehouseAfter = map(j["after"]);
        return r;
    }
};

std::map<int, int> WarehouseCounts(const GameManager& gm) {
    std::map<int, int> counts;
    if (gm.warehouseManager)
        for (int t = 0; t < kLootTypes; ++t)
            counts[t] = gm.warehouseManager->GetWarehouseLootCount(static_cast<LootData::LootType>(t));
    return counts;
}

class MissionDriver : public engine::Behaviour {
public:
    Record* record = nullptr;
    // Where the result screen's screenshot goes: taken 2 s after the screen is first fully shown,
    // once the view behind it has come out of the loading's fade and its boxes have popped in.
    std::string resultShot;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
        if (!gm || !pd) return;
        if (gm->tutorialManager)
            for (TQ q : gm->tutorialManager->tutorialQuestsSolved)
                record->questDoneAt.emplace(static_cast<int>(q), now);
        if (record->totalStarsBefore < 0 && gm->IsInWorldMap() && !gm->isLoading)
            record->totalStarsBefore = pd->totalStarsCollected;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        if (gm->showPlayfield && sq) {
            if (record->landedAt < 0 && !sq->droneTransportEnterMode) {
                record->landedAt = now;
                record->warehouseBefore = WarehouseCounts(*gm);
            }
            if (sq->droneBlast) record->droneEnded = true;
        }
        const engine::SceneObject* o = gm->levelResultScreen.Get();
        const auto* screen = o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
        if (screen && record->resultAt < 0 && screen->statusValue >= 1) {
            record->resultAt = now;
            record->resultStars = screen->starsCollected;
            record->resultScore = pd->currentLevelScore;
            record->resultMode = static_cast<int>(screen->resultMode);
            for (const LootStorage& ls : pd->levelStorage)
                record->missionLoot[static_cast<int>(ls.lootType)] += ls.amount;
        }
        if (record->resultAt > 0 && !shotTaken && now >= record->resultAt + 2) {
            shotTaken = true;
            if (engine::App* app = engine::App::Current()) app->RequestScreenshot(resultShot);
        }
        if (record->resultAt > 0 && record->resultClosedAt < 0 && !gm->showLevelResultScreen)
            record->resultClosedAt = now;
        if (record->resultClosedAt > 0 && record->mapBackAt < 0 && gm->IsInWorldMap()) {
            record->mapBackAt = now;
            record->totalStarsAfter = pd->totalStarsCollected;
            record->warehouseAfter = WarehouseCounts(*gm);
        }
        if (now >= kMapShot - 0.05 && record->mapStarsText.empty())
            if (HUDManager* hud = gm->hudManager.Get()) record->mapStarsText = e2e::TextOf(hud->starsText);
    }

private:
    bool shotTaken = false;
};

// The world map's screenshot shows area 1's green zone where the result panel stood.
void ExpectMapInSight(const engine::Image& map) {
    ASSERT_EQ(map.width, 1920);
    const shots::Rgb zone = shots::PixelAt(map, kPanelX, kPanelY);
    EXPECT_TRUE(zone.g > zone.r + 10 && zone.g > zone.b + 20) << "area 1 on the map";
}

// The stage record (level == stage) of area `area` in a decoded save line, or null.
const nlohmann::json* FindStage(const nlohmann::json& j, int area, int stage) {
    if (j.is_object() && j.contains("stages") && j.contains("area") && j["area"] == area) {
        for (const nlohmann::json& st : j["stages"])
            if (st.is_object() && st.value("level", -1) == stage) return &st;
    }
    if (j.is_structured())
        for (const nlohmann::json& child : j)
            if (const nlohmann::json* found = FindStage(child, area, stage)) return found;
    return nullptr;
}

class FirstMissionTest : public e2e::InProcessRunTest {
protected:
    FirstMissionTest() : InProcessRunTest("quorbel-first-mission-") {}
    engine::RunOptions Fixed(const std::string& script, double seconds,
                             const std::vector<std::pair<std::string, double>>& shots) const {
        engine::RunOptions options = Options(script, seconds, shots);
        options.seed = 2;
        options.now = "2025-03-01T11:30:00";
        return options;
    }
    // The autosave written last.
    fs::path NewestAutosave() const {
        fs::path newest;
        fs::file_time_type at{};
        for (const char* name : {"savedGames0.gd", "savedGames2.gd", "savedGames4.gd"}) {
            const fs::path p = dir / "data" / name;
            if (fs::exists(p) && (newest.empty() || fs::last_write_time(p) > at)) {
                newest = p;
                at = fs::last_write_time(p);
            }
        }
        return newest;
    }
    // The first stage's record in the newest autosave: its stars and best score.
    std::pair<int, int> SavedFirstStage() const {
        const fs::path save = NewestAutosave();
        EXPECT_FALSE(save.empty()) << "an autosave";
        if (save.empty()) return {-1, -1};
        for (const std::string& line : e2e::Decode(save.string())) {
            const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            if (const nlohmann::json* stage = FindStage(parsed, 0, 0))
                return {(*stage)["starsCollected"].get<int>(), (*stage)["bestScore"].get<int>()};
        }
        ADD_FAILURE() << "no record of the first stage in " << save;
        return {-1, -1};
    }
};

TEST_F(FirstMissionTest, AFirstStartFromAnEmptyFolderAcceptsTheConsentAndFindsAreaOneLocked) {
    const std::string script = "# the legal consent's \"yes\", then area 1\n@2.8s tap 1230 322\n@4s tap " +
                               std::to_string(kAreaX) + " " + std::to_string(kAreaY) + "\n";
    engine::RunOptions options = Fixed(script, 6, {});
    options.skipTutorials = true;
    ASSERT_EQ(e2e::InChild([&] { return Run(options, {}); }), 0);
    std::ifstream in(dir / "run.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("Legal consent accepted"), std::string::npos) << log;
    EXPECT_NE(log.find("World map shown"), std::string::npos);
    EXPECT_EQ(log.find("Start level"), std::string::npos) << "area 1 is closed before the first sales";
}

TEST_F(FirstMissionTest, AFirstStartLearnsToCookSellAndFightAndPlaysTheFirstStageToTheDronesEnd) {
    // The game runs in a child process of its own, so that nothing it leaves in this process's
    // singletons reaches the tests after it.
    const engine::RunOptions options = Fixed(Script(), kRunFor, {{"map", kMapShot}});
    const std::string resultShot = Shot("result");
    const fs::path recordFile = dir / "record.json";
    ASSERT_EQ(e2e::InChild([&] {
                  Record seen;
                  const int code = Run(options, [&seen, &resultShot] {
                      auto* driver =
                          engine::Scene::Get().CreateObject("MissionDriver")->AddComponent<MissionDriver>();
                      driver->record = &seen;
                      driver->resultShot = resultShot;
                  });
                  std::ofstream(recordFile) << seen.ToJson().dump();
                  return code;
              }),
              0);
    std::ifstream recordIn(recordFile);
    const Record record = Record::FromJson(nlohmann::json::parse(recordIn));

    // Every lesson's quest was done in its turn, before the script went on past it.
    double previous = 0;
    for (const QuestStep& step : kQuestSteps) {
        const auto done = record.questDoneAt.find(static_cast<int>(step.quest));
        ASSERT_NE(done, record.questDoneAt.end()) << "never done: " << step.what;
        EXPECT_LT(done->second, step.doneBy) << step.what << " came too late for the script";
        EXPECT_GT(done->second, previous) << step.what << " came out of turn";
        previous = done->second;
    }

    // The mission ran its course: the family landed before the first lesson's taps, the drone
    // ended it, and the result screen stood fully shown at its screenshot and went with the
    // continue.
    ASSERT_GT(record.landedAt, 0) << "the drone set the family down";
    EXPECT_GT(record.landedAt, record.questDoneAt.at(static_cast<int>(TQ::TUTORIAL_QUEST_SELL_FOOD)));
    EXPECT_LT(record.landedAt, kIntroTaps[0]);
    EXPECT_TRUE(record.droneEnded);
    ASSERT_GT(record.resultAt, kFightTo) << "the result screen came after the fight";
    EXPECT_LT(record.resultAt, kContinueAt - 2);
    EXPECT_EQ(record.resultMode, static_cast<int>(LevelResultScreen::ResultMode::LEVEL));
    ASSERT_GT(record.resultClosedAt, kContinueAt) << "the continue closed it";
    ASSERT_GT(record.mapBackAt, 0);
    EXPECT_LT(record.mapBackAt, kMapShot);

    // The stars the screen showed are the player's now and stand in the map's top bar, and the
    // loot went into the warehouse.
    EXPECT_GE(record.resultStars, 1) << "the seeded fight wins stars";
    EXPECT_EQ(record.totalStarsBefore, 0);
    EXPECT_EQ(record.totalStarsAfter, record.resultStars);
    EXPECT_EQ(record.mapStarsText, std::to_string(record.resultStars));
    EXPECT_FALSE(record.missionLoot.empty()) << "the fight left loot";
    for (const auto& [type, amount] : record.missionLoot) {
        if (type == static_cast<int>(LootData::LootType::CRYSTAL) ||
            type == static_cast<int>(LootData::LootType::ALIEN_TECH))
            continue;
        EXPECT_EQ(record.warehouseAfter.at(type), record.warehouseBefore.at(type) + amount)
            << "loot type " << type;
    }

    // The screenshots: the result screen's panel with its blue continue button under the tap, then
    // the world map again, under the next lesson's dimming.
    const engine::Image result = Load("result"), map = Load("map");
    ASSERT_EQ(result.width, 1920);
    const shots::Rgb button = shots::PixelAt(result, kContinueX, kContinueY);
    EXPECT_GT(button.b, button.r + 80) << "the continue button under the tap";
    const shots::Rgb panel = shots::PixelAt(result, kPanelX, kPanelY);
    EXPECT_TRUE(panel.r > 150 && panel.b < 100) << "the result panel";
    ExpectMapInSight(map);

    // The autosave written at the pause holds the stage's stars and score.
    EXPECT_EQ(SavedFirstStage(), std::make_pair(record.resultStars, record.resultScore));
}

// The same first start in a window under Xvfb: the program's own SDL window and mouse events,
// with the same script, seed and clock.
TEST_F(FirstMissionTest, TheSameFirstStartPlaysInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir / "input.txt") << Script();
    // Frames are not held to the display's rate: the fixed frame time keeps the game's pace.
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER SDL_AUDIODRIVER=dummy SDL_RENDER_VSYNC=0 "
        "ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -n 380 -s '-screen 0 1920x1080x24' \"" QUORBEL_BINARY_DIR
        "/quorbel\" --skip-intro --size 1920x1080 --fixed-dt 0.016666666666666666 --seed 2 "
        "--now 2025-03-01T11:30:00 --seconds " +
        std::to_string(kRunFor) + " --data-dir \"" + (dir / "data").string() + "\" --log \"" +
        (dir / "run.log").string() + "\" --script \"" + (dir / "input.txt").string() + "\" --screenshot \"" +
        Shot("map") + "@" + std::to_string(kMapShot) + "\"";
    ASSERT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0);

    std::ifstream in(dir / "run.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    const size_t mission = log.find("Mission shown");
    ASSERT_NE(mission, std::string::npos) << log;
    EXPECT_NE(log.find("Analytics event tutorial_complete", mission), std::string::npos)
        << "the combat lessons were done";
    const size_t result = log.find("Analytics event mission_first_result_1_1_", mission);
    ASSERT_NE(result, std::string::npos) << "the mission ended with its result";
    EXPECT_NE(log.find("World map shown", mission), std::string::npos);

    const auto [stars, score] = SavedFirstStage();
    EXPECT_GE(stars, 1);
    EXPECT_GT(score, 0);
    ExpectMapInSight(Load("map"));
}

}  // namespace
