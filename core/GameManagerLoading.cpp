#include "core/GameManager.h"

void GameManager::SetLoadingState(LoadingState ls) {}
void GameManager::UpdateLoadingLoop() {}
void GameManager::CleanContent(LoadingState ls) {}
void GameManager::AddHUDManager() {}
void GameManager::RunInitialStep() {}
void GameManager::RunLevelStep() {}
void GameManager::RunWorldStep() {}
bool GameManager::WaitFinalDelay() { return false; }
bool GameManager::WaitTileset(float dt) { return false; }
void GameManager::CreateWorldMapAndCustomers() {}
