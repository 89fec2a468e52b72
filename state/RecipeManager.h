#pragma once

// Owns the built-in recipes with the player's state of them (owned, level, badges). No recipe
// table yet: the list is empty.
class RecipeManager {
public:
    // The highest beaten difficulty at which the shop opens.
    static constexpr int FIRST_LEVEL_SHOP_RECIPE = 4;

    // A new game's recipes.
    void Init();
    void PrepareSaveGame();
    void PostLoadGame();

    // Number of owned recipes.
    int recipeUnlockCount = 0;
};
