#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "state/RecipeData.h"

// Owns the 49 built-in recipes with the player's state of them (owned, level, badges). The
// definitions are built in code on every start; the save file keeps only the player's state,
// which PostLoadGame merges with a fresh table.
class RecipeManager {
public:
    // The highest beaten difficulty at which the shop opens; also recipe 48's store availability.
    static constexpr int FIRST_LEVEL_SHOP_RECIPE = 4;
    // Number of built-in recipes; their ids are 1 to RECIPE_COUNT.
    static constexpr int RECIPE_COUNT = 49;

    // --- life cycle ---
    // A new game's recipes: the full table, recipes 1, 3 and 9 owned, recipeUnlockCount 3.
    void Init();
    // Appends the built-in recipes to rl, in id order.
    static void FillRecipeList(std::vector<RecipeData>& rl);

    // --- lookups and unlocks ---
    // The first recipe of recipeList with that id, or null.
    RecipeData* GetRecipeByID(int id);
    const RecipeData* GetRecipeByID(int id) const;
    // The three steps of every unlock (commander reward, shop purchase): owned, new, counted.
    void UnlockRecipe(RecipeData& rd);
    // The highest beaten difficulty rose from before to after: every recipe not owned whose store
    // availability s satisfies before < s <= after gets the new badge. True if any did.
    bool MarkNewShopRecipes(int before, int after);

    // --- saving ---
    // Nothing to prepare.
    void PrepareSaveGame() {}
    // Merges the loaded state with a fresh table and recounts recipeUnlockCount: every loaded
    // entry takes its table recipe's definition, table recipes missing from the save are
    // appended (not owned), entries with unknown ids stay without a definition.
    void PostLoadGame();
    // Checks the loaded state of every recipe (RecipeData::Validate). False with the reason in
    // error (if given); writes no log line. The save-file loader fails its attempt on false.
    bool Validate(std::string* error = nullptr) const;

    // The recipes; saved, each with its saved fields only.
    std::vector<RecipeData> recipeList;
    // Owned recipes (not saved): 3 for a new game, recounted after a load, +1 per unlock.
    int recipeUnlockCount = 0;

    QUORBEL_JSON_FIELDS(recipeList)
};
