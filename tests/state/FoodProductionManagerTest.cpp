// Food production: cooking with and without boost, the hand-over to the next dish, sales and
// removal, finishing with crystals, recipe upgrades, the offline settlement, and the saved form.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "state/FoodProductionManager.h"
#include "state/RecipeManager.h"

namespace {

using engine::Json;

// A recipe of the given unboosted cooking time and sale price (level 0; prices below 250 are
// multiples of 5, so they sell as given).
RecipeData Dish(int id, int seconds, int price) {
    RecipeData rd;
    rd.Create(id, "dish", "RECIPE_1", "RECIPE_1_DESC", RecipeData::Rarity::NORMAL, price, seconds);
    return rd;
}

// A copy of a dish's four production fields, taken by value so that a snapshot stays usable after
// a later update or sale changes or shortens the queue.
struct State {
    bool running;
    bool done;
    bool sold;
    float time;
};

// Returns the dishes of one line in queue order, sold ones included while they still hold a slot.
// The line is indexed without a check, so it has to be 0 or 1 here.
std::vector<State> States(const FoodProductionManager& fpm, int line) {
    std::vector<State> out;
    for (const FoodProductionData& d :
         fpm.foodProductionListList[static_cast<size_t>(line)].foodProductionList)
        out.push_back({d.productionRunning, d.productionDone, d.productionSold, d.productionTime});
    return out;
}

class FoodProductionTest : public ::testing::Test {
protected:
    void SetUp() override { fpm.Init(); }
    // Queues two 10-second dishes of 50 and 100 cash on line 0 and starts the first.
    void QueueTwo() {
        // The zero-length update only starts the first dish. Its time is still the full 10 seconds
        // afterwards, so a following Update(4) cooks exactly 4 of them.
        fpm.AddFoodProduction(Dish(1, 10, 50), 0);
        fpm.AddFoodProduction(Dish(2, 10, 100), 0);
        fpm.Update(0);
    }
    FoodProductionManager fpm;
};

TEST_F(FoodProductionTest, NewGameHasEmptyQueuesWithCapacities2And3) {
    EXPECT_EQ(fpm.foodProductionListList.size(), 2u);
    EXPECT_EQ(fpm.foodProductionStorageSlots, (std::vector<int>{2, 3}));
    EXPECT_EQ(fpm.GetProductionSlotsAvailable(0), 2);
    EXPECT_EQ(fpm.GetProductionSlotsAvailable(1), 3);
    QueueTwo();
    EXPECT_FALSE(fpm.IsProductionSlotAvailable(0));
    EXPECT_TRUE(fpm.IsProductionSlotAvailable(1));
    // Lines that do not exist have no slots and no dishes.
    EXPECT_FALSE(fpm.IsProductionSlotAvailable(2));
    EXPECT_EQ(fpm.GetFoodCount(-1), 0);
    EXPECT_EQ(fpm.SellNextFood(7), 0);
}

// The first update finds nothing cooking, so its 0.25 seconds are not taken off the dish it
// starts. The totals cover the whole queue: 10 + 10 seconds and 50 + 100 cash.
TEST_F(FoodProductionTest, OneDishCooksAtATimeAndHandsOverInTheFrameItFinishes) {
    fpm.AddFoodProduction(Dish(1, 10, 50), 0);
    fpm.AddFoodProduction(Dish(2, 10, 100), 0);
    fpm.Update(0.25f);
    EXPECT_EQ(States(fpm, 0)[0].time, 10) << "a dish starts cooking only on the frame after it is started";
    EXPECT_TRUE(States(fpm, 0)[0].running);
    EXPECT_FALSE(States(fpm, 0)[1].running);
    EXPECT_FLOAT_EQ(fpm.GetTotalProductionTime(0), 20);
    EXPECT_EQ(fpm.GetTotalProductionValue(0), 150);

    // 25 seconds would be enough for both dishes, but the 15 left over after the first are
    // dropped. The finished time stops at 0 instead of going to -15, and the second dish keeps its
    // full 10.
    fpm.Update(25);
    const std::vector<State> s = States(fpm, 0);
    EXPECT_TRUE(s[0].done);
    EXPECT_EQ(s[0].time, 0);
    EXPECT_TRUE(s[1].running) << "the second starts in the same frame";
    EXPECT_EQ(s[1].time, 10) << "but cooks only from the next frame";
    EXPECT_EQ(fpm.GetFoodReadyCount(0), 1);
    EXPECT_TRUE(fpm.IsFoodReadyForSale(0));
}

// Dish times are stored in unboosted seconds and a frame takes off its real length times the
// multiplier: 10 - 4 * 2 = 2. The total is converted the other way, (10 + 10) / 2 = 10 real
// seconds.
TEST_F(FoodProductionTest, ABoostCooksFasterAndTheTotalsShowRealSeconds) {
    QueueTwo();
    const ProductionBoost boost{2, 1000};
    fpm.Update(4, boost);
    EXPECT_FLOAT_EQ(States(fpm, 0)[0].time, 2) << "4 real seconds at x2 are 8 unboosted";
    EXPECT_FLOAT_EQ(fpm.GetTotalProductionTime(0), 10) << "5 + 5 real seconds at the start of the frame";
    // One real second at x2 covers the 2 unboosted seconds left. The second dish starts in this
    // same frame, so the next update already cooks it: 10 - 3 = 7 with the multiplier of 0 read as
    // 1.
    fpm.Update(1, boost);
    EXPECT_TRUE(States(fpm, 0)[0].done);
    // A multiplier of 0 (a damaged boost) counts as no boost.
    fpm.Update(3, ProductionBoost{0, 5});
    EXPECT_FLOAT_EQ(States(fpm, 0)[1].time, 7);
}

// A sale pays at once but frees the slot later. Until the removal, GetFoodCount leaves the sold
// dish out and answers 1, while the list itself still holds two entries and the line counts as
// full.
TEST_F(FoodProductionTest, ASoldDishLeavesTheQueueAfterItsDelay) {
    QueueTwo();
    fpm.Update(10);
    EXPECT_EQ(fpm.SellNextFood(0), 50);
    EXPECT_EQ(fpm.SellNextFood(0), 0) << "the second is not ready";
    EXPECT_EQ(fpm.GetFoodCount(0), 1);
    EXPECT_FALSE(fpm.IsProductionSlotAvailable(0)) << "the sold dish still holds its slot";
    fpm.Update(0.3f);
    EXPECT_EQ(States(fpm, 0).size(), 2u) << "still in its 0.5 s delay";
    // 0.3 + 0.3 passes the 0.5 second delay here, but the removal takes one more frame, however
    // short. Code that reads the list right after the delay must still expect the sold dish.
    fpm.Update(0.3f);
    EXPECT_EQ(States(fpm, 0).size(), 2u) << "the delay ran out in this frame";
    fpm.Update(0.1f);
    EXPECT_EQ(States(fpm, 0).size(), 1u);
    EXPECT_TRUE(fpm.IsProductionSlotAvailable(0));
}

// The price depends on the unboosted time left: 301 seconds cost 2 crystals with no boost and also
// at x3, where the multiplier is handed to the cost query as well.
TEST_F(FoodProductionTest, FinishingWithCrystalsFollowsUnboostedTime) {
    fpm.AddFoodProduction(Dish(1, 301, 50), 1);
    fpm.Update(0);
    EXPECT_EQ(fpm.GetTotalProductionCrystalCosts(1), 2);
    fpm.Update(0, ProductionBoost{3, 100});
    EXPECT_EQ(fpm.GetTotalProductionCrystalCosts(1, 3), 2) << "a boost does not make finishing cheaper";
    fpm.AddFoodProduction(Dish(2, 600, 50), 1);
    fpm.AddFoodProduction(Dish(3, 600, 50), 1);
    // The order to finish does not make the dishes ready by itself. Each following update
    // completes one and starts the next, so three dishes need three frames, although 0.01 seconds
    // is nothing against 600. Once all are ready there is nothing left to pay for.
    fpm.FinishTotalFoodProduction(1);
    // The dishes finish one per frame.
    fpm.Update(0.01f);
    EXPECT_EQ(fpm.GetFoodReadyCount(1), 1);
    fpm.Update(0.01f);
    EXPECT_EQ(fpm.GetFoodReadyCount(1), 2);
    fpm.Update(0.01f);
    EXPECT_EQ(fpm.GetFoodReadyCount(1), 3);
    EXPECT_EQ(fpm.GetTotalProductionCrystalCosts(1), 0);
}

// The two dishes of recipe 5 differ only in progress, one half cooked and one waiting, so the same
// upgrade shows both rules. Recipe 6 on the other line shows that the match is made by recipe.
TEST_F(FoodProductionTest, RecipeUpgradesRescaleCookingDishesAndResetTheOthers) {
    RecipeData rd = Dish(5, 600, 100);
    fpm.AddFoodProduction(rd, 0);
    fpm.AddFoodProduction(rd, 0);
    fpm.AddFoodProduction(Dish(6, 5000, 100), 1);
    fpm.Update(0);
    fpm.Update(300);  // half of the first is cooked
    rd.level = 1;
    fpm.UpdateRecipe(rd);
    const std::vector<State> s = States(fpm, 0);
    // A cooking dish keeps its share of progress, not its seconds: the 300 left are multiplied by
    // new duration / old duration. The expectation asks the recipe for both durations, so it holds
    // for whatever level curve the recipe uses.
    EXPECT_FLOAT_EQ(s[0].time, 300.0f * static_cast<float>(rd.GetLevelBasedDuration(1)) /
                                   static_cast<float>(rd.GetLevelBasedDuration(0)));
    // The waiting dish has no progress to keep and takes the full duration of level 1.
    EXPECT_EQ(s[1].time, static_cast<float>(rd.GetLevelBasedDuration(1)));
    EXPECT_EQ(fpm.foodProductionListList[0].foodProductionList[1].productionLevel, 1);
    EXPECT_EQ(States(fpm, 1)[0].time, 4700) << "other recipes are left alone";
}

// 25 seconds cover 10 + 10, so both dishes are cooked, sold for 50 + 100 and taken out at once,
// without the removal delay of a normal sale. The return value is the sum of the lines, and
// offlineSimulationValue keeps the part of each.
TEST_F(FoodProductionTest, OfflineSettlementCooksAndSellsWhatTheTimeAllows) {
    QueueTwo();
    EXPECT_EQ(fpm.StartOfflineSimulation(25), 150);
    EXPECT_TRUE(States(fpm, 0).empty());
    EXPECT_EQ(fpm.offlineSimulationValue[0], 150);
    EXPECT_EQ(fpm.offlineSimulationValue[1], 0);

    // Shorter than the first dish: it is only shortened, nothing is sold.
    QueueTwo();
    EXPECT_EQ(fpm.StartOfflineSimulation(4), 0);
    ASSERT_EQ(States(fpm, 0).size(), 2u);
    EXPECT_FLOAT_EQ(States(fpm, 0)[0].time, 6);

    // Both lines settle the whole time each.
    fpm.Init();
    fpm.AddFoodProduction(Dish(1, 10, 50), 0);
    fpm.AddFoodProduction(Dish(2, 10, 100), 1);
    EXPECT_EQ(fpm.StartOfflineSimulation(10), 150);
    EXPECT_EQ(fpm.offlineSimulationValue[0], 50);
    EXPECT_EQ(fpm.offlineSimulationValue[1], 100);
}

TEST_F(FoodProductionTest, OfflineSettlementSpendsEachLinesOwnCopyOfTheBoost) {
    for (int id = 1; id <= 3; ++id) fpm.AddFoodProduction(Dish(id, 120, 50), 0);
    // The third dish was queued while the line still had 2 slots. The result accounts for all
    // three, two sold and one kept, so adding does not itself enforce the capacity.
    fpm.foodProductionStorageSlots[0] = 3;
    // 130 s away at x2 with 100 s of boost: 60 s (40 left), 60 s (-20 left), then the third counts
    // unboosted, gets 10 s at the live multiplier (20 unboosted seconds) and stays.
    EXPECT_EQ(fpm.StartOfflineSimulation(130, ProductionBoost{2, 100}), 100);
    const std::vector<State> s = States(fpm, 0);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FLOAT_EQ(s[0].time, 100);
    EXPECT_FALSE(s[0].done);
}

TEST_F(FoodProductionTest, OfflineSettlementSellsReadyDishesFirstAndLeavesSoldOnesInPlace) {
    QueueTwo();
    // The first dish is done after this update and the second has started, so another 10 seconds
    // make both ready.
    fpm.Update(10);
    fpm.Update(0);
    fpm.Update(10);  // both ready
    EXPECT_EQ(fpm.SellNextFood(0), 50);
    // One second is too short to cook anything, so the 100 can only come from the second dish,
    // which was ready before. The first was paid by SellNextFood and is not paid again.
    EXPECT_EQ(fpm.StartOfflineSimulation(1), 100);
    const std::vector<State> s = States(fpm, 0);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0].sold) << "a dish already sold waits for its removal";
}

