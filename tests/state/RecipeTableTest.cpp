// The built-in recipe table: invariants of every row, and selected rows' prices, times and
// ingredients by level.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "state/LootTable.h"
#include "state/RecipeManager.h"

namespace {

using LT = LootData::LootType;
using Rarity = RecipeData::Rarity;

// Calls only the table filler, not Init. Rows therefore come without the ownership that Init gives
// recipes 1, 3 and 9, and each test gets its own fresh list.
std::vector<RecipeData> Table() {
    std::vector<RecipeData> rl;
    RecipeManager::FillRecipeList(rl);
    return rl;
}

TEST(RecipeTableTest, EveryRowKeepsTheTableInvariants) {
    const std::vector<RecipeData> rl = Table();
    ASSERT_EQ(rl.size(), static_cast<size_t>(RecipeManager::RECIPE_COUNT));
    // Collects the sprite names seen so far; insert reports false in its second member when a name
    // is already there.
    std::set<std::string> sprites;
    for (size_t i = 0; i < rl.size(); ++i) {
        const RecipeData& rd = rl[i];
        const std::string id = std::to_string(rd.uniqueID);
        SCOPED_TRACE("recipe " + id);
        // Code that reads the list by position relies on this, as the tests below do with rl[id -
        // 1]. A row inserted in the middle would shift every later recipe.
        EXPECT_EQ(rd.uniqueID, static_cast<int>(i) + 1) << "list position is id - 1";
        EXPECT_GT(rd.price, 0);
        EXPECT_GT(rd.duration, 0);
        EXPECT_EQ(rd.name, "RECIPE_" + id);
        EXPECT_EQ(rd.description, "RECIPE_" + id + "_DESC");
        EXPECT_TRUE(sprites.insert(rd.imageGfx).second) << rd.imageGfx << " used twice";
        EXPECT_TRUE(rd.rarity == Rarity::NORMAL || rd.rarity == Rarity::EXPERT ||
                    rd.rarity == Rarity::LEGENDARY);
        // Holds for recipes that are not sold too: row 1 has NOT_IN_STORE, which is itself above
        // 0.
        EXPECT_GT(rd.storeAvailabilty, 0);
        EXPECT_EQ(rd.level, 0);
        EXPECT_FALSE(rd.collected);
        // An ASSERT leaves the whole test, so after a row with a wrong ingredient count the later
        // rows are not checked.
        ASSERT_GE(rd.ingredientList.size(), 1u);
        ASSERT_LE(rd.ingredientList.size(), 2u);
        for (size_t k = 0; k < rd.ingredientList.size(); ++k) {
            const RecipeData::Ingredient& ing = rd.ingredientList[k];
            EXPECT_TRUE(LootTable::IsRegularLoot(ing.lootType) && LootTable::IsDeclared(ing.lootType))
                << "ingredient " << k << " is loot type " << static_cast<int>(ing.lootType);
            EXPECT_GT(ing.amount, 0);
            // The last level cuts amounts hardest, to 0.6 of the base, so an amount that rounds
            // away to nothing would show here.
            EXPECT_GT(rd.GetLevelBasedIngredientAmount(static_cast<int>(k), RecipeData::MAX_LEVEL - 1), 0);
        }
        if (rd.ingredientList.size() == 2) {
            EXPECT_NE(rd.ingredientList[0].lootType, rd.ingredientList[1].lootType);
        }
        // Upgrading always pays: the price never falls, the time never grows, and every step costs.
        for (int l = 1; l < RecipeData::MAX_LEVEL; ++l) {
            // Equal neighbours are allowed because rounding can swallow a step. Recipe 1 goes from
            // 10 seconds to 4 over 20 levels, which leaves at most 7 different whole times, so
            // some must repeat. The loop starts at 1 since level 0 has no predecessor and costs
            // nothing.
            EXPECT_GE(rd.GetLevelBasedPrice(l), rd.GetLevelBasedPrice(l - 1)) << "level " << l;
            EXPECT_LE(rd.GetLevelBasedDuration(l), rd.GetLevelBasedDuration(l - 1)) << "level " << l;
            // Costs are cut down to a step, so a very cheap recipe could end at 0. Recipe 1 at 150
            // still pays 50 for level 1.
            EXPECT_GT(rd.GetRecipeUpgradeCashCost(l), 0) << "level " << l;
            EXPECT_GT(rd.GetRecipeUpgradeCrystalCost(l), 0) << "level " << l;
        }
        // With the order proved above, level 0 has the lowest price and the last level the
        // shortest time, so these two checks cover all levels.
        EXPECT_GT(rd.GetLevelBasedPrice(0), 0);
        EXPECT_GT(rd.GetLevelBasedDuration(RecipeData::MAX_LEVEL - 1), 0);
    }
}

// Checks the table's numbers and the level formulas together. For recipe 1 at level 19, 150 x 8 is
// 1200, 10 x 0.4 is 4 and 30 x 0.6 is 18.
TEST(RecipeTableTest, SelectedRowsByLevel) {
    struct Case {
        int id;
        int level;
        int price;                                        // sale price at the level
        int duration;                                     // cooking seconds at the level
        // Uses the table's own ingredient type, but amount here means the amount at the case's
        // level, not the base amount. The order must match the row's.
        std::vector<RecipeData::Ingredient> ingredients;  // amounts at the level
    };
    const Case cases[] = {
        {1, 0, 150, 10, {{LT::FLESH_1, 30}}},
        {1, 19, 1200, 4, {{LT::FLESH_1, 18}}},
        {2, 1, 550, 19, {{LT::FLESH_1, 15}, {LT::FLESH_2, 10}}},
        {20, 0, 45000, 660, {{LT::FLESH_4, 20}, {LT::FLESH_3, 15}}},
        {32, 0, 460000, 3240, {{LT::COMMANDER_3, 10}, {LT::COMMANDER_4, 10}}},
        {32, 19, 3680000, 1296, {{LT::COMMANDER_3, 6}, {LT::COMMANDER_4, 6}}},
        {40, 19, 560000, 240, {{LT::EGG_2, 9}, {LT::SPORE_3, 9}}},
        {48, 0, 300, 15, {{LT::FLESH_1, 15}, {LT::SPORE_1, 10}}},
        {49, 10, 11500, 72, {{LT::FISH_2, 16}, {LT::COMMANDER_1, 8}}},
    };
    const std::vector<RecipeData> rl = Table();
    for (const Case& c : cases) {
        const RecipeData& rd = rl[static_cast<size_t>(c.id - 1)];
        SCOPED_TRACE("recipe " + std::to_string(c.id) + " level " + std::to_string(c.level));
        EXPECT_EQ(rd.GetLevelBasedPrice(c.level), c.price);
        EXPECT_EQ(rd.GetLevelBasedDuration(c.level), c.duration);
        // Both lists are read with the same index below, so a difference in size has to stop the
        // test first.
        ASSERT_EQ(rd.ingredientList.size(), c.ingredients.size());
        for (size_t k = 0; k < c.ingredients.size(); ++k) {
            EXPECT_EQ(rd.ingredientList[k].lootType, c.ingredients[k].lootType);
            EXPECT_EQ(rd.GetLevelBasedIngredientAmount(static_cast<int>(k), c.level),
                      c.ingredients[k].amount);
        }
    }
}

// Positions are one below the ids: rl[47] is recipe 48 and rl[31] is recipe 32.
TEST(RecipeTableTest, ShopAvailabilityAndPrices) {
    const std::vector<RecipeData> rl = Table();
    EXPECT_EQ(rl[47].storeAvailabilty, RecipeManager::FIRST_LEVEL_SHOP_RECIPE);
    EXPECT_EQ(rl[48].storeAvailabilty, 9);
    EXPECT_EQ(rl[0].storeAvailabilty, RecipeData::NOT_IN_STORE);
    EXPECT_EQ(rl[31].storeAvailabilty, 75);
    EXPECT_EQ(rl[48].GetPurchasePrice(), 200);  // tier 1, expert
    EXPECT_EQ(rl[31].GetPurchasePrice(), 500);  // tier 4, legendary
    EXPECT_EQ(rl[1].rarity, Rarity::NORMAL);
    EXPECT_EQ(rl[13].rarity, Rarity::LEGENDARY);
    // Sprite names do not all follow from the id: the first two rows carry an extra word, recipe
    // 49 does not. They are therefore compared as full text.
    EXPECT_EQ(rl[0].imageGfx, "dish_01_meatball_192");
    EXPECT_EQ(rl[1].imageGfx, "dish_02_wienerl_192");
    EXPECT_EQ(rl[48].imageGfx, "dish_49_192");
}

}  // namespace
