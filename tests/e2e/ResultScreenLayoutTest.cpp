// The result screen in the real program, one case after the other on the world map of a
// returning player: a mission's end with one, two and three rows of loot boxes, stars won, none
// won, time up with a star from before and the commander's box, and the drone's harvest. Each screen is shot
// fully popped in and closed with its continue button; the shine behind the stars leaves the top bar as the
// dimming made it, and every screen closes and pays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/LevelResultScreen.h"
#include "state/LevelProgressManager.h"
#include "state/LootStorage.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"

namespace {

using LT = LootData::LootType;

// What each case leaves on the player's record, as a mission's end or the drone's return would.
struct Case {
    const char* name;
    bool drone;
    int stage, stacks, score;
    bool crystals, tech, commander;
    int boxes;
};

// Stage 2 is played three times: one star, then time up with none (the star from before has its
// check mark), then all three (a check mark and two new stars' crystals).
const Case kCases[] = {
    {"four", false, 1, 3, 300, true, false, false, 4},
    {"five", false, 2, 4, 150, true, false, false, 5},
    {"eight", false, 3, 5, 0, true, true, true, 8},
    {"fifteen", false, 2, 15, 50, false, false, false, 15},
    {"twentytwo", false, 2, 19, 300, true, true, false, 22},
    {"drone", true, 0, 3, 0, true, true, false, 5},
};
constexpr int kCaseCount = static_cast<int>(sizeof(kCases) / sizeof(kCases[0]));

// Game seconds: the first case, the time between cases, and within a case the screenshot (the
// boxes and stars have popped in) and the continue.
constexpr double kFirstAt = 5, kEvery = 8, kShotAfter = 3.5, kContinueAfter = 4.5;
// The continue button: its bar is a quarter of the screen wide, left of the middle, 112 high.
constexpr int kContinueX = 790, kContinueY = 70;

double CaseAt(int i) { return kFirstAt + kEvery * i; }

// Puts case i on the record at its time, and notes what came of each.
class CaseDriver : public engine::Behaviour {
public:
    int* opened = nullptr;    // per case: boxes the screen showed, -1 while it did not come
    int* closed = nullptr;    // per case: 1 once the screen went away again
    double* mapAt = nullptr;  // when the world map was first up

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!pd) return;
        if (*mapAt < 0 && gm->IsInWorldMap() && !gm->isLoading) *mapAt = now;
        if (next_ < kCaseCount && now >= CaseAt(next_) && gm->IsInWorldMap() && !gm->showLevelResultScreen) {
            Put(*gm, *pd, kCases[next_]);
            current_ = next_++;
        }
        if (current_ < 0) return;
        const engine::SceneObject* o = gm->levelResultScreen.Get();
        const auto* screen = o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
        if (screen) opened[current_] = screen->lootBoxCount;
        if (!gm->showLevelResultScreen && opened[current_] >= 0) closed[current_] = 1;
    }

private:
    static void Put(GameManager& gm, PlayerData& pd, const Case& c) {
        const int stage = c.stage;
        const LT kinds[] = {LT::FLESH_1, LT::FLESH_2, LT::FISH_1, LT::FISH_2,  LT::VEGGY_1, LT::VEGGY_2,
                            LT::SPORE_1, LT::SPORE_2, LT::EGG_1,  LT::EGG_2,   LT::FLESH_3, LT::FISH_3,
                            LT::VEGGY_3, LT::SPORE_3, LT::EGG_3,  LT::FLESH_4, LT::FISH_4,  LT::VEGGY_4};
        std::vector<LootStorage> loot;
        for (int i = 0; i < c.stacks; ++i) loot.emplace_back(kinds[i % 18], 3 + 11 * i);
        if (c.drone) {
            pd.offlineHarvestStorage = loot;
            pd.offlineHarvestCrystalLoot = c.crystals ? 20 : 0;
            pd.offlineHarvestTechLoot = c.tech ? 2 : 0;
            pd.offlineHarvestAvailable = true;
            return;
        }
        if (LevelDataManager::LevelData* ld = gm.levelDataManager->GetLevelData(0, stage)) {
            ld->commanderLootType = LevelDataManager::LevelData::CommanderLootType::DIAMONDS;
            ld->commanderLootID = 2;
        }
        pd.currentLevelArea = 0;
        pd.currentLevelStage = stage;
        pd.currentLevelStarScore = {100, 200, 300};
        pd.currentLevelScore = c.score;
        pd.levelStorage = loot;
        pd.currentLevelCrystalsCollected = c.crystals ? 9 : 0;
        pd.currentLevelTechCollected = c.tech ? 2 : 0;
        pd.currentLevelCraftingNormalCollected = c.tech ? 1 : 0;
        pd.currentLevelCommanderDefeated = c.commander;
        pd.currentLevelRewardAvailable = true;
    }
    int next_ = 0, current_ = -1;
};

