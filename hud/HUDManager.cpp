#include "hud/HUDManager.h"

void HUDManager::Create(DisplayMode dm) {
    hudHeight = HUD_DEFAULT_HEIGHT + hudUpperSpacing;
    displayMode = dm;
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void HUDManager::StartLevel() {}

void HUDManager::SetHardModeVisual() {}

void HUDManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
