#include "core/GameManager.h"

void GameManager::CreateMenuLegal() {}
void GameManager::CreateLevelResultScreen(int rm) {}
void GameManager::CreateMenuConfirmRateMe() {}
void GameManager::CreateMenuRestoreBackupSavegame() {}
