#include "core/AdManager.h"

#include "core/PersonalAds.h"

void AdManager::Init() {
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    SetPersonalAds(PersonalAds::Allowed());
}

void AdManager::OnEventReceived(const GameEventManager::GameEvent& ge) {}
