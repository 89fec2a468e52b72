#pragma once

#include "combat/units/HeroData.h"
#include "state/DroneUpgradeData.h"
#include "ui/StaticOverlayMenu.h"

class CraftingData;

// The drone and crafting upgrade dialog: its panel (MenuComponentBuyDroneUpgrade) shows one drone
// attribute or one workshop item and buys its next level. It closes by the close protocol (exit
// button, a tap outside, or the panel after an equip).
class MenuBuyDroneUpgrade : public StaticOverlayMenu {
public:
    void InitComponents() override;
    void SetAttribute(DroneUpgradeData::Attributes a) { dAttribute = a; }
    void SetCraftingData(CraftingData* cd) { craftingData = cd; }
    void SetSelectedFromUser(HeroData::HeroID id) { selectedFromUser = id; }

    // The crafting item (a record of the crafting table, or null), the hero it was opened for and
    // the drone attribute (NONE where not given); set by the menu factory before Create.
    CraftingData* craftingData = nullptr;
    HeroData::HeroID selectedFromUser = HeroData::HeroID::NONE;
    DroneUpgradeData::Attributes dAttribute = DroneUpgradeData::Attributes::NONE;
};
