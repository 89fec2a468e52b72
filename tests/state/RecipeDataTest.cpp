// The formulas of one recipe: sale price, cooking time and ingredient amounts by level, tier,
// shop price, upgrade costs, and the player-state setters and the check of loaded state.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "state/RecipeData.h"

namespace {

using LT = LootData::LootType;
using Rarity = RecipeData::Rarity;

// Goes through Create, so the recipe starts at level 0 with no ingredients and outside the shop.
// The id and the texts are fixed because the formulas under test take only price, duration, rarity
// and level.
RecipeData MakeRecipe(int price, int duration, Rarity rarity = Rarity::NORMAL) {
    RecipeData rd;
    rd.Create(1, "dish", "RECIPE_1", "RECIPE_1_DESC", rarity, price, duration);
    return rd;
}

TEST(RecipeDataTest, CreateStartsAtLevelZeroOutsideTheShopWithoutIngredients) {
    RecipeData rd;
    // The object is filled with other values first, so the checks below prove that Create resets
    // level, shop level and ingredients and does not merely leave the defaults of a fresh object.
    rd.level = 7;
    rd.storeAvailabilty = 3;
    rd.AddIngredient(LT::FISH_1, 5);
    rd.Create(12, "dish_12_192", "RECIPE_12", "RECIPE_12_DESC", Rarity::EXPERT, 2000, 90);
    EXPECT_EQ(rd.uniqueID, 12);
    EXPECT_EQ(rd.level, 0);
    EXPECT_EQ(rd.storeAvailabilty, RecipeData::NOT_IN_STORE);
    EXPECT_TRUE(rd.ingredientList.empty());
    EXPECT_EQ(rd.GetBasePrice(), 2000);
    EXPECT_EQ(rd.GetBaseDuration(), 90);
    EXPECT_EQ(rd.rarity, Rarity::EXPERT);
}

// The expected price is the base price times a factor for the level, rounded to a whole number and
// then cut down to a multiple of a step. In these cases the step grows with the price: 4000 at
// level 5 gives 6760, and step 250 cuts that to 6750, while 200 at level 2 gives 246 and loses
// only 1.
TEST(RecipeDataTest, SalePriceByLevelRoundsHalfToEvenThenDownToItsStep) {
    struct Case {
        int price;
        int level;
        int expected;
    };
    const Case cases[] = {
        {150, 0, 150},          // step 5
        {150, 1, 165},          // 166.5 rounds to the even 166, step 5 gives 165
        {150, 19, 1200},        // factor 8, step 25
        {500, 1, 550},          // 555, step 25
        {4000, 5, 6750},        // 6760, step 250
        {45000, 0, 45000},      // step 1000
        {460000, 19, 3680000},  // step 5000
        {200, 2, 245},          // 246, step 5 below 250
        {1000, 8, 2300},        // 2.3f x 1000 is just below 2300 in double, 2300 in float
        {150, 25, 1200},        // beyond 19 counts as 19
        {150, -4, 150},         // below 0 counts as 0
    };
    // The level is passed as an argument, so the recipe itself stays at level 0 throughout.
    for (const Case& c : cases)
        EXPECT_EQ(MakeRecipe(c.price, 10).GetLevelBasedPrice(c.level), c.expected)
            << "price " << c.price << " level " << c.level;
}

TEST(RecipeDataTest, CookingTimeAndIngredientAmountsShrinkWithTheLevel) {
    RecipeData rd = MakeRecipe(70000, 600);
    rd.AddIngredient(LT::FLESH_1, 30);
    rd.AddIngredient(LT::SPORE_1, 15);
    EXPECT_EQ(rd.GetLevelBasedDuration(0), 600);
    EXPECT_EQ(rd.GetLevelBasedDuration(19), 240);
    EXPECT_EQ(MakeRecipe(150, 10).GetLevelBasedDuration(10), 7);  // 6.84
    EXPECT_EQ(MakeRecipe(150, 10).GetLevelBasedDuration(19), 4);
    // The first argument is the position in the ingredient list, the second the level. Position 0
    // is the FLESH_1 entry of 30, position 1 the SPORE_1 entry of 15.
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(0, 0), 30);
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(0, 19), 18);
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(1, 19), 9);
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(1, 10), 12);  // 11.84
    // Past the list, and before it, there is nothing.
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(2, 0), 0);
    // The position is a signed int, so a check against the list size alone is not enough: a
    // negative one has to give 0 too.
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(-1, 0), 0);
    EXPECT_EQ(rd.GetBaseIngredientAmount(1), 15);
    EXPECT_EQ(rd.GetBaseIngredientAmount(2), 0);
    // The plain forms use the recipe's own level.
    rd.level = 19;
    // These must equal the results for an explicit level 19 above, 240 and 18.
    EXPECT_EQ(rd.GetLevelBasedDuration(), 240);
    EXPECT_EQ(rd.GetLevelBasedIngredientAmount(0), 18);
    EXPECT_EQ(rd.GetLevelBasedPrice(), rd.GetLevelBasedPrice(19));
}

