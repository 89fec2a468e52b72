/*
 * Shows what a recipe yields one level up. Create measures the title and the three row labels
 * first, because their sizes decide the slot's height and the x of the value column, and then
 * places everything from the top down. The box is made last, at the finished size. Refresh
 * rewrites the title and the values for the level that ShownLevel picks, without moving or
 * resizing anything.
 */
#include "screens/family/SlotItemRecipeUpgrade.h"

#include <algorithm>
#include <string>

#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "state/LootStorage.h"
#include "state/RecipeData.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/TiledBox.h"

namespace {

using P = UpgradeParts;

constexpr float kIconHalf = 32.48f;
constexpr float kIconSize = 64.96f;

// Levels count from 0, so the last one is MAX_LEVEL - 1. With MAX_LEVEL 20, level 18 still gives
// 20 < 20, false, and the next-level title; level 19 gives 20 < 21 and the maximum title.
std::string TitleOf(const RecipeData& r) {
    return P::Text(RecipeData::MAX_LEVEL < r.level + 2 ? "MAX_LEVEL" : "NEXT_LEVEL");
}

}  // namespace

// At the last level there is no next one, so the slot keeps showing that level's own values: with
// MAX_LEVEL 20, level 18 and level 19 both give 19.
int SlotItemRecipeUpgrade::ShownLevel(int level) { return std::min(level + 1, RecipeData::MAX_LEVEL - 1); }

UpgradeSlotItem* SlotItemRecipeUpgrade::Create(ComponentUpgrade* p, float w, float minH, float s, float sc) {
    parent = p;
    width = w;
    spacer = s;
    scale = sc;
    recipeData = p ? p->recipeData : nullptr;
    engine::SceneObject* holder = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    contentHolder = holder ? holder->Handle() : engine::ObjectHandle();
    if (!recipeData || !holder) return this;
    const RecipeData& r = *recipeData;
    const size_t n = r.ingredientList.size();

    nextLevelText = P::Label(holder, TitleOf(r), 40, {0, 0, -0.1f});
    const float a = P::Size(nextLevelText).y;
    recipeIngredientsText = P::Label(holder, P::Text("INGREDIENTS") + ":", 32, {0, 0, -0.1f});
    recipePriceText = P::Label(holder, P::Text("SALES_PRICE_SHORT") + ":", 32, {0, 0, -0.1f});
    recipeDurationText = P::Label(holder, P::Text("PRODUCTION_TIME_SHORT") + ":", 32, {0, 0, -0.1f});
    engine::Vec2 ingredients = P::Size(recipeIngredientsText);
    const engine::Vec2 price = P::Size(recipePriceText);
    const engine::Vec2 duration = P::Size(recipeDurationText);
    // A long ingredients label gives up width, never the value column.
    if (ingredients.x > 0.45f * w) {
        // Shrinks the font by the ratio of allowed to measured width: with w = 400 the limit is
        // 180, so a label 240 wide drops from size 32 to 24. The width is then set to the limit
        // instead of being measured again.
        MenuText::SetFontSize(recipeIngredientsText, 32 * 0.45f * w / ingredients.x);
        ingredients.x = 0.45f * w;
    }
    // The widest of the three labels sets where the value column starts, so that values of all
    // rows line up.
    const float g = std::max({ingredients.x, price.x, duration.x});
    const float hh = ingredients.y, f = price.y, t = duration.y;
    // The 8 * s are the gaps used below: two above the title, two under it, two between price and
    // duration, and two left at the bottom. When minH is larger, the extra room also ends up at
    // the bottom, since the layout starts from the top.
    height = std::max(minH, a + f + t + 64 * static_cast<float>(n) + 8 * s);

    const float top = height - 2 * s;
    P::Move(nextLevelText, {2 * s, top - a / 2, -0.1f});
    const float y1 = top - 2 * s - a;
    P::Move(recipeIngredientsText, {2 * s, y1 - hh / 2, -0.1f});
    const float e = y1 - 64 * static_cast<float>(n);
    const float priceY = e - f / 2;
    const float durationY = e - 2 * s - f - t / 2;
    P::Move(recipePriceText, {2 * s, priceY, -0.1f});
    P::Move(recipeDurationText, {2 * s, durationY, -0.1f});

    const float x0 = g + 1.5f * s + kIconHalf;
    // The icons start half a label above y1, which centres a label 32.48 tall on the first icon:
    // both centres are then 16.24 below y1.
    float y = y1 + hh / 2;
    recipeIngredientIcon.assign(n, {});
    recipeIngredientText.assign(n, {});
    for (size_t i = 0; i < n; ++i) {
        recipeIngredientIcon[i] = P::Sprite("GFX/" + LootStorage::GetGFXFile(r.ingredientList[i].lootType),
                                            holder, {x0 + 1.5f * s, y - kIconHalf, -0.1f}, 0.58f);
        recipeIngredientText[i] = P::Label(holder, "", 32, {g + 4 * s + kIconSize, y - kIconHalf, -0.2f});
        y = y - kIconSize + 0.5f * s;
    }
    const int shown = ShownLevel(r.level);
    productionTimeText =
        P::Label(holder, HUDManager::CountdownToString(static_cast<float>(r.GetLevelBasedDuration(shown))),
                 32, {x0, durationY, -0.1f});
    salesPriceText =
        P::Label(holder, HUDManager::GetNumberText(r.GetLevelBasedPrice(shown)), 32, {0, 0, -0.1f});
    // The coin follows the height of the number, so the number is made first and moved behind the
    // coin afterwards. A height of 27 gives k = 0.5, a coin 48 wide with its centre 24 from x0.
    const float k = P::Size(salesPriceText).y / 54;
    salesPriceIcon = P::Sprite("GFX/HUD/icon_money_96", holder, {x0 + k * 48, priceY, -0.1f}, k);
    P::Move(salesPriceText, {x0 + k * 96 + 8, priceY, -0.1f});
    salesPriceTextX = x0 + k * 96 + s / 2;
    salesPriceTextY = priceY;

    if (auto* box = PrefabFactory::CreateWith<TiledBox>(PrefabFactory::TILED_BOX)) {
        box->Create({"HUD/9patch_box_blue_192"}, w, height, 0);
        box->Object().SetParent(holder);
        box->Object().transform.localPosition = {0, 0, 0};
        box->Object().transform.localScale = {1, 1, 1};
        upgradeBackgroundBox = box->Object().Handle();
    }
    // Gives the ingredient labels, made empty above, their first amounts.
    Refresh();
    return this;
}

void SlotItemRecipeUpgrade::Refresh() {
    if (!recipeData) return;
    const RecipeData& r = *recipeData;
    MenuText::SetText(nextLevelText, TitleOf(r));
    const int shown = ShownLevel(r.level);
    for (size_t i = 0; i < recipeIngredientText.size(); ++i)
        MenuText::SetText(recipeIngredientText[i], HUDManager::GetNumberText(r.GetLevelBasedIngredientAmount(
                                                       static_cast<int>(i), shown)));
    MenuText::SetText(productionTimeText,
                      HUDManager::CountdownToString(static_cast<float>(r.GetLevelBasedDuration(shown))));
    MenuText::SetText(salesPriceText, HUDManager::GetNumberText(r.GetLevelBasedPrice(shown)));
}
