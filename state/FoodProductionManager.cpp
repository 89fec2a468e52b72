#include "state/FoodProductionManager.h"

void FoodProductionManager::Init() { foodProductionStorageSlots = {2, 3}; }

void FoodProductionManager::Update(float dt) {}

void FoodProductionManager::PrepareSaveGame() {}

void FoodProductionManager::PostLoadGame() {}
