/*
 * Computes a dish's prices, cooking time and ingredient amounts from its base values and a level,
 * and keeps its player state. Sale prices and upgrade costs look up a factor by level and round
 * down to a step; time and amounts shrink linearly with the level. The affordability check builds
 * on the two upgrade costs, which become unpayably large past the last level. Collecting a recipe
 * also reports to the tutorial manager, if there is one.
 */
#include "state/RecipeData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "state/EconomyHub.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

// A level as an index into the per-level tables.
int ClampLevel(int l) { return std::clamp(l, 0, RecipeData::MAX_LEVEL - 1); }

// Round half to even of a single-precision result, taken as a double.
int64_t RoundHalfEven(float f) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(f))); }

// The step a sale price is rounded down to.
int64_t SalePriceStep(int64_t v) {
    if (v >= 250000) return 5000;
    if (v >= 25000) return 1000;
    if (v >= 5000) return 250;
    if (v >= 2500) return 100;
    if (v >= 500) return 25;
    if (v >= 250) return 10;
    return 5;
}

// The step an upgrade's cash cost is rounded down to; it follows the base price.
int64_t UpgradeCostStep(int64_t base) {
    if (base < 500) return 25;
    if (base < 2500) return 50;
    if (base < 10000) return 250;
    return 500;
}

}  // namespace

// Resets level, availability and ingredients but leaves the collected and badge fields as they
// are.
void RecipeData::Create(int id, std::string igfx, std::string n, std::string dsc, Rarity r, int p, int d) {
    uniqueID = id;
    imageGfx = std::move(igfx);
    name = std::move(n);
    description = std::move(dsc);
    rarity = r;
    price = static_cast<float>(p);
    duration = static_cast<float>(d);
    level = 0;
    storeAvailabilty = NOT_IN_STORE;
    ingredientList.clear();
}

void RecipeData::AddIngredient(LootData::LootType lt, int a) { ingredientList.push_back({lt, a}); }

// A new definition field that is not saved must be copied here too, or loaded recipes keep its
// default.
void RecipeData::TakeDefinitionFrom(const RecipeData& def) {
    price = def.price;
    duration = def.duration;
    storeAvailabilty = def.storeAvailabilty;
    name = def.name;
    description = def.description;
    imageGfx = def.imageGfx;
    rarity = def.rarity;
    ingredientList = def.ingredientList;
}

int RecipeData::GetRecipeTier() const {
    return 1 + (price >= 5000 ? 1 : 0) + (price >= 30000 ? 1 : 0) + (price >= 80000 ? 1 : 0);
}

int RecipeData::GetPurchasePrice() const {
    double k = 2.5;
    double b = 4;
    switch (rarity) {
        case Rarity::LEGENDARY:
            k = 3.5;
            b = 6;
            break;
        case Rarity::EXPERT:
            k = 3;
            b = 5;
            break;
        case Rarity::NONE:
        case Rarity::NORMAL:
            break;
    }
    // Halved, floored and multiplied by 50, so prices move in steps of 50. Example: an EXPERT dish
    // of tier 2 gives 2 * 3 + 5 = 11, halved 5.5, floored 5, so 250.
    return static_cast<int>(std::floor((GetRecipeTier() * k + b) * 0.5)) * 50;
}

int RecipeData::GetLevelBasedPrice(int l) const {
    // Example: price 150 at level 9 is 150 * 2.58 = 387; the step is 10, so it sells for 380.
    const int64_t v = RoundHalfEven(price * SALES_PRICE_LEVEL_LOOKUP[ClampLevel(l)]);
    const int64_t step = SalePriceStep(v);
    return static_cast<int>(step * (v / step));
}

int64_t RecipeData::GetRecipeUpgradeCashCost(int L) const {
    if (L > MAX_LEVEL - 1) return MAX_PRICE;
    const int64_t base = GetBasePrice();
    // The step depends on the base price, not on the product. Example: base 150 for level 2 gives
    // 90, and step 25 makes it 75.
    const float product = RECIPE_UPGRADE_BASE_PRICE_MULTIPLIER[ClampLevel(L)] * static_cast<float>(base);
    const auto c = static_cast<int64_t>(std::floor(product));
    const int64_t step = UpgradeCostStep(base);
    return step * (c / step);
}

int RecipeData::GetRecipeUpgradeCrystalCost(int L) const {
    if (L > MAX_LEVEL - 1) return MAX_PRICE;
    return RECIPE_DIAMOND_UPGRADE_BASE_PRICE[ClampLevel(L)] * GetRecipeTier();
}

bool RecipeData::CanAffordUpgrade() const {
    const PlayerData* pd = EconomyHub::Player();
    return pd && CanAffordUpgrade(pd->cash, pd->crystals);
}

bool RecipeData::CanAffordUpgrade(int64_t cash, int crystals) const {
    // At level 19 both costs are MAX_PRICE, which blocks a further upgrade for ordinary balances.
    if (crystals < GetRecipeUpgradeCrystalCost(level + 1)) return false;
    return cash >= GetRecipeUpgradeCashCost(level + 1);
}

int RecipeData::GetLevelBasedDuration(int l) const {
    // The level is not clamped here. At level 19 about 40% of the time is left: 60 seconds become
    // 24.
    return static_cast<int>(RoundHalfEven((1.0f + static_cast<float>(l) / -31.667f) * duration));
}

int RecipeData::GetBaseIngredientAmount(int index) const {
    if (index < 0 || index >= static_cast<int>(ingredientList.size())) return 0;
    return ingredientList[static_cast<size_t>(index)].amount;
}

int RecipeData::GetLevelBasedIngredientAmount(int index, int l) const {
    if (index < 0 || index >= static_cast<int>(ingredientList.size())) return 0;
    const auto amount = static_cast<float>(ingredientList[static_cast<size_t>(index)].amount);
    // Falls to 60% at level 19, so 30 units become 18; the level is not clamped.
    return static_cast<int>(RoundHalfEven((1.0f + static_cast<float>(l) / -47.5f) * amount));
}

void RecipeData::SetCollected(bool c) {
    collected = c;
    if (!c) return;
    // Raised on every call with true, even if the recipe was already owned.
    if (TutorialManager* tm = EconomyHub::Tutorials())
        tm->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_NEW_RECIPE);
}

void RecipeData::SetIsNew(bool n) {
    isNew = n;
    // Clearing the badge leaves a pending shine untouched.
    if (n) isNewSpecialAnimation = true;
}

bool RecipeData::Validate(std::string* error) const {
    const char* why = nullptr;
    if (level < 0 || level >= MAX_LEVEL)
        why = "level out of range";
    else if (clickLevelUpgradeBadge < 0 || clickLevelUpgradeBadge > MAX_LEVEL)
        why = "upgrade badge level out of range";
    // On success error is left unchanged.
    if (why && error) *error = std::string(why) + " (recipe " + std::to_string(uniqueID) + ")";
    return why == nullptr;
}
