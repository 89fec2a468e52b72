// Production, recipes and warehouse inside the running game: what a new game starts with, and
// what the managers report to the player record, the tutorials and the event bus.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SoundManager.h"
#include "state/FoodProductionManager.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

namespace {

using EventType = GameEventManager::EventType;
using LT = LootData::LootType;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. Each test
// calls StartToWorldMap first and stops if it returns no game manager, because the rest works
// through that pointer.
class EconomyInGameTest : public gametest::GameTest {};

TEST_F(EconomyInGameTest, ANewGameStartsWithItsRecipesAndStock) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->recipeManager && gm->foodProductionManager && gm->warehouseManager);
    EXPECT_EQ(gm->recipeManager->recipeList.size(), 49u);
    EXPECT_EQ(gm->recipeManager->recipeUnlockCount, 3);
    EXPECT_EQ(gm->warehouseManager->GetWarehouseLootCount(LT::FLESH_1), 100);
    // The starting stock takes one storage entry, the 100 units of flesh checked above.
    EXPECT_EQ(gm->warehouseManager->warehouseStorage.size(), 1u);
    EXPECT_EQ(gm->foodProductionManager->GetFoodCount(0), 0);
    EXPECT_TRUE(gm->foodProductionManager->Validate());
    EXPECT_TRUE(gm->warehouseManager->Validate());
    EXPECT_TRUE(gm->recipeManager->Validate());
}

TEST_F(EconomyInGameTest, ADishCooksInTheMainLoopAndItsSalePaysThePlayer) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    gametest::EventRecorder events;
    // Registered before the dish is added, so that its event is counted. The recorder is a local
    // object known to the event manager by address, which is why it is unregistered at the end.
    GameEventManager::instance->Register(&events);
    RecipeData& meatballs = *gm->recipeManager->GetRecipeByID(1);  // 10 s, 150 cash
    ASSERT_TRUE(gm->warehouseManager->CheckWarehouseForRecipe(meatballs));
    // Starting a dish and paying for it are separate calls that the caller has to pair. The stock
    // is checked first, and 100 - 30 = 70 units of flesh are left afterwards.
    gm->foodProductionManager->AddFoodProduction(meatballs, 0);
    gm->warehouseManager->RemoveFromWarehouse(meatballs);
    EXPECT_EQ(gm->warehouseManager->GetWarehouseLootCount(LT::FLESH_1), 70);

    FoodProductionManager& fpm = *gm->foodProductionManager;
    // The limit is 720 steps, or 12 seconds at 60 steps a second. That leaves 2 seconds to spare
    // for the 10-second dish.
    StepUntil([&] { return fpm.IsFoodReadyForSale(0); }, 60 * 12);
    EXPECT_EQ(events.Count(EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_ADDED), 1);

    // The sale plays one of the cash sounds, which repeat their variant within a second.
    SoundManager& sm = *gm->soundManager;
    // Any value other than 0 would do: a played cash sound sets this timer back to 0, and the
    // change must be visible.
    sm.lastCashSFXPlayed = 5;
    const int64_t cash = gm->playerData->cash;
    EXPECT_EQ(fpm.SellNextFood(0), 150);
    EXPECT_EQ(gm->playerData->cash, cash + 150);
    EXPECT_EQ(sm.lastCashSFXPlayed, 0);
    // The variant is added to CASH_GAIN as a number, so the cash sounds must follow one another in
    // the enum without a gap.
    EXPECT_EQ(sm.lastSFX, static_cast<SoundManager::SFX>(static_cast<int>(SoundManager::SFX::CASH_GAIN) +
                                                         sm.lastCashSFXVariation));
    // The sold dish does not leave the lists with the sale itself but during later steps, so the
    // removal event is counted after waiting for it.
    StepUntil(
        [&] { return fpm.GetFoodCount(0) == 0 && fpm.foodProductionListList[0].foodProductionList.empty(); });
    Step();
    EXPECT_EQ(events.Count(EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_REMOVED), 1);
    GameEventManager::instance->Unregister(&events);
}

TEST_F(EconomyInGameTest, NoCashSoundDuringAMission) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    FoodProductionManager& fpm = *gm->foodProductionManager;
    fpm.AddFoodProduction(*gm->recipeManager->GetRecipeByID(1), 0);
    // Cuts the remaining time to nothing, so the dish gets done by two updates of length 0 without
    // running the main loop.
    fpm.FinishTotalFoodProduction(0);
    fpm.Update(0);  // starts the dish
    fpm.Update(0);  // which finishes at once
    ASSERT_TRUE(fpm.IsFoodReadyForSale(0));
    // Stands for a running mission. The sale still pays its 150, but the timer below must keep its
    // 5, which shows that no cash sound was started.
    gm->showPlayfield = true;
    gm->soundManager->lastCashSFXPlayed = 5;
    EXPECT_EQ(fpm.SellNextFood(0), 150);
    EXPECT_EQ(gm->soundManager->lastCashSFXPlayed, 5);
}