// Only progress is written for a recipe, such as its level and uniqueID. Price and image are
// absent from the text, so a load has to run in this order: read, Validate, then PostLoadGame to
// fill in the definition by id.
TEST(FoodProductionSaveTest, SavedFormAndLoadRestoreTheRecipeDefinitions) {
    RecipeManager rm;
    rm.Init();
    FoodProductionManager fpm;
    fpm.Init();
    RecipeData& r20 = *rm.GetRecipeByID(20);
    r20.level = 2;
    fpm.AddFoodProduction(r20, 1);
    fpm.Update(0);
    // Level 2 of this recipe takes 618 seconds, so 1.5 seconds of cooking leave the 616.5 in the
    // text below.
    fpm.Update(1.5f);
    EXPECT_EQ(
        Json::ToText(fpm),
        "{\"foodProductionListList\":[{\"foodProductionList\":[]},{\"foodProductionList\":[{\"recipeData\":"
        "{\"level\":2,\"uniqueID\":20,\"collected\":false,\"isNew\":false,\"isNewSpecialAnimation\":false,"
        "\"clickLevelUpgradeBadge\":0},\"productionRunning\":true,\"productionDone\":false,"
        "\"productionSold\":false,\"productionLevel\":2,\"productionTime\":616.5,\"delayTimer\":0.0}]}],"
        "\"foodProductionStorageSlots\":[2,3]}");

    FoodProductionManager loaded;
    std::string error;
    ASSERT_TRUE(Json::FromText(Json::ToText(fpm), loaded, &error)) << error;
    ASSERT_TRUE(loaded.Validate(&error)) << error;
    // The definition is taken from the recipe manager, but the level must stay the saved one.
    // Taking over the whole recipe without care for this would change the dish's price and cooking
    // time.
    loaded.PostLoadGame(&rm);
    const FoodProductionData& dish = loaded.foodProductionListList[1].foodProductionList[0];
    EXPECT_EQ(dish.recipeData.GetBasePrice(), 45000);
    EXPECT_EQ(dish.recipeData.level, 2);
    EXPECT_EQ(dish.recipeData.imageGfx, "dish_20_192");
    // The totals are not part of the saved text, so a zero-length update runs before the value is
    // read.
    loaded.Update(0);
    EXPECT_EQ(loaded.GetTotalProductionValue(1), r20.GetLevelBasedPrice(2));
}

