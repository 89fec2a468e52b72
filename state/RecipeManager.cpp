/*
 * Holds the fixed table of dishes and builds the player's recipe list from it. A new game fills
 * the list and marks the starter dishes as owned. A loaded game brings only ids and player state,
 * so the definitions are merged back in by id and the unlock count is worked out again. After
 * that, unlocking and reaching new difficulties change flags on the list's entries, and the unlock
 * count has to follow the collected flags.
 */
#include "state/RecipeManager.h"

#include <array>

namespace {

using LT = LootData::LootType;
using Rarity = RecipeData::Rarity;

// One row of the recipe table: up to two ingredients (NONE: no second one).
struct RecipeRow {
    int id = 0;
    const char* gfx = "";
    Rarity rarity = Rarity::NORMAL;
    int price = 0;     // base sale price in cash
    int duration = 0;  // base cooking time in seconds
    LT type1 = LT::NONE;
    int amount1 = 0;
    LT type2 = LT::NONE;
    int amount2 = 0;
    // Lowest beaten difficulty at which the shop offers the dish.
    int store = RecipeData::NOT_IN_STORE;
};

constexpr int NO = RecipeData::NOT_IN_STORE;

// Rows are in id order without gaps, so row id - 1 holds the dish. STARTER_RECIPES uses these
// positions, so inserting or reordering rows would change what a new game owns. Saved games are
// matched by id, so an id must stay with its dish.
constexpr std::array<RecipeRow, RecipeManager::RECIPE_COUNT> RECIPES{{
    {1, "dish_01_meatball_192", Rarity::NORMAL, 150, 10, LT::FLESH_1, 30, LT::NONE, 0, NO},
    {2, "dish_02_wienerl_192", Rarity::NORMAL, 500, 20, LT::FLESH_1, 15, LT::FLESH_2, 10, NO},
    {3, "dish_03_192", Rarity::NORMAL, 200, 10, LT::FISH_1, 20, LT::NONE, 0, NO},
    {4, "dish_04_192", Rarity::EXPERT, 400, 15, LT::VEGGY_1, 15, LT::EGG_1, 10, 7},
    {5, "dish_05_192", Rarity::NORMAL, 500, 20, LT::VEGGY_1, 20, LT::SPORE_1, 15, NO},
    {6, "dish_06_192", Rarity::NORMAL, 1500, 60, LT::VEGGY_2, 15, LT::FISH_2, 10, 10},
    {7, "dish_07_192", Rarity::EXPERT, 400, 15, LT::FLESH_1, 20, LT::VEGGY_1, 20, NO},
    {8, "dish_08_192", Rarity::EXPERT, 500, 15, LT::EGG_1, 25, LT::NONE, 0, NO},
    {9, "dish_09_192", Rarity::NORMAL, 200, 10, LT::VEGGY_1, 20, LT::NONE, 0, NO},
    {10, "dish_10_192", Rarity::NORMAL, 1000, 40, LT::FLESH_2, 25, LT::NONE, 0, 12},
    {11, "dish_11_192", Rarity::EXPERT, 5000, 105, LT::FLESH_2, 20, LT::FLESH_3, 10, NO},
    {12, "dish_12_192", Rarity::NORMAL, 2000, 90, LT::FISH_2, 20, LT::SPORE_1, 15, NO},
    {13, "dish_13_192", Rarity::EXPERT, 3500, 105, LT::VEGGY_2, 15, LT::EGG_2, 10, NO},
    {14, "dish_14_192", Rarity::LEGENDARY, 6000, 120, LT::VEGGY_2, 20, LT::SPORE_2, 10, 24},
    {15, "dish_15_192", Rarity::NORMAL, 7500, 240, LT::VEGGY_2, 20, LT::FISH_3, 10, NO},
    {16, "dish_16_192", Rarity::NORMAL, 3000, 135, LT::FLESH_2, 25, LT::VEGGY_2, 25, NO},
    {17, "dish_17_192", Rarity::EXPERT, 5000, 135, LT::EGG_2, 20, LT::COMMANDER_1, 5, NO},
    {18, "dish_18_192", Rarity::LEGENDARY, 3000, 75, LT::VEGGY_2, 25, LT::VEGGY_1, 10, NO},
    {19, "dish_19_192", Rarity::EXPERT, 12500, 240, LT::FLESH_3, 30, LT::COMMANDER_1, 5, 40},
    {20, "dish_20_192", Rarity::NORMAL, 45000, 660, LT::FLESH_4, 20, LT::FLESH_3, 15, NO},
    {21, "dish_21_192", Rarity::LEGENDARY, 22500, 345, LT::FISH_3, 20, LT::SPORE_2, 10, NO},
    {22, "dish_22_192", Rarity::EXPERT, 37500, 690, LT::VEGGY_3, 25, LT::EGG_3, 10, NO},
    {23, "dish_23_192", Rarity::LEGENDARY, 80000, 960, LT::VEGGY_3, 30, LT::SPORE_3, 15, NO},
    {24, "dish_24_192", Rarity::EXPERT, 40000, 720, LT::VEGGY_3, 25, LT::FISH_3, 25, 42},
    {25, "dish_25_192", Rarity::NORMAL, 27500, 750, LT::FLESH_3, 30, LT::VEGGY_3, 30, NO},
    {26, "dish_26_192", Rarity::LEGENDARY, 55000, 720, LT::EGG_3, 15, LT::COMMANDER_2, 10, NO},
    {27, "dish_27_192", Rarity::EXPERT, 85000, 840, LT::FLESH_4, 30, LT::COMMANDER_2, 5, 69},
    {28, "dish_28_192", Rarity::EXPERT, 150000, 1620, LT::FISH_4, 25, LT::SPORE_3, 10, NO},
    {29, "dish_29_192", Rarity::LEGENDARY, 190000, 1320, LT::VEGGY_4, 15, LT::FISH_4, 15, NO},
    {30, "dish_30_192", Rarity::NORMAL, 10000, 300, LT::COMMANDER_2, 10, LT::COMMANDER_1, 5, 20},
    {31, "dish_31_192", Rarity::EXPERT, 65000, 1020, LT::COMMANDER_2, 10, LT::COMMANDER_3, 5, 50},
    {32, "dish_32_192", Rarity::LEGENDARY, 460000, 3240, LT::COMMANDER_3, 10, LT::COMMANDER_4, 10, 75},
    {33, "dish_33_192", Rarity::LEGENDARY, 250000, 2280, LT::FISH_4, 20, LT::COMMANDER_3, 10, NO},
    {34, "dish_34_192", Rarity::LEGENDARY, 250000, 2280, LT::VEGGY_4, 20, LT::COMMANDER_3, 10, NO},
    {35, "dish_35_192", Rarity::LEGENDARY, 265000, 1920, LT::SPORE_3, 20, LT::COMMANDER_4, 5, NO},
    {36, "dish_36_192", Rarity::LEGENDARY, 250000, 1680, LT::EGG_3, 20, LT::COMMANDER_4, 5, NO},
    {37, "dish_37_192", Rarity::EXPERT, 1750, 50, LT::FLESH_2, 25, LT::SPORE_1, 15, 11},
    {38, "dish_38_192", Rarity::LEGENDARY, 20000, 300, LT::FLESH_3, 25, LT::SPORE_2, 20, 38},
    {39, "dish_39_192", Rarity::EXPERT, 70000, 660, LT::FLESH_4, 25, LT::EGG_2, 15, 75},
    {40, "dish_40_192", Rarity::LEGENDARY, 70000, 600, LT::EGG_2, 15, LT::SPORE_3, 15, 51},
    {41, "dish_41_192", Rarity::LEGENDARY, 30000, 420, LT::VEGGY_3, 25, LT::COMMANDER_2, 5, 38},
    {42, "dish_42_192", Rarity::EXPERT, 150000, 1260, LT::FLESH_4, 25, LT::VEGGY_4, 15, 66},
    {43, "dish_43_192", Rarity::LEGENDARY, 30000, 450, LT::FISH_3, 25, LT::EGG_2, 25, 43},
    {44, "dish_44_192", Rarity::EXPERT, 1000, 30, LT::FISH_1, 15, LT::FLESH_2, 15, 18},
    {45, "dish_45_192", Rarity::LEGENDARY, 12500, 180, LT::FISH_2, 20, LT::FLESH_3, 20, 41},
    {46, "dish_46_192", Rarity::NORMAL, 100000, 1560, LT::EGG_3, 25, LT::VEGGY_4, 15, 78},
    {47, "dish_47_192", Rarity::EXPERT, 125000, 1200, LT::FISH_3, 20, LT::FISH_4, 20, 72},
    {48, "dish_48_192", Rarity::NORMAL, 300, 15, LT::FLESH_1, 15, LT::SPORE_1, 10,
     RecipeManager::FIRST_LEVEL_SHOP_RECIPE},
    {49, "dish_49_192", Rarity::EXPERT, 4000, 105, LT::FISH_2, 20, LT::COMMANDER_1, 10, 9},
}};

// List positions of the recipes a new game owns (ids 1, 3 and 9).
constexpr std::array<size_t, 3> STARTER_RECIPES{0, 2, 8};

}  // namespace

