#include "core/GameManager.h"

void GameManager::Update(float dt) {}
void GameManager::OnBackKey() {}
void GameManager::HandlePauseApplication(bool ps) {}
void GameManager::CloseApplication() {}
void GameManager::OnApplicationPause(bool paused) {}
void GameManager::OnApplicationFocus(bool focused) {}
void GameManager::Pause() { isPaused += 1; }
void GameManager::Resume() { isPaused = isPaused - 1 < 0 ? 0 : isPaused - 1; }
bool GameManager::IsInWorldMap() const { return showWorldMap; }
bool GameManager::MayStartTutorialScreen() const { return false; }
bool GameManager::IsTutorialRunning() const { return false; }
void GameManager::ResetGame() {}