TEST_F(EconomyInGameTest, OfflineTakingsWaitUntilTheMapMayShowThemOverTheBuilding) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->worldMapManager.IsValid());
    // The map has the first production building only.
    gm->worldMapManager->worldMapSelectables.clear();
    engine::SceneObject* kitchen = engine::Scene::Get().CreateObject("kitchen");
    kitchen->AddComponent<WorldMapSelectable>()->selectableType =
        WorldMapSelectable::SelectableType::PRODUCTION_1;
    gm->worldMapManager->worldMapSelectables.push_back(kitchen->Handle());
    // Keeps the real map, because the last row replaces the manager's reference with an empty one
    // and the map is needed again after the loop.
    const engine::Ref<WorldMapManager> map = gm->worldMapManager;

    FoodProductionManager& fpm = *gm->foodProductionManager;
    PlayerData& pd = *gm->playerData;
    struct Case {
        const char* name;
        bool rewardAvailable, harvestAvailable, resultScreen, noMap;
        bool shown;
    };
    // Each row after the first switches on a single obstacle, so a failure points at the condition
    // that was ignored.
    const Case cases[] = {
        {"map free", false, false, false, false, true},
        {"mission rewards waiting", true, false, false, false, false},
        {"offline harvest waiting", false, true, false, false, false},
        {"level result screen up", false, false, true, false, false},
        {"no world map", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Every flag is written for every row, so nothing is carried over from the row before.
        pd.currentLevelRewardAvailable = c.rewardAvailable;
        pd.offlineHarvestAvailable = c.harvestAvailable;
        gm->showLevelResultScreen = c.resultScreen;
        gm->worldMapManager = c.noMap ? engine::Ref<WorldMapManager>() : map;
        // Filled again each time, since a row that shows the takings sets the first entry to 0.
        // The second line has no building on the map and must keep its 700 even when nothing else
        // is in the way.
        fpm.offlineSimulationValue = {500, 700};
        fpm.Update(0);
        EXPECT_EQ(fpm.offlineSimulationValue[0], c.shown ? 0 : 500) << c.name;
        EXPECT_EQ(fpm.offlineSimulationValue[1], 700) << c.name << ": line 1 has no building";
    }

    // Puts back the map and clears every obstacle. The next check can then fail to show the
    // takings for one reason alone, the missing building.
    gm->worldMapManager = map;
    pd.currentLevelRewardAvailable = pd.offlineHarvestAvailable = gm->showLevelResultScreen = false;

    // Once the building is gone the takings wait again.
    kitchen->Destroy();
    // Ends the frame so that the destruction takes effect. The map's list still holds the handle
    // of the kitchen, so the manager has to notice that its object is gone and leave the 500 for
    // later.
    engine::Scene::Get().EndFrame();
    fpm.offlineSimulationValue = {500, 0};
    fpm.Update(0);
    EXPECT_EQ(fpm.offlineSimulationValue[0], 500);
}

TEST_F(EconomyInGameTest, SurplusSaleAndNewRecipesReachThePlayerAndTheTutorials) {
    GameManager* gm = StartToWorldMap();
    ASSERT_NE(gm, nullptr);
    WarehouseManager& wm = *gm->warehouseManager;
    // The 1,000 fish come on top of the 100 flesh of a new game, which takes the stock past its
    // limit. The sale below brings 100 * 2 = 200 cash.
    for (int i = 0; i < 10; ++i) wm.AddLootToWarehouse(LootStorage(LT::FISH_1, 100));
    // Added by hand, so that its removal by the surplus sale can be seen.
    gm->tutorialManager->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL);
    const int64_t cash = gm->playerData->cash;
    EXPECT_EQ(wm.RemoveSurplusLootFromWarehouse(), 100 * 2);
    EXPECT_EQ(gm->playerData->cash, cash + 200);
    // A reference and not a copy: the second count below must see the condition that UnlockRecipe
    // adds later.
    const auto& conditions = gm->tutorialManager->tutorialConditions;
    EXPECT_EQ(std::count(conditions.begin(), conditions.end(),
                         TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL),
              0);

    // The unlock has to report CONDITION_NEW_RECIPE to the tutorials once; the exact count would
    // also catch a double entry.
    gm->recipeManager->UnlockRecipe(*gm->recipeManager->GetRecipeByID(2));
    EXPECT_EQ(std::count(conditions.begin(), conditions.end(),
                         TutorialData::TutorialCondition::CONDITION_NEW_RECIPE),
              1);
}

}  // namespace