// Discards all player state in the list.
void RecipeManager::Init() {
    recipeList.clear();
    FillRecipeList(recipeList);
    // Set directly: a new game raises no new-recipe condition.
    for (size_t i : STARTER_RECIPES) recipeList[i].collected = true;
    // The count is set by hand because the starters don't go through UnlockRecipe.
    recipeUnlockCount = static_cast<int>(STARTER_RECIPES.size());
}

// Appends to rl without clearing it, so callers pass an empty list if they want just the table.
// The new entries are at level 0 and not collected.
void RecipeManager::FillRecipeList(std::vector<RecipeData>& rl) {
    rl.reserve(rl.size() + RECIPES.size());
    for (const RecipeRow& row : RECIPES) {
        // The texts are localisation keys made from the id: dish 6 gets RECIPE_6 and
        // RECIPE_6_DESC.
        const std::string key = "RECIPE_" + std::to_string(row.id);
        RecipeData rd;
        rd.Create(row.id, row.gfx, key, key + "_DESC", row.rarity, row.price, row.duration);
        rd.AddIngredient(row.type1, row.amount1);
        // A dish with one ingredient gets a list of one entry instead of a NONE entry, so code can
        // go by the list's size.
        if (row.type2 != LT::NONE) rd.AddIngredient(row.type2, row.amount2);
        rd.SetStoreAvailability(row.store);
        rl.push_back(std::move(rd));
    }
}

