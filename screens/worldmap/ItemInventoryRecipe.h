#pragma once

#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseItem.h"

class DefaultButton;
class PurchaseDefaultButton;
class RecipeData;
class TiledBar;

// The recipe card of the production screen's recipe list and of the shop's offers: on the upper
// card the rarity frame with the dish, the level, the ingredients (red where the warehouse lacks
// them), the sale price and the badges of a new recipe and of an affordable upgrade; below it the
// start button with the cooking time, or, for a recipe the player does not own, the crystal price.
// The card changes nothing: a tap on the upper card asks for the recipe's upgrade popup; the start
// button asks to cook one dish (a long press shows the ingredients in the HUD), or, for sale, asks
// for the upgrade popup too.
//
// The card names its recipe by id and finds it in the recipe table whenever it reads it, so that
// it never holds on to a table a loaded save has replaced. Made from
// PrefabFactory::ITEM_INVENTORY_RECIPE.
class ItemInventoryRecipe : public BaseItem {
public:
    // The upper card's reference space.
    static constexpr float CARD_WIDTH = 320;
    static constexpr float CARD_HEIGHT = 224;
    // Colours of an ingredient amount the warehouse does not cover.
    static constexpr engine::Color MISSING_FACE = engine::Color::FromBytes(255, 128, 128, 255);
    static constexpr engine::Color MISSING_OUTLINE = engine::Color::FromBytes(64, 0, 0, 255);
    // The upgrade badge grows and shrinks at this rate, per second.
    static constexpr float BADGE_SPEED = 6;

    // --- life cycle ---
    // The card for rd at w x h card units, input depth tz, touch scale ts.
    void Create(const RecipeData& rd, float w, float h, float tz, float ts);
    // Both buttons leave the input router.
    void Dispose() override;

    // --- refresh ---
    // Ingredient colours and, for an owned recipe, the start bar's look from the stock now; the
    // tutorial hand renewed.
    void UpdateElements();
    // The recipe's level changed: amounts, price, level, cooking time; a step of the upgrade
    // tutorial.
    void OnLevelUpdate();
    // The tutorial hand for the first recipe, when its quest asks for one.
    void CheckForTutorialPointer();

    // --- per frame ---
    // Level, new badge, upgrade badge, tutorial hand.
    void Update(float dt) override;

    // --- queries ---
    // The recipe in the live table, or null.
    RecipeData* Recipe() const;

    // --- state ---
    engine::ObjectHandle recipeButton, recipeBackgroundBox, recipeFoodIcon;
    std::vector<engine::ObjectHandle> recipeIngredientIcon, recipeIngredientText;
    engine::ObjectHandle recipePriceIcon, recipePriceText, levelIcon, levelText, newBadge, upgradeBadge;
    engine::ObjectHandle startButton, startButtonBackground, startButtonText, startButtonIcon;
    engine::ObjectHandle tutorialPointer;
    bool hasTutorialPointer = false;
    // The recipe's id.
    int recipeID = 0;
    int visualLevel = 0;
    float buttonScaleX = 1, buttonScaleY = 1;
    engine::Vec3 priceTextScale{12.25f, 12.25f, 1};
    float touchScale = 1;
    float buttonHeight = 0;
    float buttonSpacer = -4;
    float recipeBackgroundHeight = 0, recipeBackgroundWidth = 0;
    float overScale = 0.14f;
    float offsetScaleX = 1.5f, offsetScaleY = 2;
    float buttonOffsetX = 22.4f, buttonOffsetY = 15.68f;
    // The player does not own the recipe; fixed at creation.
    bool forSale = false;
    bool hasNewBadge = false;
    int shineFXCount = 0;
    bool hasUpgradeBadge = false;
    // Scale factor of the upgrade badge, 0..1.
    float upgradeBatchStatus = 0;
    // Seconds of the new badge's animation.
    float animT = 0;

private:
    void PlacePrice();
    // Whether the upgrade badge is withheld for this recipe at the player's progress.
    bool UpgradeBadgeWithheld(const RecipeData& rd) const;
    void RemovePointer();
    TiledBar* StartBar() const;
};
