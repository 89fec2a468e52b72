#include "core/AdManager.h"

void AdManager::Init() {
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void AdManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
