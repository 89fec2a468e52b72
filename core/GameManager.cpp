#include "core/GameManager.h"

GameManager* GameManager::instance = nullptr;

void GameManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
