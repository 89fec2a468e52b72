// The first mission of the real program played end to end, headless, by scripted input alone with
// a fixed seed and a fixed clock: area 1 from the world map, START of its first stage, the family
// carried in by the drone, walked about with the stick, fighting with the keys and the attack
// button until the drone ends the mission (the seeded fight wins the third star, which calls it;
// at the latest it comes when the time is up); the result screen, its continue
// button, the world map with the stars, the warehouse with the mission's loot, and the autosave
// written when the program goes to the background, with the stage's stars and score.
//
// Area 1 opens once the first dishes are sold. A new game has no lesson that starts the cooking
// and no customers before it, so the run starts from the data folder of a player who has sold
// them; a first start from an empty folder only reaches the locked area (checked first).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "combat/playfield/LootData.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/LevelResultScreen.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ShotPixels.h"

namespace fs = std::filesystem;

namespace {

// Area 1 on the world map at 1920 x 1080, the first stage's START in its level select.
constexpr int kAreaX = 1388, kAreaY = 311, kStartX = 1712, kStartY = 815;
// The continue button of the result screen (its bar is a quarter of the screen wide, over the
// middle's left half, 112 high at the bottom of the frame).
constexpr int kContinueX = 790, kContinueY = 70;
// Game seconds: the taps on the map, the fight, the result screen's continue (the screen waits for
// it from the mission's end, time-up at the latest), the world map's screenshot, the pause, the end
// of the run.
constexpr double kAreaAt = 3, kStartAt = 4.2;
constexpr double kFightFrom = 16, kFightTo = 186, kFightStep = 6;
constexpr double kContinueAt = 212, kMapShot = 217, kPauseAt = 218, kRunFor = 219;
// Loot type numbers are below this.
constexpr int kLootTypes = 400;

// What the run saw, read after it ended.
struct Record {
    double landedAt = -1, resultAt = -1, resultClosedAt = -1, mapBackAt = -1;
    int resultStars = -1, resultScore = -1, resultMode = 0;
    bool droneEnded = false;
    // The mission's loot as the result screen shows it, and the warehouse before and after.
    std::map<int, int> missionLoot, warehouseBefore, warehouseAfter;
    int totalStarsBefore = -1, totalStarsAfter = -1;

    // Passed from the child process that runs the game back to the test.
    nlohmann::json ToJson() const {
        auto pairs = [](const std::map<int, int>& m) {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& [k, v] : m) a.push_back({k, v});
            return a;
        };
        return {{"times", {landedAt, resultAt, resultClosedAt, mapBackAt}},
                {"result", {resultStars, resultScore, resultMode}},
                {"droneEnded", droneEnded},
                {"stars", {totalStarsBefore, totalStarsAfter}},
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
        r.missionLoot = map(j["loot"]);
        r.warehouseBefore = map(j["before"]);
        r.warehouseAfter = map(j["after"]);
        return r;
    }
};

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
        if (record->totalStarsBefore < 0 && gm->IsInWorldMap() && !gm->isLoading)
            record->totalStarsBefore = pd->totalStarsCollected;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        if (gm->showPlayfield && sq) {
            if (record->landedAt < 0 && !sq->droneTransportEnterMode) record->landedAt = now;
            if (sq->droneBlast) record->droneEnded = true;
            if (record->landedAt > 0 && record->warehouseBefore.empty() && gm->warehouseManager)
                for (int t = 0; t < kLootTypes; ++t)
                    record->warehouseBefore[t] =
                        gm->warehouseManager->GetWarehouseLootCount(static_cast<LootData::LootType>(t));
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
            if (gm->warehouseManager)
                for (int t = 0; t < kLootTypes; ++t)
                    record->warehouseAfter[t] =
                        gm->warehouseManager->GetWarehouseLootCount(static_cast<LootData::LootType>(t));
        }
    }

private:
    bool shotTaken = false;
};

// The mission's input: the taps on the map, then every few seconds a push of the stick in a new
// direction, the attack key, a hero switch by number, the special and the ultimate key, and a
// press on the attack button.
std::string Script() {
    std::ostringstream s;
    s << "# area 1 on the world map, then START of its first stage\n"
      << "@" << kAreaAt << "s tap " << kAreaX << " " << kAreaY << "\n"
      << "@" << kStartAt << "s tap " << kStartX << " " << kStartY << "\n"
      << "# walk, attack and use the keys until the time is up\n";
    const int dirs[4][2] = {{400, 0}, {0, 250}, {-400, 0}, {0, -250}};
    int i = 0;
    for (double t = kFightFrom; t < kFightTo; t += kFightStep, ++i) {
        const int* d = dirs[i % 4];
        s << "@" << t << "s drag 280 250 " << 280 + d[0] << " " << 250 + d[1] << " 2s\n"
          << "@" << t + 2.5 << "s key space\n"
          << "@" << t + 3 << "s key " << (i % 3) + 1 << "\n"
          << "@" << t + 3.5 << "s key q\n"
          << "@" << t + 4 << "s key w\n"
          << "@" << t + 4.5 << "s key e\n"
          << "@" << t + 5 << "s hold 1650 140 0.1s\n";
    }
    s << "# the result screen's continue, then the program goes to the background\n"
      << "@" << kContinueAt << "s tap " << kContinueX << " " << kContinueY << "\n"
      << "@" << kPauseAt << "s pause\n";
    return s.str();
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
        options.skipTutorials = true;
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
};

