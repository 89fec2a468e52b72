#include "core/GameManager.h"

void GameManager::StartOfflineSimulation(int64_t seconds) {}
