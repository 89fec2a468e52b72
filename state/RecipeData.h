#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/playfield/LootData.h"
#include "engine/data/Json.h"

// One dish: its definition (ingredients, base price and cooking time, texts, sprite, rarity),
// fixed in code, and the player's state of it (owned, upgrade level, badges), which is saved.
// The price, time, ingredient and upgrade-cost formulas take the level as an argument and read
// nothing but the recipe, so they can be checked without the game manager.
class RecipeData {
public:
    enum class Rarity : int { NONE = 0, NORMAL = 1, EXPERT = 2, LEGENDARY = 3 };

    // One ingredient of a dish.
    struct Ingredient {
        // The loot that is used up; regular loot.
        LootData::LootType lootType = LootData::LootType::NONE;
        // Units at level 0.
        int amount = 0;
    };

    // Number of levels: 0 to 19.
    static constexpr int MAX_LEVEL = 20;
    // The cost returned for an upgrade beyond level 19.
    static constexpr int MAX_PRICE = 99999999;
    // storeAvailabilty of a recipe that the shop never offers.
    static constexpr int NOT_IN_STORE = 99999;
    // Sale price factor by level.
    static constexpr std::array<float, MAX_LEVEL> SALES_PRICE_LEVEL_LOOKUP{
        1.0f,  1.11f, 1.23f, 1.37f, 1.52f, 1.69f, 1.87f, 2.08f, 2.3f,  2.58f,
        2.89f, 3.24f, 3.63f, 4.06f, 4.55f, 5.09f, 5.71f, 6.38f, 7.15f, 8.0f};
    // Crystals per tier for reaching a level, by target level.
    static constexpr std::array<int, MAX_LEVEL> RECIPE_DIAMOND_UPGRADE_BASE_PRICE{
        0, 1, 2, 3, 4, 5, 7, 9, 12, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};
    // Cash cost of reaching a level as a factor of the base price, by target level.
    static constexpr std::array<float, MAX_LEVEL> RECIPE_UPGRADE_BASE_PRICE_MULTIPLIER{
        0.0f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
        2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f};

    // --- definition ---
    // A level-0 recipe that the shop never offers, without ingredients; p in cash, d in seconds.
    void Create(int id, std::string igfx, std::string n, std::string dsc, Rarity r, int p, int d);
    // Appends an ingredient of a units at level 0.
    void AddIngredient(LootData::LootType lt, int a);
    // The lowest highest-beaten difficulty at which the shop offers the recipe.
    void SetStoreAvailability(int sa) { storeAvailabilty = sa; }
    // Takes price, duration, store availability, texts, sprite, rarity and ingredients from def
    // and keeps this recipe's id and player state (loading merges saved state with the table).
    void TakeDefinitionFrom(const RecipeData& def);

    // --- prices and times ---
    // price and duration truncated.
    int GetBasePrice() const { return static_cast<int>(price); }
    int GetBaseDuration() const { return static_cast<int>(duration); }
    // 1 to 4: one plus one for each of price >= 5000, >= 30000 and >= 80000.
    int GetRecipeTier() const;
    // Crystal price in the shop, by tier and rarity (150 to 500).
    int GetPurchasePrice() const;
    // Sale price in cash at the own level, or at level l (above 19 counts as 19, below 0 as 0),
    // rounded down to a step that grows with the price.
    int GetLevelBasedPrice() const { return GetLevelBasedPrice(level); }
    int GetLevelBasedPrice(int l) const;
    // Cash and crystal cost of reaching level L (callers pass level + 1); MAX_PRICE beyond 19.
    int64_t GetRecipeUpgradeCashCost(int L) const;
    int GetRecipeUpgradeCrystalCost(int L) const;
    // The player can pay the next upgrade: crystals tested first, then cash. The first form
    // reads the player record (false without one).
    bool CanAffordUpgrade() const;
    bool CanAffordUpgrade(int64_t cash, int crystals) const;
    // Cooking time in whole seconds at the own level or at level l.
    int GetLevelBasedDuration() const { return GetLevelBasedDuration(level); }
    int GetLevelBasedDuration(int l) const;
    // Units of ingredient index at level 0, at the own level or at level l; 0 past the list.
    int GetBaseIngredientAmount(int index) const;
    int GetLevelBasedIngredientAmount(int index) const { return GetLevelBasedIngredientAmount(index, level); }
    int GetLevelBasedIngredientAmount(int index, int l) const;

    // --- player state ---
    bool IsCollected() const { return collected; }
    // Owning a recipe also raises the tutorial condition of a new recipe.
    void SetCollected(bool c);
    // A new badge also asks for the card's shine once.
    void SetIsNew(bool n);

    // --- loading ---
    // Checks loaded state: level 0..19 (it indexes the price tables) and clickLevelUpgradeBadge
    // 0..20. False with the reason in error (if given); writes no log line.
    bool Validate(std::string* error = nullptr) const;

    // One or two ingredients (not saved).
    std::vector<Ingredient> ingredientList;
    // Base sale price in cash at level 0 (not saved).
    float price = 0;
    // Base cooking time in seconds at level 0 (not saved).
    float duration = 0;
    // Upgrade level, 0 to 19.
    int level = 0;
    // Recipe id, 1 to 49 for the table; list position = id - 1.
    int uniqueID = 0;
    // The player owns the recipe.
    bool collected = false;
    // Lowest highest-beaten difficulty at which the shop offers it; NOT_IN_STORE: never (not saved).
    int storeAvailabilty = NOT_IN_STORE;
    // Localisation keys of name and description, "RECIPE_<id>" and "RECIPE_<id>_DESC" (not saved).
    std::string name;
    std::string description;
    // Sprite name in the "dishes" atlas (not saved).
    std::string imageGfx;
    // Rarity (not saved).
    Rarity rarity = Rarity::NONE;
    // The card shows the badge of a new recipe.
    bool isNew = false;
    // The card plays its shine once and then clears this.
    bool isNewSpecialAnimation = false;
    // level + 1 when the upgrade screen was last opened with the upgrade affordable; 0: never.
    int clickLevelUpgradeBadge = 0;

    QUORBEL_JSON_FIELDS(level, uniqueID, collected, isNew, isNewSpecialAnimation, clickLevelUpgradeBadge)
};
