#include "state/LevelProgressManager.h"

void LevelProgressManager::Init() {}

void LevelProgressManager::PrepareSaveGame() {}

void LevelProgressManager::PostLoadGame() {}
