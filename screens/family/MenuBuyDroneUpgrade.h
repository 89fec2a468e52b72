#pragma once

#include "combat/units/HeroData.h"
#include "state/DroneUpgradeData.h"
#include "ui/StaticOverlayMenu.h"

class CraftingData;

// The drone and crafting upgrade dialog. It holds no panels yet: an empty overlay that closes by
// the close protocol (exit button, a tap outside).
class MenuBuyDroneUpgrade : public StaticOverlayMenu {
public:
    // The crafting item (a record of the crafting table, or null), the hero it was opened for and
    // the drone attribute (NONE where not given); set by the menu factory before Create.
    CraftingData* craftingData = nullptr;
    HeroData::HeroID selectedFromUser = HeroData::HeroID::NONE;
    DroneUpgradeData::Attributes dAttribute = DroneUpgradeData::Attributes::NONE;
};