// The tier follows the price, and the cost in crystals follows tier and rarity together. A price
// of 30000 is tier 3 for both NORMAL and EXPERT, yet costs 250 crystals for one and 350 for the
// other. The pair 4999 and 5000 pins the first boundary: 5000 already belongs to tier 2. NONE is
// priced like NORMAL.
TEST(RecipeDataTest, TierAndShopPriceFollowPriceAndRarity) {
    struct Case {
        int price;
        Rarity rarity;
        int tier;
        int crystals;
    };
    const Case cases[] = {
        {4999, Rarity::NORMAL, 1, 150},     {5000, Rarity::NORMAL, 2, 200},
        {30000, Rarity::NORMAL, 3, 250},    {80000, Rarity::NORMAL, 4, 350},
        {4000, Rarity::EXPERT, 1, 200},     {5000, Rarity::EXPERT, 2, 250},
        {30000, Rarity::EXPERT, 3, 350},    {125000, Rarity::EXPERT, 4, 400},
        {3000, Rarity::LEGENDARY, 1, 200},  {6000, Rarity::LEGENDARY, 2, 300},
        {55000, Rarity::LEGENDARY, 3, 400}, {460000, Rarity::LEGENDARY, 4, 500},
        {150, Rarity::NONE, 1, 150},
    };
    for (const Case& c : cases) {
        const RecipeData rd = MakeRecipe(c.price, 10, c.rarity);
        EXPECT_EQ(rd.GetRecipeTier(), c.tier) << c.price;
        EXPECT_EQ(rd.GetPurchasePrice(), c.crystals) << c.price << " rarity " << static_cast<int>(c.rarity);
    }
}

// The argument is the level to be reached, not the current one. Cash is a share of the base price
// cut down to a step: 0.4 x 150 is 60, which step 25 turns into 50. Crystals rise with the target
// level and the tier, so level 1 costs 1 at tier 1 and 4 at tier 4. Unlike the sale price, a
// target beyond 19 is not clamped but gives MAX_PRICE in both currencies.
TEST(RecipeDataTest, UpgradeCostsByTargetLevel) {
    struct Case {
        int price;
        int target;
        int64_t cash;
        int crystals;
    };
    const Case cases[] = {
        {150, 1, 50, 1},             // 60, step 25
        {150, 18, 550, 90},          // 570, step 25
        {150, 19, 600, 100},         // factor 4, step 25
        {500, 6, 700, 7},            // 1.4f x 500 is 700 in float (699.99 in double), step 50
        {1750, 3, 1400, 3},          // step 50
        {5000, 2, 3000, 4},          // step 250, tier 2
        {12500, 7, 20000, 18},       // 1.6 x 12500, step 500
        {460000, 1, 184000, 4},      // tier 4
        {460000, 19, 1840000, 400},  // step 500
        {150, 0, 0, 0},              // level 0 costs nothing
        {150, -2, 0, 0},             // clamped to level 0
        {150, 20, RecipeData::MAX_PRICE, RecipeData::MAX_PRICE},
    };
    for (const Case& c : cases) {
        const RecipeData rd = MakeRecipe(c.price, 10);
        EXPECT_EQ(rd.GetRecipeUpgradeCashCost(c.target), c.cash) << c.price << " to " << c.target;
        EXPECT_EQ(rd.GetRecipeUpgradeCrystalCost(c.target), c.crystals) << c.price << " to " << c.target;
    }
}