TEST_F(FirstMissionTest, AFirstStartFromAnEmptyFolderAcceptsTheConsentAndFindsAreaOneLocked) {
    const std::string script = "# the legal consent's \"yes\", then area 1\n@2.8s tap 1230 322\n@4s tap " +
                               std::to_string(kAreaX) + " " + std::to_string(kAreaY) + "\n";
    const engine::RunOptions options = Fixed(script, 6, {});
    ASSERT_EQ(e2e::InChild([&] { return Run(options, {}); }), 0);
    std::ifstream in(dir / "run.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("Legal consent accepted"), std::string::npos) << log;
    EXPECT_NE(log.find("World map shown"), std::string::npos);
    EXPECT_EQ(log.find("Start level"), std::string::npos) << "area 1 is closed before the first sales";
}

TEST_F(FirstMissionTest, TheFirstStageIsPlayedToTheDronesEndAndItsStarsScoreAndLootAreKept) {
    ASSERT_EQ(e2e::InChild([&] { return e2e::WriteReturningSave((dir / "data").string(), [](GameManager&) {}); }), 0);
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

    // The mission ran its course: the family landed before the fight, the drone ended it, and the
    // result screen stood fully shown at its screenshot and went with the continue.
    ASSERT_GT(record.landedAt, 0) << "the drone set the family down";
    EXPECT_LT(record.landedAt, kFightFrom);
    EXPECT_TRUE(record.droneEnded);
    ASSERT_GT(record.resultAt, 0) << "the result screen came";
    EXPECT_LT(record.resultAt, kContinueAt - 2);
    EXPECT_EQ(record.resultMode, static_cast<int>(LevelResultScreen::ResultMode::LEVEL));
    ASSERT_GT(record.resultClosedAt, kContinueAt) << "the continue closed it";
    ASSERT_GT(record.mapBackAt, 0);
    EXPECT_LT(record.mapBackAt, kMapShot);

    // The stars the screen showed are the player's now, and the loot went into the warehouse.
    EXPECT_GE(record.resultStars, 1) << "the seeded fight wins stars";
    EXPECT_EQ(record.totalStarsAfter, record.totalStarsBefore + record.resultStars);
    EXPECT_FALSE(record.missionLoot.empty()) << "the fight left loot";
    for (const auto& [type, amount] : record.missionLoot) {
        if (type == static_cast<int>(LootData::LootType::CRYSTAL) ||
            type == static_cast<int>(LootData::LootType::ALIEN_TECH))
            continue;
        EXPECT_EQ(record.warehouseAfter.at(type), record.warehouseBefore.at(type) + amount)
            << "loot type " << type;
    }

    // The screenshots: the result screen with its blue continue button over the darkened view,
    // then the world map uncovered again.
    const engine::Image result = Load("result"), map = Load("map");
    ASSERT_EQ(result.width, 1920);
    ASSERT_EQ(map.width, 1920);
    const shots::Rgb button = shots::PixelAt(result, kContinueX, kContinueY);
    EXPECT_GT(button.b, button.r + 80) << "the continue button under the tap";
    EXPECT_LT(shots::PixelAt(result, 100, 540).Brightness(), shots::PixelAt(map, 100, 540).Brightness())
        << "the view behind the screen is darkened";
    EXPECT_GT(shots::PixelAt(map, 300, 540).Brightness(), 40) << "the map in sight";

    // The autosave written at the pause holds the stage's stars and score.
    const fs::path save = NewestAutosave();
    ASSERT_FALSE(save.empty());
    const std::vector<std::string> lines = e2e::Decode(save.string());
    ASSERT_FALSE(lines.empty()) << save;
    const nlohmann::json* stage = nullptr;
    std::vector<nlohmann::json> parsed;
    for (const std::string& line : lines) parsed.push_back(nlohmann::json::parse(line, nullptr, false));
    for (const nlohmann::json& j : parsed)
        if (!stage) stage = FindStage(j, 0, 0);
    ASSERT_NE(stage, nullptr) << "the first stage's record";
    EXPECT_EQ((*stage)["starsCollected"], record.resultStars);
    EXPECT_EQ((*stage)["bestScore"], record.resultScore);
}

}  // namespace