// Damage is caught at two stages. A value of the wrong type, such as a text for a time, already
// fails the read. A wrong number of lines or slots, a slot count of 41 or -1, a level of 20 or -3
// and a null time are read without complaint and must be refused by Validate.
TEST(FoodProductionSaveTest, DamagedSavesFailTheirLoad) {
    struct Case {
        const char* json;
        bool parses;
    };
    const Case cases[] = {
        {"{\"foodProductionListList\":[{\"foodProductionList\":[]}]}", true},  // one line
        {"{\"foodProductionListList\":[{},{},{}]}", true},                     // three lines
        {"{\"foodProductionStorageSlots\":[2]}", true},
        {"{\"foodProductionStorageSlots\":[2,3,4]}", true},
        {"{\"foodProductionStorageSlots\":[2,41]}", true},
        {"{\"foodProductionStorageSlots\":[-1,3]}", true},
        {"{\"foodProductionListList\":[{\"foodProductionList\":[{\"productionLevel\":20}]},{}]}", true},
        {"{\"foodProductionListList\":[{},{\"foodProductionList\":[{\"recipeData\":{\"level\":-3}}]}]}",
         true},
        {"{\"foodProductionListList\":[{\"foodProductionList\":[{\"productionTime\":null}]},{}]}", true},
        {"{\"foodProductionListList\":[{\"foodProductionList\":[{\"productionTime\":\"x\"}]},{}]}", false},
        {"{\"foodProductionStorageSlots\":3}", false},
    };
    for (const Case& c : cases) {
        FoodProductionManager fpm;
        std::string error;
        const bool parsed = Json::FromText(c.json, fpm, &error);
        EXPECT_EQ(parsed, c.parses) << c.json << ": " << error;
        if (parsed) {
            EXPECT_FALSE(fpm.Validate(&error)) << c.json;
        }
    }
    // The counterpart to the rows above: an untouched new game passes, so Validate does not simply
    // refuse everything. The error text is optional.
    FoodProductionManager fresh;
    fresh.Init();
    EXPECT_TRUE(fresh.Validate());
}

}  // namespace
