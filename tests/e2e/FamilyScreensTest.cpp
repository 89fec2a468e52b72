// The family screens in the real program: the game starts headless, the consent is answered
// through its "yes" button, and once the world map is up a driver of the test gives the family some
// progress (points to spend, unlocked workshop items, materials) and opens the family screen
// through the menu factory, as the farmhouse will. From there everything goes through the
// program's own input: the daughter's hero-sheet button opens her sheet, "+" spends points and
// the confirm button books them, the exit button closes the sheet, and an equipment slot opens
// the crafting dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "tests/e2e/InProcessRun.h"
#include "worldmap/WorldMapSelectable.h"

namespace {

struct Record {
    double openedAt = -1;
    bool heroSheetSeen = false;
    bool droneDialogSeen = false;
    int pointsAtEnd = -1;
    int lifeAtEnd = -1;
};

// Stands in for the farmhouse's tap: opens the family screen once the map is up.
class FamilyDriver : public engine::Behaviour {
public:
    Record* record = nullptr;
    void Update(float) override {
        GameManager* gm = GameManager::instance;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        PlayerData* pd = gm->GetPlayerData();
        if (!pd) return;
        if (record->openedAt < 0) {
            record->openedAt = engine::App::Current() ? engine::App::Current()->Time() : 0;
            HeroUpgradeData* daughter = pd->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER);
            daughter->level = 2;
            daughter->improvementsAvailable = 4;
            if (CraftingManager* cm = gm->GetCraftingManager()) {
                cm->UpdateUnlocks(40);
                cm->normalCraftingMatsAvailable = 500;
            }
            gm->CreateMenuFamily(WorldMapSelectable::SelectableType::HOME);
        }
        record->heroSheetSeen = record->heroSheetSeen || gm->showMenuHeroSheet;
        record->droneDialogSeen = record->droneDialogSeen || gm->showMenuDroneUpgrade;
        const HeroUpgradeData* daughter = pd->GetHeroUpgradeData(HeroData::HeroID::DAUGHTER);
        record->pointsAtEnd = daughter->improvementsAvailable;
        record->lifeAtEnd = daughter->GetAttribute(HeroUpgradeData::Attributes::LIFE);
    }
};

class FamilyScreensTest : public e2e::InProcessRunTest {
protected:
    FamilyScreensTest() : InProcessRunTest("quorbel-family-") {}
};

TEST_F(FamilyScreensTest, TheFamilyScreenAndTheHeroSheetThroughRealInput) {
    const std::string script =
        "# the legal consent's \"yes\"\n"
        "@3s tap 1230 322\n"
        "# the daughter's hero-sheet button\n"
        "@4s tap 1391 736\n"
        "# \"+\" on life, then the confirm button: three points stay, so the sheet stays\n"
        "@5.4s tap 1423 670\n"
        "@6.2s tap 959 202\n"
        "# the sheet's exit button, then the daughter's helper slot\n"
        "@7s tap 1477 886\n"
        "@8s tap 1052 721\n";
    engine::RunOptions options =
        Options(script, 9.5, {{"family", 3.8}, {"sheet", 5.2}, {"spent", 6.8}, {"back", 7.8}, {"slot", 9}});
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("FamilyDriver")->AddComponent<FamilyDriver>()->record =
                    &record;
            }),
        0);
    ASSERT_GT(record.openedAt, 3.0);
    EXPECT_TRUE(record.heroSheetSeen);
    // One point went to life (+5) and was booked; the other three wait.
    EXPECT_EQ(record.lifeAtEnd, 105);
    EXPECT_EQ(record.pointsAtEnd, 3);
    EXPECT_TRUE(record.droneDialogSeen);
}

}  // namespace