class ResultScreenLayoutTest : public e2e::InProcessRunTest {
protected:
    ResultScreenLayoutTest() : InProcessRunTest("quorbel-result-layout-") {}
};

TEST_F(ResultScreenLayoutTest, EachRowLayoutShowsItsBoxesBelowAnUntouchedTopBarAndCloses) {
    ASSERT_EQ(
        e2e::InChild([&] { return e2e::WriteReturningSave((dir / "data").string(), [](GameManager&) {}); }),
        0);
    std::ostringstream script;
    std::vector<std::pair<std::string, double>> shots{{"map", kFirstAt - 0.5}};
    for (int i = 0; i < kCaseCount; ++i) {
        script << "@" << CaseAt(i) + kContinueAfter << "s tap " << kContinueX << " " << kContinueY << "\n";
        shots.push_back({kCases[i].name, CaseAt(i) + kShotAfter});
    }
    engine::RunOptions options = Options(script.str(), CaseAt(kCaseCount), shots);
    options.seed = 2;
    options.now = "2025-03-01T11:30:00";
    options.skipTutorials = true;

    const std::filesystem::path recordFile = dir / "record.txt";
    ASSERT_EQ(e2e::InChild([&] {
                  std::vector<int> opened(kCaseCount, -1), closed(kCaseCount, 0);
                  double mapAt = -1;
                  const int code = Run(options, [&] {
                      auto* driver =
                          engine::Scene::Get().CreateObject("CaseDriver")->AddComponent<CaseDriver>();
                      driver->opened = opened.data();
                      driver->closed = closed.data();
                      driver->mapAt = &mapAt;
                  });
                  std::ofstream out(recordFile);
                  out << mapAt << "\n";
                  for (int i = 0; i < kCaseCount; ++i) out << opened[i] << " " << closed[i] << "\n";
                  return code;
              }),
              0);
    std::ifstream in(recordFile);
    double mapAt = -1;
    in >> mapAt;
    // The cases keep to their times (the continue taps are set for them) only after the map is up.
    ASSERT_GT(mapAt, 0);
    EXPECT_LT(mapAt, kFirstAt - 1) << "the map came late for the first case";
    for (const Case& c : kCases) {
        int opened = -1, closed = 0;
        in >> opened >> closed;
        EXPECT_EQ(opened, c.boxes) << c.name;
        EXPECT_EQ(closed, 1) << c.name << ": the continue closed it";
    }

    // The top bar over the stars (left of the crystal counter, which stays in front of the screen)
    // is the map's bar under the dimming: no shine, no star reaches into it.
    const engine::Image map = Load("map");
    ASSERT_EQ(map.width, 1920);
    const int barBottom = 1080 - 86;
    for (const Case& c : kCases) {
        const engine::Image shot = Load(c.name);
        ASSERT_EQ(shot.width, 1920) << c.name;
        int brighter = 0;
        for (int y = barBottom + 2; y < 1080; y += 3)
            for (int x = 620; x < 980; x += 3)
                if (shots::PixelAt(shot, x, y).Brightness() > shots::PixelAt(map, x, y).Brightness() / 2 + 12)
                    ++brighter;
        EXPECT_EQ(brighter, 0) << c.name << ": something bright lies over the top bar";
        // The screen is up: the map around the frame is dimmed.
        EXPECT_LT(shots::PixelAt(shot, 60, 500).Brightness(),
                  shots::PixelAt(map, 60, 500).Brightness() * 3 / 4 + 2)
            << c.name;
    }
}

}  // namespace
