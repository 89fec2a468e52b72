/*
 * Looks everything up through GameManager::instance at the moment of the call and keeps nothing,
 * so a result reflects the game's present state and is only borrowed. Sound and building lookups
 * add conditions on what the screen shows, and null is their single answer for both missing and
 * not now. PlaySFXOutsideMissions relies on SoundOutsideMissions for its check.
 */
#include "state/EconomyHub.h"

#include "core/GameManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/WorldMapManager.h"

PlayerData* EconomyHub::Player() {
    return GameManager::instance ? GameManager::instance->playerData.get() : nullptr;
}

RecipeManager* EconomyHub::Recipes() {
    return GameManager::instance ? GameManager::instance->recipeManager.get() : nullptr;
}

TutorialManager* EconomyHub::Tutorials() {
    return GameManager::instance ? GameManager::instance->tutorialManager.get() : nullptr;
}

SoundManager* EconomyHub::SoundOutsideMissions() {
    GameManager* gm = GameManager::instance;
    if (!gm || gm->showPlayfield) return nullptr;
    return gm->soundManager.Get();
}

void EconomyHub::PlaySFXOutsideMissions(SoundManager::SFX sfx) {
    if (SoundManager* sm = SoundOutsideMissions()) sm->PlaySFX(sfx);
}

// A missing player record also gives null, because the pending rewards could not be checked
// without it.
WorldMapSelectable* EconomyHub::OfflineSalesBuilding(WorldMapSelectable::SelectableType st) {
    const GameManager* gm = GameManager::instance;
    if (!gm || gm->showLevelResultScreen) return nullptr;
    const PlayerData* pd = gm->playerData.get();
    if (!pd || pd->currentLevelRewardAvailable || pd->offlineHarvestAvailable) return nullptr;
    const WorldMapManager* wm = gm->worldMapManager.Get();
    return wm ? wm->GetSelectableByID(st) : nullptr;
}

// Without an event manager the event is dropped, not queued for later.
void EconomyHub::SendEvent(GameEventManager::EventType et, GameEventManager::EventObject o,
                           GameEventManager::EventObject o2) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, std::move(o), std::move(o2));
}
