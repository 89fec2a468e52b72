/*
 * Fills the kitchen's two columns with three panels, each of which is skipped if its prefab does
 * not yield the component. The queue and the recipe list receive the same building ID and the
 * selectable type derived from it, so both refer to one production building. Heights are settled
 * after the panels have been added.
 */
#include "screens/worldmap/MenuFoodProduction.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"
#include "screens/worldmap/MenuComponentInventoryRecipes.h"
#include "ui/MenuComponentMenuImage.h"
#include "worldmap/WorldMapSelectable.h"

void MenuFoodProduction::InitComponents() {
    ScrollableMenu::InitComponents();
    // ID 0 gives PRODUCTION_1; 1, or another nonzero value, gives PRODUCTION_2.
    const auto building = foodProductionBuildingID != 0 ? WorldMapSelectable::SelectableType::PRODUCTION_2
                                                        : WorldMapSelectable::SelectableType::PRODUCTION_1;
    if (auto* queue = PrefabFactory::CreateWith<MenuComponentInventoryFoodProduction>(
            PrefabFactory::MENU_COMPONENT_INVENTORY_FOOD_PRODUCTION)) {
        // The building is set before CreateWithBox, so the panel already knows it when it is
        // built.
        queue->foodProductionBuildingID = foodProductionBuildingID;
        queue->SetWorldMapSelectable(building);
        queue->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BEIGE, QUEUE_START_HEIGHT);
        AddComponent(&queue->Object(), 0);
        queuePanel = queue->Object().Handle();
    }
    MenuComponentMenuImage* picture =
        PrefabFactory::CreateWith<MenuComponentMenuImage>(PrefabFactory::MENU_COMPONENT_MENU_IMAGE);
    if (picture) {
        picture->SetImageName(PICTURE);
        picture->CreateWithoutBox(this, 0, PANEL_START_HEIGHT);
        AddComponent(&picture->Object(), 0);
        picturePanel = picture->Object().Handle();
    }
    if (auto* recipes = PrefabFactory::CreateWith<MenuComponentInventoryRecipes>(
            PrefabFactory::MENU_COMPONENT_INVENTORY_RECIPES)) {
        recipes->foodProductionBuildingID = foodProductionBuildingID;
        recipes->SetWorldMapSelectable(building);
        recipes->CreateWithBox(this, 1, MenuBaseComponent::MENU_BOX_EMPTY, PANEL_START_HEIGHT);
        AddComponent(&recipes->Object(), 1);
        recipePanel = recipes->Object().Handle();
    }
    // The picture shares column 0 with the queue, so its height is updated first and the column's
    // height after it.
    if (picture) picture->UpdateHeight();
    UpdateHeight(0);
}

void MenuFoodProduction::ResetScrollPosition() {
    // Clears the speeds alone, for each column; no offset is written.
    for (float& s : scrollSpeed) s = 0;
}
