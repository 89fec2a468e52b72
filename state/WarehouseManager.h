#pragma once

#include <vector>

#include "state/LootStorage.h"

// The warehouse: stacks of loot in slots (10 for a new game), and the surplus beyond them that
// is sold when the next mission starts. No loot table yet, so stacks are kept as given and the
// surplus is not sold.
class WarehouseManager {
public:
    // --- life cycle ---
    // A new game's warehouse: no stacks, 10 slots.
    void Init();

    // --- stock ---
    // Adds one stack (the start-up stock, resets, the tutorial); not counted as collected loot.
    void AddLootToWarehouse(const LootStorage& ls);
    // Sells the stacks beyond the slots; called when a mission starts.
    void RemoveSurplusLootFromWarehouse();

    // --- saving ---
    void PrepareSaveGame();
    void PostLoadGame();

    // The stacks in display order: the first warehouseStorageSlots are the slots.
    std::vector<LootStorage> warehouseStorage;
    // Number of slots: 10 for a new game, up to 50 when bought.
    int warehouseStorageSlots = 10;
};
