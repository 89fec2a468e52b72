#include "state/CraftingManager.h"

void CraftingManager::Init() {}

void CraftingManager::PrepareSaveGame() {}

void CraftingManager::PostLoadGame() {}
