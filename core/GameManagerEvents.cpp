#include "core/GameManager.h"

void GameManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
