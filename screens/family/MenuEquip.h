#pragma once

#include "ui/StaticOverlayMenu.h"

class CraftingData;

// The equip dialog of a crafted item, opened from the crafting dialog: its panel
// (MenuComponentEquip) chooses who carries the item. It closes by the close protocol (exit button,
// a tap outside) or by its "EQUIP" button.
class MenuEquip : public StaticOverlayMenu {
public:
    void InitComponents() override;

    // The item (a record of the crafting table, or null) and whether the dialog was opened from the
    // workshop; set by the menu factory before Create.
    CraftingData* craftingData = nullptr;
    bool isWorkshop = false;
};
