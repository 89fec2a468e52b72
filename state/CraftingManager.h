#pragma once

#include "engine/data/Json.h"

// The workshop's craftable items (armour, weapon mods, helper gadgets) with their levels, and
// the player's crafting materials. No items are defined yet.
class CraftingManager {
public:
    // A new game's crafting state.
    void Init();
    void PrepareSaveGame();
    void PostLoadGame();

    // No saved fields yet: the section is an empty object.
    QUORBEL_JSON_FIELDS()
};
