#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/ScrollableMenu.h"

// The kitchen of one of the two production buildings, a full-screen menu of two columns: on the
// left the production queue box (MenuComponentInventoryFoodProduction) above a picture of the
// kitchen, on the right the recipe list (MenuComponentInventoryRecipes). Its exit button asks the
// menu factory to close it.
class MenuFoodProduction : public ScrollableMenu {
public:
    // Start heights of the panels, reference pixels.
    static constexpr float QUEUE_START_HEIGHT = 256;
    static constexpr float PANEL_START_HEIGHT = 512;
    // The picture below the queue, below "GFX/".
    static inline const std::string PICTURE = "Menu/menu_art_kitchen_596";

    // The queue box and the picture on the left, the recipe list on the right.
    void InitComponents() override;
    // Every column's glide stops; the columns keep their offsets.
    void ResetScrollPosition() override;

    // Which building's production line the screen serves: 0 the first, 1 the second; set by the
    // menu factory before Create.
    int foodProductionBuildingID = 0;
    // The panels, for the tests and the tutorial hands.
    engine::ObjectHandle queuePanel, picturePanel, recipePanel;
};
