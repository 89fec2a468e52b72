// The game manager's reaction to game events.

#include "core/GameManager.h"

void GameManager::OnEventReceived(const GameEventManager::GameEvent& ge) {
    // The commands of the world-map screens land here with those screens.
}
