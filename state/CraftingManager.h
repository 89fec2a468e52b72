#pragma once

// The workshop's craftable items (armour, weapon mods, helper gadgets) with their levels, and
// the player's crafting materials. No items are defined yet.
class CraftingManager {
public:
    // A new game's crafting state.
    void Init();
    void PrepareSaveGame();
    void PostLoadGame();
};
