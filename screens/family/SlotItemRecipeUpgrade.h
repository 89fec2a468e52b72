#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/UpgradeSlotItem.h"

class RecipeData;

// The upgrade slot of a recipe's card: "NEXT_LEVEL" (or "MAX_LEVEL" at the top) over the
// ingredient amounts, sales price and production time of the next level, on a blue box at least
// as tall as the basic slot less the cost row.
class SlotItemRecipeUpgrade : public engine::Behaviour, public UpgradeSlotItem {
public:
    UpgradeSlotItem* Create(ComponentUpgrade* p, float w, float minH, float s, float sc) override;
    engine::SceneObject* GetContent() override { return contentHolder.Get(); }
    float GetHeight() override { return height; }
    float GetWidth() override { return width; }
    void Refresh() override;
    void OnLevelUp() override {}

    // The level whose values the slot shows: the next one, 19 at most.
    static int ShownLevel(int level);

    engine::ObjectHandle contentHolder;
    engine::ObjectHandle upgradeBackgroundBox;
    engine::ObjectHandle nextLevelText;
    engine::ObjectHandle recipeIngredientsText, recipePriceText, recipeDurationText;
    std::vector<engine::ObjectHandle> recipeIngredientIcon;
    std::vector<engine::ObjectHandle> recipeIngredientText;
    engine::ObjectHandle salesPriceText, salesPriceIcon;
    engine::ObjectHandle productionTimeText;
    ComponentUpgrade* parent = nullptr;
    float width = 0, height = 0, scale = 1, spacer = 0;
    RecipeData* recipeData = nullptr;
    float salesPriceTextX = 0, salesPriceTextY = 0;
};
