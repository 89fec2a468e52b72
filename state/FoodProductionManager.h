#pragma once

#include <array>

// The queues of the two production buildings: dishes cook one after another and wait for a
// customer. No dishes are queued yet.
class FoodProductionManager {
public:
    // A new game: queue capacities 2 and 3.
    void Init();
    // Cooks the queues; dt in seconds (not clamped). Runs whenever no loading state runs.
    void Update(float dt);
    void PrepareSaveGame();
    void PostLoadGame();

    // Queue capacity of line 0 (first building) and line 1 (second building).
    std::array<int, 2> foodProductionStorageSlots{2, 3};
};
