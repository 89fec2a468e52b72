#include "state/WarehouseManager.h"

void WarehouseManager::Init() {
    warehouseStorage.clear();
    warehouseStorageSlots = 10;
}

void WarehouseManager::AddLootToWarehouse(const LootStorage& ls) { warehouseStorage.push_back(ls); }

void WarehouseManager::RemoveSurplusLootFromWarehouse() {}

void WarehouseManager::PrepareSaveGame() {}

void WarehouseManager::PostLoadGame() {}
