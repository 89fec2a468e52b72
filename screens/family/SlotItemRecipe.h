#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/LevelUpFlash.h"
#include "screens/family/UpgradeSlotItem.h"

class RecipeData;

// The basic slot of a recipe's upgrade card: from the bottom up the production time, the sales
// price, the dish picture with the ingredient rows beside it (amount at the current level and, in
// brackets, the warehouse stock, light red when it does not suffice). The shown stocks count down
// to the warehouse after a production; the slot plays the level-up flash on the dish.
class SlotItemRecipe : public engine::Behaviour, public UpgradeSlotItem {
public:
    static constexpr float LEVEL_UP_START_HEIGHT = LevelUpFlash::LEVEL_UP_START_HEIGHT;
    static constexpr float LEVEL_UP_ANIMATION_TIME = LevelUpFlash::LEVEL_UP_ANIMATION_TIME;
    // An ingredient the warehouse lacks: face and outline.
    static constexpr engine::Color MISSING_FACE = engine::Color::FromBytes(255, 128, 128, 255);
    static constexpr engine::Color MISSING_OUTLINE = engine::Color::FromBytes(64, 0, 0, 255);

    UpgradeSlotItem* Create(ComponentUpgrade* p, float w, float minH, float s, float sc) override;
    engine::SceneObject* GetContent() override { return contentHolder.Get(); }
    float GetHeight() override { return height; }
    float GetWidth() override { return width; }
    void Refresh() override;
    void OnLevelUp() override { flash.OnLevelUp(); }
    // Stock count-down, then the level-up animation.
    void Update(float dt) override;

    // The shown stock steps from v toward a lower stock c: one unit plus a seventeenth of the gap.
    static int StepDown(int v, int c) { return v - 1 - (v - c) / 17; }

    engine::ObjectHandle contentHolder;
    engine::ObjectHandle recipeIcon;
    engine::ObjectHandle ingredientsHeader;
    std::vector<engine::ObjectHandle> recipeIngredientIcon;
    std::vector<engine::ObjectHandle> recipeIngredientText;
    engine::ObjectHandle salesPriceText, salesPriceIcon, salesPriceNumber;
    engine::ObjectHandle productionTimeText;
    LevelUpFlash flash;
    ComponentUpgrade* parent = nullptr;
    float width = 0, height = 0, scale = 1, spacer = 0;
    RecipeData* recipeData = nullptr;
    // The warehouse stock shown per ingredient.
    std::vector<int> visualWarehouseIngredientCount;
    float salesPriceY = 0;

private:
    void ColourIngredient(int i);
};
