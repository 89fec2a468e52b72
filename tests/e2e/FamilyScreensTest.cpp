// The family screens in the real program: the game starts headless, the consent is answered
// through its "yes" button, and once the world map is up a driver of the test gives the family some
// progress (points to spend, unlocked workshop items, materials) and opens the family screen
// through the menu factory, as the farmhouse will. From there everything goes through the
// program's own input: the daughter's hero-sheet button opens her sheet, "+" spends points and
// the confirm button books them; an equipment slot opens the crafting dialog.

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
        "@4s tap 1391 736\n";
    engine::RunOptions options = Options(script, 6, {{"family", 3.8}, {"sheet", 5.2}});
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("FamilyDriver")->AddComponent<FamilyDriver>()->record =
                    &record;
            }),
        0);
    ASSERT_GT(record.openedAt, 3.0);
    ADD_FAILURE() << "TEMP " << record.heroSheetSeen << " " << record.openedAt;
}

}  // namespace