// Searches by id and gives null for an unknown one. The pointer goes into the vector, so it must
// not be kept across Init or PostLoadGame, which may move or destroy the entries.
RecipeData* RecipeManager::GetRecipeByID(int id) {
    for (RecipeData& rd : recipeList)
        if (rd.uniqueID == id) return &rd;
    return nullptr;
}

const RecipeData* RecipeManager::GetRecipeByID(int id) const {
    for (const RecipeData& rd : recipeList)
        if (rd.uniqueID == id) return &rd;
    return nullptr;
}

// Call it once per recipe: each call adds one to the count and raises the tutorial condition and
// the badge again.
void RecipeManager::UnlockRecipe(RecipeData& rd) {
    rd.SetCollected(true);
    rd.SetIsNew(true);
    recipeUnlockCount += 1;
}

bool RecipeManager::MarkNewShopRecipes(int before, int after) {
    bool any = false;
    for (RecipeData& rd : recipeList) {
        // The range excludes before and includes after, so a recipe is marked only when the
        // threshold is crossed. Example: going from 9 to 11 marks dishes 6 (store 10) and 37
        // (store 11), but not 49 (store 9), unless they are already owned.
        if (rd.IsCollected() || rd.storeAvailabilty <= before || rd.storeAvailabilty > after) continue;
        rd.SetIsNew(true);
        any = true;
    }
    return any;
}

// Must run after loading and before prices or ingredients are used, because those fields are not
// saved and hold defaults until then.
void RecipeManager::PostLoadGame() {
    std::vector<RecipeData> fresh;
    FillRecipeList(fresh);
    // Counted afresh from the collected flags, so the result doesn't depend on an earlier count.
    recipeUnlockCount = 0;
    for (RecipeData& def : fresh) {
        bool found = false;
        for (RecipeData& loaded : recipeList) {
            // Keeps going after a match, so entries sharing an id would all get the definition.
            if (loaded.uniqueID != def.uniqueID) continue;
            found = true;
            loaded.TakeDefinitionFrom(def);
            if (loaded.collected) recipeUnlockCount += 1;
        }
        // A dish that the save doesn't know is added as not collected. It goes to the end of the
        // list, so after loading find recipes by id, not by position. Moving def is fine as this
        // is its last use.
        if (!found) recipeList.push_back(std::move(def));
    }
}

// Stops at the first bad recipe and puts its list position before the reason, as in
// "recipeList[3]: level out of range (recipe 4)". It reads only saved fields, so it does not need
// the merged definitions. An empty list passes.
bool RecipeManager::Validate(std::string* error) const {
    for (size_t i = 0; i < recipeList.size(); ++i) {
        std::string why;
        if (!recipeList[i].Validate(&why)) {
            if (error) *error = "recipeList[" + std::to_string(i) + "]: " + why;
            return false;
        }
    }
    return true;
}