TEST(RecipeDataTest, CanAffordUpgradeNeedsBothCurrenciesAndNeverPastLevel19) {
    RecipeData rd = MakeRecipe(150, 10);  // level 1 costs 50 cash and 1 crystal
    // Exactly the cost is enough. The next two lines are each one short in a single currency, so
    // neither can make up for the other.
    EXPECT_TRUE(rd.CanAffordUpgrade(50, 1));
    EXPECT_FALSE(rd.CanAffordUpgrade(49, 1));
    EXPECT_FALSE(rd.CanAffordUpgrade(50, 0));
    rd.level = 19;
    // The next target would be level 20, which costs MAX_PRICE in both currencies, and this purse
    // is one short of it in each.
    EXPECT_FALSE(rd.CanAffordUpgrade(RecipeData::MAX_PRICE - 1, RecipeData::MAX_PRICE - 1));
    // Without a player record there is nothing to pay with.
    rd.level = 0;
    // Back at level 0 there is an upgrade to buy, so the refusal comes from the absent player
    // record and not from the level limit.
    EXPECT_FALSE(rd.CanAffordUpgrade());
}

TEST(RecipeDataTest, SettersOfThePlayerState) {
    RecipeData rd = MakeRecipe(150, 10);
    // Setting the flag raises isNewSpecialAnimation as well, but clearing it lowers isNew alone.
    // The two calls are therefore not mirror images, and their order here matters.
    rd.SetIsNew(true);
    EXPECT_TRUE(rd.isNew);
    EXPECT_TRUE(rd.isNewSpecialAnimation);
    rd.SetIsNew(false);
    EXPECT_FALSE(rd.isNew);
    EXPECT_TRUE(rd.isNewSpecialAnimation) << "clearing the badge leaves the pending shine";
    rd.SetCollected(true);
    EXPECT_TRUE(rd.IsCollected());
    rd.SetCollected(false);
    EXPECT_FALSE(rd.IsCollected());
}

// The saved form holds only player state, so a recipe read from it needs price, time, rarity,
// sprite, shop level and ingredients from a definition. Level, ownership and the upgrade badge
// must survive that copy.
TEST(RecipeDataTest, TakeDefinitionKeepsIdAndPlayerState) {
    RecipeData def = MakeRecipe(5000, 105, Rarity::EXPERT);
    def.AddIngredient(LT::FLESH_2, 20);
    def.SetStoreAvailability(11);
    // Built without Create, so the definition values checked below can only have come from def.
    RecipeData saved;
    saved.uniqueID = 1;
    saved.level = 4;
    saved.collected = true;
    saved.clickLevelUpgradeBadge = 5;
    saved.TakeDefinitionFrom(def);
    EXPECT_EQ(saved.GetBasePrice(), 5000);
    EXPECT_EQ(saved.GetBaseDuration(), 105);
    EXPECT_EQ(saved.storeAvailabilty, 11);
    EXPECT_EQ(saved.rarity, Rarity::EXPERT);
    EXPECT_EQ(saved.imageGfx, "dish");
    // Stops the test on a wrong size, because the next line reads element 0.
    ASSERT_EQ(saved.ingredientList.size(), 1u);
    EXPECT_EQ(saved.ingredientList[0].lootType, LT::FLESH_2);
    EXPECT_EQ(saved.level, 4);
    EXPECT_TRUE(saved.collected);
    EXPECT_EQ(saved.clickLevelUpgradeBadge, 5);
}

// Levels 0 to 19 are valid, while the badge may go one further, to 20. Each failing case breaks
// only one of the two limits, so neither check can hide behind the other.
TEST(RecipeDataTest, ValidateChecksTheLevelsThatIndexThePriceTables) {
    struct Case {
        int level;
        int badge;
        bool valid;
    };
    const Case cases[] = {{0, 0, true},   {19, 20, true}, {20, 0, false},
                          {-1, 0, false}, {3, 21, false}, {3, -1, false}};
    for (const Case& c : cases) {
        RecipeData rd;
        rd.uniqueID = 7;
        rd.level = c.level;
        rd.clickLevelUpgradeBadge = c.badge;
        std::string why;
        EXPECT_EQ(rd.Validate(&why), c.valid) << c.level << "/" << c.badge;
        if (!c.valid) {
            // The message has to name the recipe by its id, so that a failed load can be traced to
            // its entry.
            EXPECT_NE(why.find("recipe 7"), std::string::npos) << why;
        }
    }
}

}  // namespace
