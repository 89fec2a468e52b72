#pragma once

#include "ui/ScrollableMenu.h"

// The production screen of one of the two production buildings, a full-screen menu. It holds no
// panels yet: an empty menu whose exit button asks the menu factory to close it.
class MenuFoodProduction : public ScrollableMenu {
public:
    // Which building's production line the screen serves: 0 the first, 1 the second; set by the
    // menu factory before Create.
    int foodProductionBuildingID = 0;
};
