#pragma once

#include "engine/scene/Component.h"

// A building or level area on the world map. For now it holds only which building it is; the
// identifier is also what the event bus, the menus and the production and storage screens share.
class WorldMapSelectable : public engine::Behaviour {
public:
    // Which building a selectable is, and which building a screen serves.
    enum class SelectableType : int {
        NONE = 0,           // no building
        HOME = 1,           // the family's farmhouse; opens the family screen
        OFFICE = 2,         // not placed on the map
        PRODUCTION_1 = 10,  // first production building (kitchen, production line 0)
        PRODUCTION_2 = 11,  // second production building (production line 1), bought once
        STORAGE = 15,       // warehouse
        SHOP = 16,          // shop
        WEAPON_SHOP = 17,   // workshop: weapons, crafting, drone
        LEVEL_ZONE = 20,    // a level area; the selectable's level zone tells which
    };

    // Shows nothing yet: the building has no picture or labels. amount: cash.
    void ShowSales(int /*amount*/) {}

    // Which building or area this is; set by whoever places it on the map.
    SelectableType selectableType = SelectableType::NONE;
    // The building has news for the player; nothing shows it yet.
    bool hasNew = false;
};
