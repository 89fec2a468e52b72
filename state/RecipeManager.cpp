#include "state/RecipeManager.h"

void RecipeManager::Init() { recipeUnlockCount = 0; }

void RecipeManager::PrepareSaveGame() {}

void RecipeManager::PostLoadGame() {}
