// The recipe manager: a new game's recipes, unlocks and shop badges, the saved form, and the
// merge of loaded state with the table.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"
#include "state/RecipeManager.h"

namespace {

using engine::Json;

TEST(RecipeManagerTest, NewGameOwnsRecipes1_3And9) {
    RecipeManager rm;
    rm.Init();
    ASSERT_EQ(rm.recipeList.size(), 49u);
    EXPECT_EQ(rm.recipeUnlockCount, 3);
    for (const RecipeData& rd : rm.recipeList) {
        const bool starter = rd.uniqueID == 1 || rd.uniqueID == 3 || rd.uniqueID == 9;
        EXPECT_EQ(rd.collected, starter) << rd.uniqueID;
        EXPECT_FALSE(rd.isNew) << rd.uniqueID;
    }
    // Init again starts over rather than appending a second table.
    rm.Init();
    EXPECT_EQ(rm.recipeList.size(), 49u);
}

TEST(RecipeManagerTest, LookupUnlockAndShopBadges) {
    RecipeManager rm;
    rm.Init();
    ASSERT_NE(rm.GetRecipeByID(12), nullptr);
    EXPECT_EQ(rm.GetRecipeByID(12)->uniqueID, 12);
    EXPECT_EQ(rm.GetRecipeByID(0), nullptr);
    EXPECT_EQ(rm.GetRecipeByID(50), nullptr);

    RecipeData& rd = *rm.GetRecipeByID(12);
    rm.UnlockRecipe(rd);
    EXPECT_TRUE(rd.collected);
    EXPECT_TRUE(rd.isNew);
    EXPECT_TRUE(rd.isNewSpecialAnimation);
    EXPECT_EQ(rm.recipeUnlockCount, 4);

    // Beating difficulty 4 up to 9 makes recipes 48 (store 4), 4 (7) and 49 (9) new; owned ones
    // and those at the old level stay as they are.
    rm.UnlockRecipe(*rm.GetRecipeByID(4));
    rm.GetRecipeByID(4)->isNew = false;
    EXPECT_TRUE(rm.MarkNewShopRecipes(4, 9));
    EXPECT_FALSE(rm.GetRecipeByID(48)->isNew) << "store 4 is not above the old level 4";
    EXPECT_FALSE(rm.GetRecipeByID(4)->isNew) << "already owned";
    EXPECT_TRUE(rm.GetRecipeByID(49)->isNew);
    EXPECT_FALSE(rm.GetRecipeByID(6)->isNew) << "store 10 is above the new level";
    EXPECT_FALSE(rm.GetRecipeByID(1)->isNew) << "never in the shop";
    EXPECT_FALSE(rm.MarkNewShopRecipes(12, 17)) << "no recipe becomes available between 13 and 17";
}

TEST(RecipeManagerTest, SavedFormHoldsOnlyThePlayerState) {
    RecipeManager rm;
    rm.Init();
    rm.recipeList.resize(1);
    rm.recipeList[0].level = 3;
    rm.recipeList[0].SetIsNew(true);
    rm.recipeList[0].clickLevelUpgradeBadge = 4;
    EXPECT_EQ(Json::ToText(rm),
              "{\"recipeList\":[{\"level\":3,\"uniqueID\":1,\"collected\":true,\"isNew\":true,"
              "\"isNewSpecialAnimation\":true,\"clickLevelUpgradeBadge\":4}]}");
}

TEST(RecipeManagerTest, LoadMergesTheSavedStateWithTheTable) {
    RecipeManager saved;
    saved.Init();
    saved.GetRecipeByID(20)->level = 7;
    saved.GetRecipeByID(20)->collected = true;
    saved.GetRecipeByID(20)->isNew = true;
    // A save made before recipe 49 existed, with an entry the table no longer knows.
    saved.recipeList.pop_back();
    RecipeData unknown;
    unknown.uniqueID = 77;
    unknown.collected = true;
    saved.recipeList.push_back(unknown);

    RecipeManager loaded;
    std::string error;
    ASSERT_TRUE(Json::FromText(Json::ToText(saved), loaded, &error)) << error;
    ASSERT_TRUE(loaded.Validate(&error)) << error;
    loaded.PostLoadGame();

    ASSERT_EQ(loaded.recipeList.size(), 50u);
    const RecipeData* r20 = loaded.GetRecipeByID(20);
    ASSERT_NE(r20, nullptr);
    EXPECT_EQ(r20->level, 7);
    EXPECT_TRUE(r20->collected);
    EXPECT_TRUE(r20->isNew);
    EXPECT_EQ(r20->GetBasePrice(), 45000) << "the definition comes from the table";
    EXPECT_EQ(r20->imageGfx, "dish_20_192");
    EXPECT_EQ(r20->ingredientList.size(), 2u);
    // Recipe 49 is appended as the table has it, not owned.
    EXPECT_EQ(loaded.recipeList.back().uniqueID, 49);
    EXPECT_FALSE(loaded.recipeList.back().collected);
    EXPECT_EQ(loaded.recipeList.back().GetBasePrice(), 4000);
    // The unknown entry stays, without a definition, and does not count as owned.
    const RecipeData* r77 = loaded.GetRecipeByID(77);
    ASSERT_NE(r77, nullptr);
    EXPECT_EQ(r77->price, 0);
    EXPECT_TRUE(r77->ingredientList.empty());
    EXPECT_EQ(loaded.recipeUnlockCount, 4) << "recipes 1, 3, 9 and 20";
}

TEST(RecipeManagerTest, DamagedSavesFailTheirLoad) {
    struct Case {
        const char* json;
        bool parses;
    };
    const Case cases[] = {
        {"{\"recipeList\":[{\"uniqueID\":1,\"level\":20}]}", true},  // level beyond 19
        {"{\"recipeList\":[{\"uniqueID\":1,\"level\":-1}]}", true},  // negative level
        {"{\"recipeList\":[{\"uniqueID\":1,\"clickLevelUpgradeBadge\":99}]}", true},
        {"{\"recipeList\":[{\"uniqueID\":\"one\"}]}", false},  // wrong type
        {"{\"recipeList\":{\"uniqueID\":1}}", false},          // not a list
        {"{\"recipeList\":[{\"level\":2.5}]}", false},         // fraction for an int
    };
    for (const Case& c : cases) {
        RecipeManager rm;
        std::string error;
        const bool parsed = Json::FromText(c.json, rm, &error);
        EXPECT_EQ(parsed, c.parses) << c.json << ": " << error;
        if (parsed) {
            EXPECT_FALSE(rm.Validate(&error)) << c.json;
        }
    }
}

}  // namespace
