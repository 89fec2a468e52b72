// The game manager's reaction to game events.

#include "core/GameManager.h"

void GameManager::OnEventReceived(const GameEventManager::GameEvent& ge) {
    // No screen sends commands yet, so there is nothing to act on.
}
