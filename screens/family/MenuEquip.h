#pragma once

#include "ui/StaticOverlayMenu.h"

class CraftingData;

// The equip dialog of a crafted item. It holds no panels yet: an empty overlay that closes by the
// close protocol (exit button, a tap outside).
class MenuEquip : public StaticOverlayMenu {
public:
    // The item (a record of the crafting table, or null) and whether the dialog was opened from the
    // workshop; set by the menu factory before Create.
    CraftingData* craftingData = nullptr;
    bool isWorkshop = false;
};
