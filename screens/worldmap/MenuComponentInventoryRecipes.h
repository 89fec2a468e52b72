#pragma once

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class ItemInventoryRecipe;
class RecipeData;

// The recipe list of the production screen: one card per owned recipe, three to a row, the most
// profitable dishes that can be cooked now first. It cooks what its cards ask for: the ingredients
// leave the warehouse and the dish joins the building's queue, or a tooltip says why not.
//
// The screen sets foodProductionBuildingID and the selectable type before CreateWithoutBox.
class MenuComponentInventoryRecipes : public MenuBaseComponent, public GameEventReceiver {
public:
    // The reference card size.
    const float ITEM_SIZE = 240;
    const float ITEM_HEIGHT = 252;
    static constexpr float TOP_SPACER_HEIGHT = 8;
    // Tooltips on a card: height above the card, depth and time, seconds.
    static constexpr float TOOLTIP_RAISE = 96;
    static constexpr float TOOLTIP_SECONDS = 2.5f;
    // Sort value subtracted from a recipe the warehouse cannot cook now.
    static constexpr float NOT_COOKABLE_PENALTY = 100000;

    // --- panel ---
    // Grid and gap; the cards sorted; on the bus.
    void AddComponents() override;
    void Update(float dt) override { MenuBaseComponent::Update(dt); }
    // The base disposal, then off the bus.
    void Dispose() override;
    void OnObjectClicked(engine::SceneObject* o) override {}
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- list ---
    // The number of owned recipes.
    int GetItemCount() const;
    // Higher first: cash per second of cooking, slightly favouring short dishes; recipes that
    // cannot be cooked now last.
    static float GetSortOrder(const RecipeData& rd, bool cookable);
    float GetSortOrder(const RecipeData& rd) const;
    // Cards of recipes that left the table go; every owned recipe without a card gets one, in sort
    // order when sorted, else in table order.
    void UpdateInventoryList(bool sorted, float updateDelay);
    // Every card recoloured from the stock now.
    void UpdateRecipeIngredientsList();
    // Cooks one dish of rd on this box's line, or says why not.
    void StartFoodProduction(const RecipeData& rd);
    ComponentBaseItemList* Grid() const;

    // --- state ---
    engine::ObjectHandle itemList, topSpacer;
    float itemWidth = 0, itemHeight = 0;
    int foodProductionBuildingID = 0;

private:
    // The table's record at the address an event carried, or null when the table holds none there.
    static RecipeData* LiveRecipe(const GameEventManager::EventObject& o);
    void ShowTooltipOnCards(int recipeID, const std::string& title) const;
};
