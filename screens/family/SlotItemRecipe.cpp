/*
 * Lays out a recipe's current values from y = 0 upward, measuring each text to place the next, and
 * keeps the handles of what changes later. Create fixes the positions, and Refresh afterwards only
 * rewrites texts and colours. Update compares the shown stocks with the warehouse in each call,
 * steps them down and calls Refresh when one moved. It also runs the flash, whose end result is
 * passed on to the parent card.
 */
#include "screens/family/SlotItemRecipe.h"

#include <string>

#include "core/GameManager.h"
#include "hud/HUDManager.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "state/LootStorage.h"
#include "state/RecipeData.h"
#include "state/WarehouseManager.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

using P = UpgradeParts;

// Ingredient icons: scale 0.58 of a 112-pixel icon, so 64.96 tall.
constexpr float kIconScale = 0.58f;
constexpr float kIconHalf = 32.48f;
constexpr float kIconSize = 64.96f;

// Null while there is no GameManager. The slot still builds then: stocks start at 0 and each
// ingredient is coloured as missing.
WarehouseManager* Warehouse() {
    return GameManager::instance ? GameManager::instance->GetWarehouseManager() : nullptr;
}

std::string TimeLine(const RecipeData& r) {
    return P::Text("PRODUCTION_TIME_LONG") + ": " +
           HUDManager::CountdownToString(static_cast<float>(r.GetLevelBasedDuration()));
}

}  // namespace

UpgradeSlotItem* SlotItemRecipe::Create(ComponentUpgrade* p, float w, float minH, float s, float sc) {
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
    // The three vectors get one entry per ingredient and share the index i. Refresh loops over the
    // texts but also reads the counts, so the sizes must stay equal.
    recipeIngredientIcon.assign(n, {});
    recipeIngredientText.assign(n, {});
    visualWarehouseIngredientCount.assign(n, 0);

    // Production time, then the sales price above it.
    productionTimeText = P::Label(holder, TimeLine(r), 32, {0, 0, -0.1f});
    // A label's height is known only after it is made, so it starts at the origin and is then
    // moved. Its y is its centre: half its height puts the lower edge at 0.
    const float h1 = P::Size(productionTimeText).y;
    P::Move(productionTimeText, {0, h1 / 2, -0.1f});
    float d = h1 + s;
    salesPriceY = d;
    salesPriceText = P::Label(holder, P::Text("SALES_PRICE_LONG") + ": ", 32, {0, 0, -0.1f});
    const engine::Vec2 s2 = P::Size(salesPriceText);
    // Scales the 96-pixel coin with the text height: a label 27 tall gives 0.5, so the coin is 48
    // wide and its centre lies 24 past its left edge.
    const float l = s2.y / 54;
    P::Move(salesPriceText, {0, d + s2.y / 2, -0.1f});
    salesPriceIcon =
        P::Sprite("GFX/HUD/icon_money_96", holder, {l * 96 / 2 + s2.x + s, d + s2.y / 2, -0.1f}, l);
    salesPriceNumber = P::Label(holder, HUDManager::GetNumberText(r.GetLevelBasedPrice()), 32,
                                {l * 96 + s2.x + 2 * s, d + s2.y / 2, -0.1f});

    // The dish picture.
    recipeIcon = P::DishSprite(r.imageGfx, holder, {0, 0, -0.1f}, 1.25f);
    const engine::Vec2 dish = P::SpriteSize(recipeIcon);
    const float v = 1.25f * dish.x;
    d += s2.y + s;
    P::Move(recipeIcon, {v / 2, d + 1.25f * dish.y / 2, -0.1f});
    d += 1.25f * dish.y;
    height = d;

    // The ingredient list hangs down from the picture's top, beside it.
    ingredientsHeader = P::Label(holder, P::Text("INGREDIENTS") + ":", 32, {0, 0, -0.1f});
    const float hh = P::Size(ingredientsHeader).y;
    P::Move(ingredientsHeader, {v + 2 * s, height - hh / 2, -0.1f});
    float y = height - hh - s;
    WarehouseManager* wm = Warehouse();
    for (size_t i = 0; i < n; ++i) {
        recipeIngredientIcon[i] =
            P::Sprite("GFX/" + LootStorage::GetGFXFile(r.ingredientList[i].lootType), holder,
                      {v + kIconHalf + 1.5f * s, y - kIconHalf, -0.1f}, kIconScale);
        visualWarehouseIngredientCount[i] = wm ? wm->GetWarehouseIngredientCount(r.ingredientList[i]) : 0;
        recipeIngredientText[i] = P::Label(holder, "", 32, {v + kIconSize + 2.5f * s, y - kIconHalf, -0.2f});
        // Rows sit half a spacer closer than the icon is tall: with s = 16 each one starts 56.96
        // below the one before.
        y = y - kIconSize + 0.5f * s;
    }
    // The ingredient labels were made empty; this gives them their first text and colour. It needs
    // the stock counts filled in above.
    Refresh();
    flash.Create(recipeIcon.Get());
    (void)minH;
    return this;
}

void SlotItemRecipe::ColourIngredient(int i) {
    WarehouseManager* wm = Warehouse();
    // Judges by the real warehouse, not by the shown count, so during a count-down the colour can
    // already say missing while the number in brackets is still higher.
    const bool enough = wm && recipeData && wm->CheckWarehouseForIngredient(*recipeData, i);
    MenuText::SetColors(recipeIngredientText[static_cast<size_t>(i)], enough ? P::WHITE : MISSING_FACE,
                        enough ? P::BLACK : MISSING_OUTLINE);
}

void SlotItemRecipe::Refresh() {
    if (!recipeData) return;
    const RecipeData& r = *recipeData;
    for (size_t i = 0; i < recipeIngredientText.size(); ++i) {
        const int k = static_cast<int>(i);
        MenuText::SetText(recipeIngredientText[i],
                          HUDManager::GetNumberText(r.GetLevelBasedIngredientAmount(k)) + " (" +
                              HUDManager::GetNumberText(visualWarehouseIngredientCount[i]) + ")");
        ColourIngredient(k);
    }
    MenuText::SetText(productionTimeText, TimeLine(r));
    MenuText::SetText(salesPriceNumber, HUDManager::GetNumberText(r.GetLevelBasedPrice()));
}

void SlotItemRecipe::Update(float dt) {
    if (WarehouseManager* wm = Warehouse(); wm && recipeData) {
        bool changed = false;
        for (size_t i = 0; i < visualWarehouseIngredientCount.size() && i < recipeData->ingredientList.size();
             ++i) {
            const int c = wm->GetWarehouseIngredientCount(recipeData->ingredientList[i]);
            int& v = visualWarehouseIngredientCount[i];
            // Only a falling stock is followed. StepDown takes at least one unit and never passes
            // c: from 40 toward 5 it removes 1 + 35 / 17 = 3 and gives 37, then 35, and a gap of 1
            // closes exactly.
            if (c < v) {
                v = StepDown(v, c);
                changed = true;
            }
        }
        if (changed) Refresh();
    }
    // The flash is advanced even without recipe data, as flash.Update is evaluated first; a true
    // result makes the parent refresh the card.
    if (flash.Update(dt) && parent) parent->RefreshAfterVisualLevelUp();
}
